// Loads a large generated 837P into the viewer's segment table and reports the load rate
// and the peak memory against the file size, then builds its loop tree. Goals: peak memory
// under 3 times the file; load and tree together within 1.2 times the load alone.
// Usage: bench_viewer_load [megabytes=100] [path]

#include "support/x12_source.h"

#include "platform/ui.h"
#include "table/loop_tree.h"
#include "table/segment_table.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::string path = argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "bench_viewer_load.x12").string();
    const std::size_t bytes = bench::writeInterchange(path, bench::ClaimKind::Professional837, megabytes * 1000000);
    const double before = bench::peakRssMb();

    platform::SilentUi ui; // the meter is driven as in a real run, shown nowhere
    const auto start = std::chrono::steady_clock::now();
    viewer::LoadedFile loaded = viewer::loadFile(path, ui, true);
    const auto items = viewer::buildItemIndex(loaded.table, viewer::ItemField::Batch).size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto treeStart = std::chrono::steady_clock::now();
    const table::LoopTree& tree = loaded.table.loopTree();
    const double treeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - treeStart).count();
    const double peak = bench::peakRssMb();
    const double fileMb = static_cast<double>(bytes) / 1e6;

    std::printf("file %.1f MB, %zu segments, %zu items\n", fileMb, loaded.table.size(), items);
    std::printf("load %.2f s, %.1f MB/s\n", seconds, fileMb / seconds);
    std::printf("loop tree %.2f s, %zu loops: load + tree %.2f x the load\n", treeSeconds, tree.size(),
                (seconds + treeSeconds) / seconds);
    std::printf("peak RSS %.1f MB (%.1f MB before loading), %.2f x file size\n", peak, before, peak / fileMb);
    std::filesystem::remove(path);
    return peak < 3 * fileMb + before ? 0 : 1;
}
