#pragma once
// The 864 text message: its title (MIT) and its lines (MSG, each its own item), shown in a
// small dialog and printed as a report.

#include "print/print_lines.h"
#include "table/segment_table.h"
#include "sets/view_request.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sets {

struct TextMessage {
    std::string title;              // MIT02 of the last MIT
    std::vector<std::string> lines; // MSG01 of every MSG, in order
    std::vector<std::size_t> rows;  // the row of each line
};

TextMessage readTextMessage(const viewer::SegmentTable& table);

// "Message Title :  " and the title, then one line per MSG (of the rows of one item when
// given): what "Send to: File" writes and "--print message" prints.
std::vector<std::string> textMessageLines(const TextMessage& message,
                                          std::optional<std::pair<std::size_t, std::size_t>> rows = {});

// "--print message": the message of the request's table; ITEM keeps the line of that MSG.
std::vector<std::string> textMessageViewLines(const viewer::ViewRequest& request, std::optional<std::size_t> item);

// The report: landscape paper on the 66 by 80 grid, message line k at line k, the end line
// "End of 864 Report. ..." at line 47. Messages longer than 46 lines go on to further pages
// and the end line closes the last one.
print::PageDocument textReportDocument(const TextMessage& message, const std::string& fileName,
                                       const print::PrintStamp& stamp);

// "Print" of the dialog: "Send to:", then the report for the printer or the lines for a file
// or the clipboard. Returns where it went (Cancel when nothing was written).
print::Destination printTextReport(print::PrintContext& ctx, const TextMessage& message, const std::string& fileName);

} // namespace sets
