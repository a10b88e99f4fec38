#pragma once
// The 997/999 acknowledgement data sheet: nine summary lines (interchange, group and
// transaction-set acknowledgement) and a numbered error list that says in words which
// segment, at which position and in which loop, had which error. The dialog, its print and
// "x12parser --print ack" all read it from here.

#include "print/print_lines.h"
#include "table/segment_table.h"
#include "sets/view_request.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sets {

// One entry of the error list: the lines of one AK3/IK3 (two) or AK4/IK4 (four) row.
struct AckError {
    std::size_t row = 0;
    std::vector<std::string> lines;
};

struct AcknowledgementSheet {
    // Summary line n (1 to 9) is summary[n - 1]: its label with the value appended.
    std::array<std::string, 9> summary;
    std::vector<AckError> errors;
    std::size_t errorCount = 0; // AK3 and IK3 rows listed

    // The summary lines as the dialog shows them: 9, 5, 6, 7, 8, 1, 2, 3, 4.
    std::vector<std::string> summaryInDialogOrder() const;
    // The error list, or the entries of the rows [first, end) only.
    std::vector<std::string> errorLines() const;
    std::vector<std::string> errorLines(std::size_t first, std::size_t end) const;
};

// The sheet of a 997 or 999 set (a TA1 fills summary lines 5 to 8 on its own).
AcknowledgementSheet readAcknowledgement(const viewer::SegmentTable& table);

// What "Send to: File" writes and "--print ack" prints: the summary in the dialog's order,
// then the error list (of the rows of one item when given).
std::vector<std::string> acknowledgementLines(const AcknowledgementSheet& sheet,
                                              std::optional<std::pair<std::size_t, std::size_t>> rows = {});

// "--print ack": the sheet of the request's table; ITEM keeps the error-list entries of that
// item's rows (each AK3/IK3 and AK4/IK4 is an item).
std::vector<std::string> acknowledgementViewLines(const viewer::ViewRequest& request, std::optional<std::size_t> item);

// The printed data sheet: portrait, header block repeated on every page, 29 error lines a page.
print::PageDocument acknowledgementDataSheet(const AcknowledgementSheet& sheet, const print::PrintStamp& stamp);

// "Print" of the dialog: "Send to:", then the data sheet for the printer or the lines for a
// file or the clipboard. Returns where it went (Cancel when nothing was written).
print::Destination printAcknowledgement(print::PrintContext& ctx, const AcknowledgementSheet& sheet);

} // namespace sets
