/*
 * Turns the segment table of a 997 or 999 acknowledgement into an AcknowledgementSheet, then
 * renders that sheet three ways: as a flat list of lines, as a paged print document, and through
 * the dialog's print action. readAcknowledgement makes one pass over the rows. It remembers where
 * the AK1, AK2, set-response, group-response and TA1 rows sit and builds one error entry for each
 * AK3/IK3 or AK4/IK4 row; it then fills the nine summary lines from the remembered rows. Each
 * error entry keeps the row it came from, so errorLines can keep only the entries of a row range.
 */
#include "sets/acknowledgements/ack_view.h"

#include "base/text.h"
#include "sets/acknowledgements/ack_codes.h"

namespace sets {

namespace {

// Marks a row that was never seen. Used as the end of errorLines' range, it is the largest size_t,
// so every row falls before it.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

constexpr const char* kSheetTitle = "ANSI X12 997 Acknowledgement Data Sheet";
constexpr const char* kPrintTitle = "X12 997 Data Sheet";
constexpr int kFirstErrorLine = 17;
constexpr int kErrorLinesPerPage = 29;
constexpr int kFootLine = 59;

// The dialog and the sheet put the interchange lines first.
constexpr int kDialogOrder[] = {9, 5, 6, 7, 8, 1, 2, 3, 4};

bool isAny(std::string_view id, std::string_view a, std::string_view b) { return id == a || id == b; }

// What an element "has": the code's text, or the code itself where the list does not hold
// it, so that the sentence is never left without its object.
std::string elementErrorPhrase(std::string_view code)
{
    // An empty text means the list does not hold the code. For example, a code " 7 " that is not
    // listed gives "error code 7" after trimming, and a blank code gives the fixed phrase.
    const std::string text = ackText(AckList::ElementErrorCode, code);
    if (!text.empty())
        return text;
    const std::string trimmed = base::trimBlanks(code);
    return trimmed.empty() ? std::string("an error without a code") : "error code " + trimmed;
}

} // namespace

AcknowledgementSheet readAcknowledgement(const viewer::SegmentTable& t)
{
    AcknowledgementSheet sheet;
    // Each index keeps the last matching row, because later rows overwrite earlier ones. An index
    // stays kNone when its segment never appears, and its summary line then shows only its label.
    std::size_t ak1 = kNone, ak2 = kNone, setResponse = kNone, response = kNone, ta1 = kNone;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const std::string_view id = t.id(r);
        if (id == "AK1") {
            ak1 = r;
        } else if (id == "AK2") {
            ak2 = r;
        } else if (isAny(id, "AK5", "IK5")) {
            // A 999 answers each set with IK5 where a 997 has AK5; both are the set's response.
            setResponse = response = r;
        } else if (id == "AK9") {
            response = r;
        } else if (id == "TA1") {
            ta1 = r;
        } else if (isAny(id, "AK3", "IK3")) {
            // Only AK3/IK3 rows are numbered and counted; AK4/IK4 entries follow them without
            // changing errorCount. For example, AK3, AK4, AK4, AK3 gives entries "1)" and "2)" and
            // a count of 2.
            ++sheet.errorCount;
            sheet.errors.push_back(
                {r,
                 {std::to_string(sheet.errorCount) + ") In Segment " + std::string(t.element(r, 2)) + ", Loop " +
                      std::string(t.element(r, 3)) + ", the " + std::string(t.element(r, 1)),
                  "   " + ackText(AckList::SegmentErrorCode, t.element(r, 4)) + "."}});
        } else if (isAny(id, "AK4", "IK4")) {
            // The trailing empty string leaves a blank line after each element entry.
            sheet.errors.push_back({r,
                                    {"   - Within this segment, element " + std::string(t.element(r, 1)),
                                     "     which is element " + std::string(t.element(r, 2)) + " of the transaction,",
                                     "     has " + elementErrorPhrase(t.element(r, 3)) + ".", ""}});
        }
    }
    // Both helpers give an empty string for a row never seen, so a missing AK1 or TA1 never reads
    // row kNone from the table.
    auto value = [&](std::size_t r, std::size_t n) {
        return r == kNone ? std::string() : std::string(t.element(r, n));
    };
    auto text = [&](AckList list, std::size_t r, std::size_t n) {
        return r == kNone ? std::string() : ackText(list, t.element(r, n));
    };

    std::string responseText;
    // The suffix follows the segment of the row that won: AK9 names the group response, AK5 or IK5
    // the set response.
    if (response != kNone)
        responseText = ackText(AckList::AcknowledgementCode, t.element(response, 1)) +
                       (t.id(response) == "AK9" ? " (Functional Group Response)" : " (Transaction Set Response)");
    sheet.summary = {
        "Group Control Number :  " + value(ak1, 2),
        "Transaction Set Control Number :  " + value(ak2, 2),
        "Transaction Set Acknowledgement Code :  " + responseText,
        "Transaction Set Error Code :  " + text(AckList::SetErrorCode, setResponse, 2),
        "Interchange Acknowledgment Control Number :  " + value(ta1, 1),
        "Interchange Acknowledgement Date-Time :  " +
            (ta1 == kNone ? std::string() : value(ta1, 2) + " " + value(ta1, 3)),
        "Interchange Acknowledgement Code : " + text(AckList::InterchangeCode, ta1, 4),
        "Interchange Acknowledgement Note :  " + text(AckList::InterchangeNote, ta1, 5),
        "Acknowledgement Error Count :  " + std::to_string(sheet.errorCount),
    };
    return sheet;
}

std::vector<std::string> AcknowledgementSheet::summaryInDialogOrder() const
{
    std::vector<std::string> lines;
    // kDialogOrder holds 1-based summary line numbers, hence n - 1.
    for (int n : kDialogOrder)
        lines.push_back(summary[static_cast<std::size_t>(n - 1)]);
    return lines;
}

std::vector<std::string> AcknowledgementSheet::errorLines() const { return errorLines(0, kNone); }

std::vector<std::string> AcknowledgementSheet::errorLines(std::size_t first, std::size_t end) const
{
    std::vector<std::string> lines;
    // An entry is kept or dropped whole, by the row of its AK3/IK3 or AK4/IK4, and entries keep
    // their table order.
    for (const AckError& e : errors)
        if (e.row >= first && e.row < end)
            lines.insert(lines.end(), e.lines.begin(), e.lines.end());
    return lines;
}

std::vector<std::string> acknowledgementLines(const AcknowledgementSheet& sheet,
                                              std::optional<std::pair<std::size_t, std::size_t>> rows)
{
    std::vector<std::string> lines = sheet.summaryInDialogOrder();
    const std::vector<std::string> errors = rows ? sheet.errorLines(rows->first, rows->second) : sheet.errorLines();
    lines.insert(lines.end(), errors.begin(), errors.end());
    return lines;
}

std::vector<std::string> acknowledgementViewLines(const viewer::ViewRequest& request, std::optional<std::size_t> item)
{
    // The sheet is rebuilt from the table on every call. Without an item, the whole error list
    // follows the summary.
    return acknowledgementLines(readAcknowledgement(request.table), item ? request.itemRows(*item) : std::nullopt);
}

print::PageDocument acknowledgementDataSheet(const AcknowledgementSheet& sheet, const print::PrintStamp& stamp)
{
    using print::FontClass;
    print::PageDocument doc;
    doc.previewTitle = std::string("Preview ") + kPrintTitle + ".";
    doc.orientation = print::Orientation::Portrait;
    int pageNumber = 0;
    auto newPage = [&] {
        doc.pages.emplace_back();
        auto& items = doc.pages.back().items;
        items.push_back({1, 2, kSheetTitle, FontClass::Line});
        // pageNumber is bumped as each page is made, so the first page reads 1.
        items.push_back({1, 52, "      Page :" + base::rightAligned(++pageNumber, 3), FontClass::Line});
        items.push_back({2, 52, "Print Time : " + stamp.time, FontClass::Line});
        items.push_back({3, 52, "Print Date : " + stamp.date, FontClass::Line});
        items.push_back({3, 2, "Total Error Count = " + std::to_string(sheet.errorCount), FontClass::Line});
        int line = 5;
        for (int n : {5, 6, 7, 8, 1, 2, 3, 4})
            items.push_back({line++, 2, sheet.summary[static_cast<std::size_t>(n - 1)], FontClass::Line});
    };
    newPage();
    int onPage = 0;
    for (const std::string& line : sheet.errorLines()) {
        // A page is only continued when there is a line left for the next one, so a list
        // that fills its last page exactly gets no page of header alone.
        if (onPage == kErrorLinesPerPage) {
            doc.pages.back().items.push_back({kFootLine, 60, "Continued.", FontClass::Line});
            newPage();
            onPage = 0;
        }
        doc.pages.back().items.push_back({kFirstErrorLine + onPage++, 2, line, FontClass::Line});
    }
    // The end note always goes on the last page, even a page with no error lines.
    doc.pages.back().items.push_back({kFootLine, 36, "End of 997 Acknowledgement Data Sheet.", FontClass::Line});
    return doc;
}

print::Destination printAcknowledgement(print::PrintContext& ctx, const AcknowledgementSheet& sheet)
{
    // The destination is asked for first. A printer that is not ready cancels before anything is
    // printed.
    const print::Destination d = ctx.screens.sendTo();
    if (d == print::Destination::Printer) {
        if (!ctx.screens.printerReady())
            return print::Destination::Cancel;
        ctx.screens.showWait(std::string("Printing ") + kPrintTitle + " ....", 2);
        // The printer path hands the paged sheet, stamped with the context's time, to preview.
        // File and clipboard get the unpaged lines of acknowledgementLines with no row range.
        ctx.screens.preview(acknowledgementDataSheet(sheet, ctx.stamp));
        return d;
    }
    return print::sendToFileOrClipboard(ctx, d, acknowledgementLines(sheet)) ? d : print::Destination::Cancel;
}

} // namespace sets
