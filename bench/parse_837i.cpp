// Whole batch conversion X12 -> CSV of a large generated 837I file with a ~300-field map,
// beside a bare segment split of the same file. Prints MB/s and peak RSS.
//
//   bench_parse_837i [megabytes=100] [work folder=/tmp/x12bench]

#include "parser/driver.h"
#include "parser/map_file.h"
#include "support/x12_source.h"
#include "x12/mapped_file.h"
#include "x12/reader.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const std::size_t mb = argc > 1 ? std::stoul(argv[1]) : 100;
    const std::string work = argc > 2 ? argv[2] : "/tmp/x12bench";
    fs::create_directories(work);
    const std::string source = work + "/claims837i.x12";
    const std::string mapPath = work + "/837i-bench.cfg";
    // The generated 837I is reused when it already reaches mb × 1,000,000 bytes. The map is
    // rewritten every run.
    if (!fs::exists(source) || fs::file_size(source) < mb * 1000000)
        bench::writeInterchange(source, bench::ClaimKind::Institutional837, mb * 1000000);
    std::ofstream(mapPath, std::ios::binary) << bench::institutionalMap();
    const double fileMb = static_cast<double>(fs::file_size(source)) / 1e6;
    // The peak taken before the runs lets the report separate generation's memory from the runs'.
    const double rssBefore = bench::peakRssMb();

    using clock = std::chrono::steady_clock;
    // Bare split: the floor any reader has to pay.
    auto t0 = clock::now();
    long segments = 0;
    {
        // The mapping lives only in this block, so unmapping falls inside the timed span.
        x12::MappedFile f(source);
        std::string_view b = f.bytes();
        const char* p = b.data();
        const char* end = p + b.size();
        // Each memchr hit is one '~' terminator; the scan resumes just past it and stops when none
        // remain. The count is the number of terminators, not of parsed segments.
        while (const void* hit = std::memchr(p, '~', static_cast<std::size_t>(end - p))) {
            ++segments;
            p = static_cast<const char*>(hit) + 1;
        }
    }
    const double splitSec = std::chrono::duration<double>(clock::now() - t0).count();

    // Switches to the work folder before the conversion, which writes its output there.
    fs::current_path(work);
    parser::RunParameters params;
    params.type = "X12,CSV";
    params.source = source;
    params.destination = work + "/out.csv";
    params.options = "OW,HO,MAP=" + mapPath;
    parser::RunServices services;
    auto t1 = clock::now();
    parser::RunResult r = parser::runParser(params, services);
    const double convertSec = std::chrono::duration<double>(clock::now() - t1).count();

    // The map is loaded again after the timed run, only to count its fields for the report.
    const double map = static_cast<double>(parser::loadMap(mapPath)->fields.size());
    std::printf("file              %.1f MB, %ld segments, map of %.0f fields\n", fileMb, segments, map);
    std::printf("bare split        %.3f s  %.0f MB/s\n", splitSec, fileMb / splitSec);
    // The percentage is split time over conversion time. For example, 0.2 s against 2 s prints
    // 10%.
    std::printf("batch X12->CSV    %.3f s  %.0f MB/s  (%.0f%% of the bare split)  exit %d\n", convertSec,
                fileMb / convertSec, 100.0 * splitSec / convertSec, r.exitStatus());
    std::printf("peak RSS          %.1f MB (before the runs %.1f MB; goal <= file + 64 MB = %.0f MB)\n",
                bench::peakRssMb(), rssBefore, fileMb + 64);
    std::printf("output            %.1f MB\n", static_cast<double>(fs::file_size(work + "/out.csv")) / 1e6);
    // The process exits with the parser's own exit status.
    return r.exitStatus();
}
