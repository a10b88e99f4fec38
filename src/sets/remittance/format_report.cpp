#include "sets/remittance/format_report.h"

#include "base/display_date.h"
#include "base/output_file.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "table/chosen_table.h"
#include "table/loop_tree.h"
#include "sets/segments/segment_lines.h"

namespace sets {

namespace {

constexpr const char* kNoPdf = "PDF reports are made by the program with its window; this build has none.";

} // namespace

viewer::SegmentTable reportTable(const viewer::SegmentTable& table)
{
    // A view of merged sets leaves out every later set's ST and header (its payment, trace
    // and parties); the report puts each back in front of the set's first row shown, so
    // that every claim stands under its own set's header.
    const viewer::SegmentTable load = table.loadedTable();
    const table::LoopTree& tree = table.loopTree();
    std::vector<bool> shown(load.size(), false);
    for (std::size_t r = 0; r < table.size(); ++r)
        if (const std::optional<std::size_t> l = table.loadedRow(r); l && *l < load.size())
            shown[*l] = true;
    std::vector<viewer::SegmentRow> rows;
    std::vector<bool> seen(tree.size(), false);
    bool added = false;
    for (std::size_t r = 0; r < table.size(); ++r) {
        const std::optional<std::size_t> l = table.loadedRow(r);
        const std::uint32_t set = l ? tree.enclosingRow(*l, table::LoopRole::Set) : table::kNoLoop;
        if (set != table::kNoLoop && !seen[set]) {
            seen[set] = true;
            const std::size_t st = tree.node(set).first;
            if (!shown[st])
                for (std::size_t h = st; h < *l; ++h)
                    if (!shown[h]) {
                        rows.push_back(load.row(h));
                        added = true;
                    }
        }
        rows.push_back(table.row(r));
    }
    return added ? table.withRows(std::move(rows)) : table;
}

std::vector<std::string> reportRows(const viewer::SegmentTable& shownTable)
{
    const viewer::SegmentTable table = reportTable(shownTable);
    std::vector<std::string> rows;
    rows.reserve(table.size());
    for (std::size_t r = 0; r < table.size(); ++r)
        rows.push_back(viewer::segmentLine(table, r, 2));
    return rows;
}

std::optional<std::string> reportBytes(print::ReportFormat format, const viewer::SegmentTable& table,
                                       const print::PrintStamp& stamp, print::PdfWriter* pdf)
{
    const std::vector<std::string> rows = reportRows(table);
    if (format != print::ReportFormat::Pdf)
        return print::reportDocument(format, rows, stamp);
    if (!pdf)
        return std::nullopt;
    return print::renderPdfReport(*pdf, print::reportPdfPages(rows, stamp));
}

std::string writeReport(print::ReportFormat format, const viewer::SegmentTable& table, const std::string& path,
                        const print::PrintStamp& stamp, print::PdfWriter* pdf)
{
    const std::optional<std::string> bytes = reportBytes(format, table, stamp, pdf);
    if (!bytes)
        return pdf ? "the PDF document could not be made." : kNoPdf;
    // Written beside the target and put in its place only when whole, so a failed report
    // never leaves an earlier one emptied.
    base::OutputFile file;
    if (file.open(path, base::OutputFile::Mode::Create))
        file.write(*bytes);
    if (!file.commit())
        return file.error().empty() ? "it could not be written." : file.error();
    return {};
}

std::optional<std::string> formatReport(print::PrintContext& ctx, const viewer::SegmentTable& table)
{
    // Asking for a report is what switches the date form, whatever the person answers next.
    base::setDisplayDateFormat(base::DateFormat::YearMonthDay);
    const std::optional<print::ReportFormat> format = print::reportFormatForLetter(ctx.screens.selectFormat());
    if (!format)
        return std::nullopt;

    ctx.ui.progressOpen("Please Wait..", "Formatting File");
    const print::ReportFileChoice& choice = print::reportFileChoice(*format);
    const std::optional<std::string> path =
        ctx.ui.saveFile(choice.title, ctx.folder, choice.filter, choice.defaultName);
    if (!path || path->empty()) {
        ctx.ui.progressClose();
        return std::nullopt;
    }
    std::unique_ptr<print::PdfWriter> pdf;
    if (*format == print::ReportFormat::Pdf)
        pdf = ctx.screens.pdfWriter(print::kReportTitle);
    const print::PrintStamp stamp = print::currentStamp();
    const std::string error = writeReport(*format, table, *path, stamp, pdf.get());
    ctx.ui.progressClose();
    if (!error.empty()) {
        ctx.ui.message("Information", "Format File " + *path + " was not written: " + error);
        return std::nullopt;
    }

    const bool opened =
        *format == print::ReportFormat::Text ? ctx.system.openInEditor(*path) : ctx.system.openDocument(*path);
    if (!opened)
        ctx.ui.message("Information", *path + " is Ready.");
    return "Format File " + *path + " Complete" + (*format == print::ReportFormat::Text ? "\r\n" : "");
}

int runReportCommand(const ReportRequest& request, platform::Ui& ui,
                     const std::function<std::unique_ptr<print::PdfWriter>()>& pdfWriter)
{
    // A report is stamped in the form a report switches to, wherever it is made.
    base::setDisplayDateFormat(base::DateFormat::YearMonthDay);
    std::unique_ptr<print::PdfWriter> pdf;
    if (request.format == print::ReportFormat::Pdf) {
        // Said before the file is read: nothing else could make the report.
        if (pdfWriter)
            pdf = pdfWriter();
        if (!pdf) {
            ui.message("x12parser", kNoPdf);
            return 1;
        }
    }
    const std::optional<viewer::SegmentTable> table =
        viewer::loadChosenTable(request.file, request.batch, request.set, ui);
    if (!table)
        return 1;
    const std::string error = writeReport(request.format, *table, request.out, print::currentStamp(), pdf.get());
    if (!error.empty()) {
        ui.message("x12parser", "Format File " + request.out + " was not written: " + error);
        return 1;
    }
    return 0;
}

} // namespace sets
