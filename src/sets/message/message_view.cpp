/*
 * Reads an 864 text message from a segment table and turns it into plain lines or a paged
 * landscape report. readTextMessage scans every row once and keeps each MSG01 next to its row, so
 * textMessageLines can later filter the lines by an item's row range. printTextReport asks for a
 * destination first. The printer gets textReportDocument's pages, while a file or the clipboard
 * gets the unpaged lines with their title line.
 */
#include "sets/message/message_view.h"

namespace sets {

namespace {

constexpr const char* kReportTitle = "X12 864 Report";
// A 100-line message fills pages of 46, 46 and 8 lines, and only the last page gets the end line.
constexpr int kLinesPerPage = 46; // the end line sits at 47, below the last message line
constexpr int kEndLine = 47;

} // namespace

TextMessage readTextMessage(const viewer::SegmentTable& t)
{
    TextMessage m;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const std::string_view id = t.id(r);
        if (id == "MIT") {
            m.title = std::string(t.element(r, 2));
        } else if (id == "MSG") {
            m.lines.emplace_back(t.element(r, 1));
            m.rows.push_back(r);
        }
    }
    return m;
}

std::vector<std::string> textMessageLines(const TextMessage& message,
                                          std::optional<std::pair<std::size_t, std::size_t>> rows)
{
    std::vector<std::string> lines = {"Message Title :  " + message.title};
    for (std::size_t k = 0; k < message.lines.size(); ++k)
        if (!rows || (message.rows[k] >= rows->first && message.rows[k] < rows->second))
            lines.push_back(message.lines[k]);
    return lines;
}

std::vector<std::string> textMessageViewLines(const viewer::ViewRequest& request, std::optional<std::size_t> item)
{
    // When no item is given, or itemRows finds none for it, the range stays empty and every MSG
    // line is kept.
    return textMessageLines(readTextMessage(request.table), item ? request.itemRows(*item) : std::nullopt);
}

print::PageDocument textReportDocument(const TextMessage& message, const std::string& fileName,
                                       const print::PrintStamp& stamp)
{
    print::PageDocument doc;
    doc.previewTitle = std::string("Preview ") + kReportTitle;
    doc.orientation = print::Orientation::Landscape;
    doc.gridLines = 66;
    doc.gridColumns = 80;
    doc.pages.emplace_back();
    int line = 1;
    for (const std::string& text : message.lines) {
        // The check comes before each line is placed, so a page break only happens when another
        // line is still to come.
        if (line > kLinesPerPage) {
            doc.pages.emplace_back();
            line = 1;
        }
        doc.pages.back().items.push_back({line++, 2, text, print::FontClass::Line});
    }
    // The end line is added once, to whichever page was filled last, even for a message without
    // MSG lines.
    doc.pages.back().items.push_back(
        {kEndLine, 2, "End of 864 Report.     File:" + fileName + "     Printed:" + stamp.date + " " + stamp.time,
         print::FontClass::Line});
    return doc;
}

print::Destination printTextReport(print::PrintContext& ctx, const TextMessage& message, const std::string& fileName)
{
    const print::Destination d = ctx.screens.sendTo();
    if (d == print::Destination::Printer) {
        // A printer that is not ready cancels before the wait screen or preview is shown.
        if (!ctx.screens.printerReady())
            return print::Destination::Cancel;
        ctx.screens.showWait(std::string("Printing ") + kReportTitle + " ....", 2);
        ctx.screens.preview(textReportDocument(message, fileName, ctx.stamp));
        return d;
    }
    // File and clipboard receive the title line and all message lines, never the paged report
    // layout.
    return print::sendToFileOrClipboard(ctx, d, textMessageLines(message)) ? d : print::Destination::Cancel;
}

} // namespace sets
