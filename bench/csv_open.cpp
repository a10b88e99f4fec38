// Opens a large CSV file (the parser's output shape, CR LF lines) in the CSV viewer's grid
// and shows its middle record. Goal: under a second, peak memory under twice the file.
// Usage: bench_csv_open [megabytes=100] [work folder=/tmp/x12bench]

#include "support/x12_source.h"

#include "tools/csv_grid.h"
#include "tools/csv_viewer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const std::size_t mb = argc > 1 ? std::stoul(argv[1]) : 100;
    const std::string work = argc > 2 ? argv[2] : "/tmp/x12bench";
    fs::create_directories(work);
    const std::string path = work + "/claims.csv";
    // An existing file at least mb decimal megabytes long is reused. Otherwise a fresh one is
    // generated.
    if (!fs::exists(path) || fs::file_size(path) < mb * 1000000) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("CLAIMID,SUBLNAME,SUBFNAME,SUBID,CLAIMAMT,POS,PROC1,CHG1,PROC2,CHG2,DX1,DX2,DOS\r\n", f);
        std::size_t written = 0;
        char line[256];
        // Records are appended until at least mb × 1,000,000 bytes are written, so the file can
        // overshoot by up to one record.
        for (unsigned long i = 0; written < mb * 1000000; ++i) {
            // Every field that varies is derived from the record index i. For example, i = 150
            // gives CLM0000150 with an amount of 150.50. Each line ends in CR LF, like the
            // parser's output.
            const int n = std::snprintf(line, sizeof line,
                                        "CLM%07lu,SMITH,JOHN,W%09lu,%lu.%02lu,11,99213,%lu.00,85025,12.50,J069,I10,"
                                        "20240101\r\n",
                                        i, i * 7919 % 1000000000, i % 5000, i % 100, i % 300);
            std::fwrite(line, 1, static_cast<std::size_t>(n), f);
            written += static_cast<std::size_t>(n);
        }
        std::fclose(f);
    }
    const double fileMb = static_cast<double>(fs::file_size(path)) / 1e6;
    // The peak before the grid opens is printed beside the final peak. The goal compares only the
    // final peak with the file size.
    const double before = bench::peakRssMb();
    const auto start = std::chrono::steady_clock::now();
    tools::CsvGrid grid;
    if (!grid.open(path))
        return 2;
    tools::CsvViewer viewer(grid);
    // Moves to the middle record and copies its cell 1 inside the timed span, so the time covers
    // reaching and reading that record.
    viewer.goTo(static_cast<long long>(grid.rows() / 2));
    const std::string middle(viewer.cells().cell(1));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double peak = bench::peakRssMb();
    std::printf("file %.1f MB, %zu columns, %zu records, middle record %s\n", fileMb, grid.columns(), grid.rows(),
                middle.c_str());
    std::printf("open %.3f s, %.1f MB/s, peak RSS %.1f MB (%.1f MB before), %.2f x file size\n", seconds,
                fileMb / seconds, peak, before, peak / fileMb);
    // Both parts must hold: open time under 1 s and peak RSS under twice the file size in MB.
    const bool met = seconds < 1.0 && peak < 2 * fileMb;
    std::printf("goal: under 1 s and under twice the file size: %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
