#include "viewer/segment_dump.h"

#include "base/file_io.h"
#include "base/text.h"
#include "x12/reader.h"

#include <algorithm>
#include <optional>

namespace viewer {

namespace {

// The row of the table whose segment starts at a byte offset, if any.
std::optional<std::size_t> rowAt(const SegmentTable* table, std::size_t offset)
{
    if (!table)
        return std::nullopt;
    const auto& rows = table->rows();
    auto it = std::lower_bound(rows.begin(), rows.end(), offset,
                               [](const SegmentRow& r, std::size_t off) { return r.textOffset < off; });
    if (it == rows.end() || it->textOffset != offset)
        return std::nullopt;
    return static_cast<std::size_t>(it - rows.begin());
}

} // namespace

std::vector<DumpLine> dumpLines(std::string_view bytes, char terminator, const SegmentTable* notes,
                                std::size_t baseOffset)
{
    // Cut into print lines first: a line ends after the terminator or after 80 characters.
    struct Raw {
        std::string text;
        std::optional<std::size_t> row; // set on the line that ends a segment
    };
    std::vector<Raw> raw;
    std::string current;
    std::size_t segmentStart = baseOffset;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if ((c == '\r' || c == '\n') && c != terminator)
            continue;
        current += c;
        if (c == terminator) {
            raw.push_back({current, rowAt(notes, segmentStart)});
            current.clear();
            segmentStart = baseOffset + i + 1;
        } else if (current.size() == 80) {
            raw.push_back({current, std::nullopt});
            current.clear();
        }
    }
    if (!current.empty())
        raw.push_back({current, std::nullopt});

    std::vector<DumpLine> out;
    for (std::size_t n = 1; n <= raw.size(); ++n) {
        const Raw& line = raw[n - 1];
        std::string segmentNote, elementNote;
        if (line.row) {
            segmentNote = notes->segmentErrorNote(*line.row);
            elementNote = notes->elementErrorNote(*line.row);
        }
        std::string prefix;
        if (!segmentNote.empty())
            prefix += '*';
        if (!elementNote.empty())
            prefix += '*';
        prefix += n <= 3 ? std::string("    > ") : base::rightAligned(static_cast<long>(n - 3), 4) + "> ";
        std::string text = prefix + line.text;
        // A carriage-return terminator stays on its line; shown, it would end the line twice.
        if (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
            text.pop_back();
        out.push_back({text, false});
        if (!segmentNote.empty())
            out.push_back({"          - Segment Error : " + segmentNote, true});
        if (!elementNote.empty())
            out.push_back({"               - Element Error : " + elementNote, true});
    }
    return out;
}

namespace {

constexpr int kDumpColumns = 80;
constexpr int kRightBlock = 52; // page number, time and date
const std::string kFileLabel = "  File : ";
// A numbered line's data starts after its six-character prefix; the rows a long line goes on
// over start their data there too, after the wrap mark.
const std::string kDumpWrapIndent = std::string(5, ' ') + print::kWrapMark;

void addDumpHeader(print::Page& page, const std::string& fileName, int pageNumber, const print::PrintStamp& stamp)
{
    page.items.push_back({0, 0, kDumpTitle, print::FontClass::Line});
    // A long path gives up its middle rather than run into "Print Time".
    const std::size_t room = static_cast<std::size_t>(kRightBlock - 1) - kFileLabel.size();
    page.items.push_back({2, 0, kFileLabel + print::shortenMiddle(fileName, room), print::FontClass::Line});
    page.items.push_back({1, 52, "      Page :" + base::rightAligned(pageNumber, 3), print::FontClass::Line});
    page.items.push_back({2, 52, "Print Time : " + stamp.time, print::FontClass::Line});
    page.items.push_back({3, 52, "Print Date : " + stamp.date, print::FontClass::Line});
    page.items.push_back({4, 0, std::string(80, '='), print::FontClass::Line});
}
} // namespace

print::PageDocument dumpDocument(const std::string& fileName, const std::vector<DumpLine>& lines, const print::PrintStamp& stamp)
{
    print::PageDocument doc;
    doc.previewTitle = "Preview X12 File.";
    doc.orientation = print::Orientation::Portrait;
    int pageNumber = 1;
    auto newPage = [&] {
        doc.pages.emplace_back();
        addDumpHeader(doc.pages.back(), fileName, pageNumber++, stamp);
    };
    newPage();
    int at = 6;
    for (const DumpLine& line : lines) {
        // The prefix makes a full 80-character line 86 wide: the rest goes on the next row.
        for (const std::string& row : print::wrapLine(line.text, kDumpColumns, kDumpWrapIndent)) {
            doc.pages.back().items.push_back({at, 0, row, print::FontClass::Line});
            ++at;
            if (at > 58) {
                doc.pages.back().items.push_back({59, 0, std::string(80, '='), print::FontClass::Line});
                doc.pages.back().items.push_back({60, 50, "Continued on next page.", print::FontClass::Line});
                newPage();
                at = 6;
            }
        }
    }
    // The end mark sits at lines 55 and 56; a page already written past them gets a fresh
    // page for it rather than printing over its last lines.
    if (at > 55) {
        doc.pages.back().items.push_back({59, 0, std::string(80, '='), print::FontClass::Line});
        doc.pages.back().items.push_back({60, 50, "Continued on next page.", print::FontClass::Line});
        newPage();
    }
    doc.pages.back().items.push_back({55, 0, std::string(80, '='), print::FontClass::Line});
    doc.pages.back().items.push_back({56, 50, "End of X12 File Printing.", print::FontClass::Line});
    return doc;
}

print::Destination printSegmentDump(print::PrintContext& ctx, const std::string& fileName, const SegmentTable* notes)
{
    const print::Destination d = ctx.screens.sendTo();
    if (d == print::Destination::Cancel)
        return d;
    const std::string bytes = base::readFileBytes(fileName).value_or(std::string());
    const x12::DelimiterReading reading = x12::detectDelimiters(bytes);
    const std::size_t bom = x12::bomLength(bytes);
    // Table offsets count from the start of the file, byte-order mark included.
    const std::vector<DumpLine> lines =
        dumpLines(std::string_view(bytes).substr(bom), reading.delimiters.segment, notes, bom);
    if (d == print::Destination::Printer) {
        if (!ctx.screens.printerReady())
            return print::Destination::Cancel;
        ctx.screens.showWait("Printing X12 File ....", 2);
        ctx.screens.preview(dumpDocument(fileName, lines, ctx.stamp));
        return d;
    }
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const DumpLine& l : lines)
        texts.push_back(l.text);
    return print::sendToFileOrClipboard(ctx, d, texts) ? d : print::Destination::Cancel;
}


} // namespace viewer
