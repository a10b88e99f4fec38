// X12 -> JSON Lines against X12 -> CSV on large generated files (cost per output byte; goal
// JSON <= 1.3 x CSV), and the converter in a pipe against its file form (goal: within 10 %).
// Each timing is the best of three runs.
//
//   bench_json_pipes PATH-TO-x12parser [megabytes=100] [work folder=/tmp/x12bench]

#include "mapping/default_maps.h"
#include "parser/driver.h"
#include "support/x12_source.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the work three times and returns the fastest, in seconds. The 1e9 start value is replaced
// by the first run.
double bestOfThree(const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t).count());
    }
    return best;
}

// Converts in process through runParser with OW and the given map. A failure is reported on
// stderr, but its time is still returned.
double convert(const std::string& type, const std::string& source, const std::string& out, const std::string& map)
{
    parser::RunParameters p;
    p.type = type;
    p.source = source;
    p.destination = out;
    p.options = "OW,MAP=" + map;
    parser::RunServices s;
    return bestOfThree([&] {
        if (parser::runParser(p, s).exitStatus() != 0)
            std::fprintf(stderr, "conversion failed: %s %s\n", type.c_str(), source.c_str());
    });
}

// Runs a command line through std::system. A nonzero status is reported, and the time is kept
// either way.
double shell(const std::string& command)
{
    return bestOfThree([&] {
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "failed: %s\n", command.c_str());
    });
}

// Uses fs::file_size without an error_code, so a missing file throws instead of reading as 0.
double megabytes(const std::string& path)
{
    return static_cast<double>(fs::file_size(path)) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_json_pipes PATH-TO-x12parser [megabytes] [work folder]\n");
        return 2;
    }
    const std::string exe = fs::absolute(argv[1]).string();
    const std::size_t mb = argc > 2 ? std::stoul(argv[2]) : 100;
    const std::string work = argc > 3 ? argv[3] : "/tmp/x12bench";
    fs::create_directories(work);
    // The rest of the run works in the work folder; the commands below name absolute paths.
    fs::current_path(work);

    struct Case {
        const char* label;
        bench::ClaimKind kind;
        std::string file, map, mapText;
    };
    // The 835 map text is the program's default map for the candidate found by that file name. The
    // 837I uses the bench's own map.
    const mapping::DefaultMapCandidate remit = mapping::defaultMapCandidate("005010X221.cfg");
    Case cases[] = {
        {"837I", bench::ClaimKind::Institutional837, work + "/claims837i.x12", work + "/837i-bench.cfg",
         bench::institutionalMap()},
        {"835", bench::ClaimKind::Remittance835, work + "/remit835.x12", work + "/835-bench.cfg",
         mapping::defaultMapText(remit.kind, remit.version)},
    };
    std::printf("%-5s %-24s %9s %9s %11s\n", "file", "run", "seconds", "out MB", "ns/out byte");
    for (Case& c : cases) {
        // A generated file is reused if it already reaches mb × 1,000,000 bytes.
        if (!fs::exists(c.file) || fs::file_size(c.file) < mb * 1000000)
            bench::writeInterchange(c.file, c.kind, mb * 1000000);
        std::ofstream(c.map, std::ios::binary) << c.mapText;

        const double csv = convert("X12,CSV", c.file, work + "/out.csv", c.map);
        const double csvMb = megabytes(work + "/out.csv");
        const double json = convert("X12,JSON", c.file, work + "/out.json", c.map);
        const double jsonMb = megabytes(work + "/out.json");
        // Seconds per MB × 1e3 is nanoseconds per output byte. For example, 0.5 s for 100 MB gives
        // 5 ns per byte.
        std::printf("%-5s %-24s %9.3f %9.1f %11.2f\n", c.label, "X12,CSV file", csv, csvMb, csv / csvMb * 1e3);
        std::printf("%-5s %-24s %9.3f %9.1f %11.2f\n", c.label, "X12,JSON file", json, jsonMb, json / jsonMb * 1e3);
        // The first ratio compares cost per output byte against the 1.30 goal. The second compares
        // whole run times.
        std::printf("%-5s JSON/CSV per output byte: %.2f (goal <= 1.30); per run: %.2f\n", c.label,
                    (json / jsonMb) / (csv / csvMb), json / csv);

        const std::string common = " MAP=" + c.map + ",OW";
        // Three forms are timed: file to file, file to stdout, and stdin from cat to stdout. The
        // first two read stdin from /dev/null.
        const double fileForm = shell(exe + " X12,CSV " + c.file + " " + work + "/a.csv" + common + " </dev/null");
        const double toStdout = shell(exe + " X12,CSV " + c.file + " -" + common + " >" + work + "/b.csv </dev/null");
        const double piped = shell("cat " + c.file + " | " + exe + " X12,CSV - -" + common + " >" + work + "/c.csv");
        std::printf("%-5s %-24s %9.3f\n", c.label, "x12parser FILE OUT", fileForm);
        std::printf("%-5s %-24s %9.3f\n", c.label, "x12parser FILE - >OUT", toStdout);
        std::printf("%-5s %-24s %9.3f\n", c.label, "cat FILE | - - >OUT", piped);
        // The cat pipeline is measured against the file-to-file form for the 1.10 goal.
        std::printf("%-5s pipe/file: %.2f (goal <= 1.10)\n", c.label, piped / fileForm);
    }
    return 0;
}
