// The 837 claim listing of a large generated 837P and the full detail of items spread over
// the whole file. Goals: the listing in under twice the load time; a detail in under 10 ms
// wherever its item stands (lookups start at the item index, never at the top of the file).
// Usage: bench_claim_views [megabytes=100] [path]

#include "support/x12_source.h"

#include "platform/ui.h"
#include "sets/claims/claim_detail.h"
#include "sets/claims/claim_listing.h"
#include "table/segment_table.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::string path =
        argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "bench_claim_views.x12").string();
    const std::size_t bytes = bench::writeInterchange(path, bench::ClaimKind::Professional837, megabytes * 1000000);

    platform::SilentUi ui;
    auto start = std::chrono::steady_clock::now();
    viewer::LoadedFile loaded = viewer::loadFile(path, ui, false);
    std::vector<std::size_t> index = viewer::buildItemIndex(loaded.table, viewer::ItemField::Batch);
    const double load = since(start);

    start = std::chrono::steady_clock::now();
    const viewer::ClaimLookup lookup(loaded.table, index);
    const viewer::ClaimListing listing = viewer::buildClaimListing(lookup, {});
    const double list = since(start);
    const std::size_t items = listing.lines.size();

    // 200 items spread evenly, the last one included. Each is built three times and the
    // fastest counts, so that a moment the scheduler gives to another process on a busy
    // machine is not taken for the cost of the item; the slowest first build is shown too.
    double worst = 0, worstFirst = 0, total = 0, totalFirst = 0;
    std::size_t shown = 0;
    for (std::size_t n = 0; n < 200 && items > 0; ++n) {
        const std::size_t item = 1 + (items - 1) * n / 199;
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            start = std::chrono::steady_clock::now();
            const std::size_t lines = viewer::claimDetailLines(lookup, item, viewer::ClaimView::Full).size();
            const double t = since(start);
            if (run == 0) {
                shown += lines;
                worstFirst = std::max(worstFirst, t);
                totalFirst += t;
            }
            best = std::min(best, t);
        }
        worst = std::max(worst, best);
        total += best;
    }
    std::printf("file %.1f MB, %zu items, load %.2f s\n", static_cast<double>(bytes) / 1e6, items, load);
    std::printf("listing %.2f s, %.0f items/s (%.2f x load)\n", list, static_cast<double>(items) / list, list / load);
    std::printf("detail: mean %.2f ms, worst %.2f ms over 200 items (%zu lines); first builds: mean %.2f ms, slowest %.2f ms\n",
                total / 200 * 1000, worst * 1000, shown, totalFirst / 200 * 1000, worstFirst * 1000);
    std::printf("peak RSS %.1f MB\n", bench::peakRssMb());
    std::printf("%s\n", listing.status.c_str());
    std::filesystem::remove(path);
    return list < 2 * load && worst < 0.010 ? 0 : 1;
}
