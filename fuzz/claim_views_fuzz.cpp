// Fuzz target: the loop tree, the 837 field lookup, the claim listing and the three claim detail
// views over an arbitrary interchange, as loaded and as a merged view of its sets. The first byte picks the item and a few field-name suffixes; the
// rest is the file. Built with libFuzzer when clang is used; otherwise a replay program that
// runs every file named on its command line.

#include "sets/claims/claim_detail.h"
#include "sets/claims/claim_listing.h"
#include "sets/claims/claim_lookup.h"
#include "sets/view_request.h"
#include "table/loop_tree.h"
#include "table/segment_table.h"
#include "x12/reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const x12::DelimiterReading d = x12::detectDelimiters(bytes);
    const viewer::SegmentTable table =
        viewer::loadSegmentTable(bytes, d.delimiters, {x12::containsIsa(bytes) ? x12::locateIsa(bytes) : 0, nullptr, ""});
    // Every row of an interchange stands in a loop that holds it, whatever order the file is in.
    const table::LoopTree& tree = table.loopTree();
    for (std::size_t r = 0; r < table.size(); ++r) {
        const std::uint32_t n = tree.loopOf(r);
        if (n != table::kNoLoop && (tree.node(n).first > r || tree.node(n).end <= r))
            std::abort();
    }
    for (std::uint32_t n = 0; n < tree.size(); ++n)
        (void)table::scopeChain(tree, n);
    // The merged view reads each item in its own set through the load.
    if (mode & 8) {
        const viewer::SegmentTable merged = viewer::mergeSets(table);
        const viewer::ClaimLookup m(merged, viewer::makeViewRequest(merged, "").itemIndex);
        (void)viewer::buildClaimListing(m, {});
        (void)viewer::claimDetailLines(m, 1 + mode % 3, viewer::ClaimView::Full);
    }
    const std::vector<std::size_t> index = mode & 64 ? viewer::makeViewRequest(table, "").itemIndex
                                                     : viewer::buildItemIndex(table, viewer::ItemField::Batch);
    const viewer::ClaimLookup lookup(table, index,
                                     {{"UDF", "REF", "", "2300", "3"}, {"HUDF", "NM1", "41", "1000A", "9"}});
    (void)viewer::buildClaimListing(lookup, {});
    (void)viewer::buildClaimListing(lookup, {{"SUBLNAME", 3}, {"CLAIMAMT", 0}, {"UDF", 2}});
    const std::size_t item = 1 + mode % 4;
    for (viewer::ClaimView v : {viewer::ClaimView::Full, viewer::ClaimView::Loop, viewer::ClaimView::Form})
        (void)viewer::claimDetailLines(lookup, item, v);
    const char* suffixes[] = {"", "1", "01", "B02", "_2_3", "99", "0"};
    for (const viewer::ClaimField& f : viewer::claimCatalogue()) {
        const std::string name = f.name + suffixes[mode % 7];
        (void)lookup.claimField(1 + (mode >> 4) % 3, item, name);
        (void)lookup.headerField(item, name);
    }
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif
