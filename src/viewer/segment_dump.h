#pragma once
// The 80-column segment dump of an interchange file, with the error notes an acknowledgement
// attached to the loaded table.

#include "print/print_lines.h"
#include "table/segment_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace viewer {

inline constexpr const char* kDumpTitle = "ANSI X12 837 File Printing (80 column segment dump)";

struct DumpLine {
    std::string text;      // the numbered line
    bool noteLine = false; // a "- Segment Error" or "- Element Error" line under it
};

// The numbered dump of an interchange's bytes. Error notes come from the table when it was
// loaded from the same file (its rows in file order); pass nullptr for none. baseOffset is
// where bytes start in that file.
std::vector<DumpLine> dumpLines(std::string_view bytes, char terminator, const SegmentTable* notes,
                                std::size_t baseOffset = 0);

// The dump on portrait pages: body from line 6, "Continued on next page." past line 58.
print::PageDocument dumpDocument(const std::string& fileName, const std::vector<DumpLine>& lines, const print::PrintStamp& stamp);

// The whole dump flow for a file: chooser, read, printer, file or clipboard.
print::Destination printSegmentDump(print::PrintContext& ctx, const std::string& fileName, const SegmentTable* notes);

} // namespace viewer
