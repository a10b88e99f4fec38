// CSV to X12 generation over a large generated CSV: throughput and peak memory.
// Usage: bench_csv_to_x12 [megabytes] [folder]   (defaults: 80 and the system temp folder)

#include "parser/generate.h"
#include "support/csv_source.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 80;
    const std::filesystem::path folder = argc > 2 ? std::filesystem::path(argv[2])
                                                  : std::filesystem::temp_directory_path() / "x12bench-csv";
    std::filesystem::create_directories(folder);
    const std::string csvPath = (folder / "claims.csv").string();
    const std::string mapPath = (folder / "claims.cfg").string();
    const std::string outPath = (folder / "claims.x12").string();
    // The size here is counted in MiB (1024 × 1024), and the input and output figures below are
    // reported in the same unit.
    if (!bench::writeCsvClaims(csvPath, megabytes * 1024 * 1024)) {
        std::fprintf(stderr, "cannot write %s\n", csvPath.c_str());
        return 1;
    }
    // Writes the map file that the request names through mapPath.
    std::ofstream(mapPath, std::ios::binary) << bench::csvClaimsMap();
    // The rusage snapshot is taken after the input is written, so its ru_maxrss (printed after
    // dividing by 1024) shows the peak before generation.
    struct rusage before {};
    ::getrusage(RUSAGE_SELF, &before);

    parser::Options options;
    parser::GenerationRequest request;
    request.type = "CSV,X12";
    request.source = csvPath;
    request.output = outPath;
    request.mapPath = mapPath;
    // The request holds only a pointer to options, so the local must outlive the generateX12 call.
    request.options = &options;
    const auto start = std::chrono::steady_clock::now();
    const parser::GenerationOutcome outcome = parser::generateX12(request);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    struct rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    const double inMb = static_cast<double>(std::filesystem::file_size(csvPath)) / (1024.0 * 1024.0);
    // The output size is read only when the outcome reports the file as written; otherwise 0 is
    // shown.
    const double outMb = outcome.written ? static_cast<double>(std::filesystem::file_size(outPath)) / (1024.0 * 1024.0)
                                         : 0.0;
    for (const std::string& line : outcome.log)
        std::printf("%s\n", line.c_str());
    std::printf("input %.1f MB, output %.1f MB, %.2f s, %.1f MB/s of CSV\n", inMb, outMb, seconds, inMb / seconds);
    std::printf("peak RSS %.1f MB (after writing the input file: %.1f MB)\n", after.ru_maxrss / 1024.0,
                before.ru_maxrss / 1024.0);
    // Removes the whole folder, including the CSV, the map and the X12 output.
    std::filesystem::remove_all(folder);
    return outcome.written ? 0 : 1;
}
