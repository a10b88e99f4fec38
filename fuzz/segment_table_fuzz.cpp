// Fuzz target: the viewer's segment table loader over arbitrary bytes, with every selection a
// viewer run can make of it: the merge of a single interchange's sets, each interchange and
// each set extracted, the item index of every kind and the envelope values of the lists.
// Built with libFuzzer when clang is used; otherwise a replay program that runs every file
// named on its command line.

#include "table/segment_table.h"
#include "x12/reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void browse(const viewer::SegmentTable& table)
{
    for (viewer::ItemField f : {viewer::ItemField::Set, viewer::ItemField::File, viewer::ItemField::Batch})
        (void)viewer::buildItemIndex(table, f);
    for (const char* code : {"ISA", "ST", "HL", "NM185"})
        (void)viewer::countRows(table, code);
    for (viewer::EnvelopeField e :
         {viewer::EnvelopeField::SetType, viewer::EnvelopeField::InterchangeControl, viewer::EnvelopeField::GuideVersion,
          viewer::EnvelopeField::Version, viewer::EnvelopeField::SubscriberName,
          viewer::EnvelopeField::SubmitterName})
        for (const char* id : {"ISA", "ST"})
            (void)viewer::envelopeValue(table, 1, e, id);
    for (std::size_t r = 0; r < std::min<std::size_t>(table.size(), 64); ++r)
        (void)table.text(r);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const x12::DelimiterReading d = x12::detectDelimiters(bytes);
    const viewer::SegmentTable table =
        viewer::loadSegmentTable(bytes, d.delimiters, {x12::containsIsa(bytes) ? x12::locateIsa(bytes) : 0, nullptr, ""});
    browse(table);
    browse(viewer::mergeSets(table));
    // A few more than there are, so that extraction past the end is tried too.
    const std::size_t batches = viewer::countRows(table, "ISA") + 1;
    const std::size_t sets = viewer::countRows(table, "ST") + 1;
    for (std::size_t k = 1; k <= std::min<std::size_t>(batches, 8); ++k) {
        const viewer::SegmentTable batch = viewer::extractBatch(k, table);
        browse(batch);
        for (std::size_t s = 1; s <= 3; ++s)
            browse(viewer::extractSet(s, batch));
    }
    for (std::size_t k = 1; k <= std::min<std::size_t>(sets, 8); ++k)
        browse(viewer::extractSet(k, table));
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif
