#pragma once
// "Format": a transaction set written as a report file (text, HTML, RTF or PDF) and opened
// for reading; and the same report written unattended by "x12parser --report".

#include "print/print_lines.h"
#include "print/report.h"
#include "table/segment_table.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sets {

// The rows a report is made of: the table's, and in a view of merged sets each later set's
// ST and header (left out of the view) in front of that set's first row.
viewer::SegmentTable reportTable(const viewer::SegmentTable& table);
// The rows a report holds: the segment view's data-segment lines of every row of reportTable.
std::vector<std::string> reportRows(const viewer::SegmentTable& table);

// The report file's bytes; nothing for a PDF without a writer or one the writer could not make.
std::optional<std::string> reportBytes(print::ReportFormat format, const viewer::SegmentTable& table,
                                       const print::PrintStamp& stamp, print::PdfWriter* pdf);

// Writes the report to path beside the target, then in its place; "" when written, else why not.
std::string writeReport(print::ReportFormat format, const viewer::SegmentTable& table, const std::string& path,
                        const print::PrintStamp& stamp, print::PdfWriter* pdf);

// The whole "Format" flow on the set: the display date switches to YYYY/MM/DD, "Select Format"
// asks the form, a save dialog the file (proposed in ctx.folder), the report is written and
// opened. Returns "Format File <file> Complete" (followed by CR LF for text); nothing when
// cancelled or when the file could not be written (the person is told why).
std::optional<std::string> formatReport(print::PrintContext& ctx, const viewer::SegmentTable& table);

// "x12parser --report FORMAT FILE OUT [--batch K] [--set K]".
struct ReportRequest {
    print::ReportFormat format = print::ReportFormat::Text;
    std::string file;
    std::string out;
    std::optional<std::size_t> batch;
    std::optional<std::size_t> set;
};

// Loads the file as --print does and writes its report to OUT without opening it. pdfWriter
// makes the PDF writer (empty, or returning nothing, in a build without one). Returns the
// exit status: 0 when written, 1 when not, with the reason told through ui.
int runReportCommand(const ReportRequest& request, platform::Ui& ui,
                     const std::function<std::unique_ptr<print::PdfWriter>()>& pdfWriter);

} // namespace sets
