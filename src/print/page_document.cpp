#include "print/page_document.h"

#include "base/display_date.h"
#include "base/text.h"

#include <algorithm>
#include <ctime>

namespace print {

// Gathers the placements on the line and sorts them by column; the sort is stable, so equal
// columns keep their insertion order. Each text is padded out with spaces to its column. A text
// that starts at or before the current end is joined after a single blank instead, so no text
// overwrites another. Example: "Page" at column 0 and "7" at column 2 give "Page 7"; a lone text
// at column 3 gives three spaces and then the text.
std::string Page::textAt(int line) const
{
    std::vector<const Placement*> at;
    for (const Placement& p : items)
        if (p.line == line)
            at.push_back(&p);
    std::stable_sort(at.begin(), at.end(), [](const Placement* a, const Placement* b) { return a->column < b->column; });
    std::string out;
    for (const Placement* p : at) {
        if (out.size() < static_cast<std::size_t>(p->column))
            out.resize(static_cast<std::size_t>(p->column), ' ');
        else if (!out.empty())
            out += ' ';
        out += p->text;
    }
    return out;
}

PrintStamp currentStamp()
{
    // The clock is read once, so the time and the date come from the same instant.
    const std::time_t now = std::time(nullptr);
    return {base::clockTime(now), base::displayDate(now)};
}

void addPageHeader(Page& page, Orientation o, const std::string& title, int pageNumber, const PrintStamp& stamp)
{
    const bool portrait = o == Orientation::Portrait;
    // Landscape is 40 columns wider: the right-hand block moves over by as much, so it ends
    // as far from the edge as it does in portrait.
    const int right = portrait ? 52 : 92;
    page.items.push_back({2, 2, title, FontClass::Line});
    page.items.push_back({1, right, "      Page :" + base::rightAligned(pageNumber, 3), FontClass::Line});
    page.items.push_back({2, right, "Print Time : " + stamp.time, FontClass::Line});
    page.items.push_back({3, right, "Print Date : " + stamp.date, FontClass::Line});
    page.items.push_back({4, 0, std::string(portrait ? 80 : 120, '='), FontClass::Line});
}

namespace {

// The continuation indent is the wrap mark and a blank, two characters, so every wrapped piece
// gives two of its columns to the indent.
const std::string kWrapIndent = std::string(1, kWrapMark) + " ";

// A body's lines as the rows they take on the page: a line wider than the page goes on
// over further rows.
std::vector<std::string> printRows(const std::vector<std::string>& lines, int columns)
{
    std::vector<std::string> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) {
        if (line.size() <= static_cast<std::size_t>(columns)) {
            rows.push_back(line);
            continue;
        }
        // Only lines wider than the page are cut, and each further piece carries columns minus two
        // characters of the line.
        for (std::string& piece : wrapLine(line, static_cast<std::size_t>(columns), kWrapIndent))
            rows.push_back(std::move(piece));
    }
    return rows;
}

} // namespace

std::vector<std::string> wrapLine(const std::string& text, std::size_t width, const std::string& indent)
{
    // A width no wider than the indent would leave a step of zero or less, so the text comes back
    // as one piece even when it is longer than width.
    if (text.size() <= width || width <= indent.size())
        return {text};
    std::vector<std::string> pieces{text.substr(0, width)};
    // Example: 25 characters, width 10, indent "+ " give a step of 8 and pieces of 10, "+ " with
    // characters 10 to 17, and "+ " with characters 18 to 24, widths 10, 10 and 9.
    const std::size_t step = width - indent.size();
    for (std::size_t from = width; from < text.size(); from += step)
        pieces.push_back(indent + text.substr(from, step));
    return pieces;
}

std::string shortenMiddle(const std::string& text, std::size_t width)
{
    if (text.size() <= width)
        return text;
    // With a width of 3 or less there is no room for "...", so only the text's last characters are
    // kept.
    if (width <= 3)
        return text.substr(text.size() - width);
    // A third of the room left after "..." goes to the head and the rest to the tail. Example:
    // width 20 keeps 5 leading characters, "..." and 12 trailing ones.
    const std::size_t head = (width - 3) / 3;
    const std::size_t tail = width - 3 - head;
    return text.substr(0, head) + "..." + text.substr(text.size() - tail);
}

namespace {

bool byLineAndColumn(const Placement& a, const Placement& b)
{
    // Orders placements top to bottom, then left to right.
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// The page header takes lines 0 to 4; a page continued under the same header starts its body
// at line 5.
constexpr int kHeaderLines = 5;

} // namespace

std::string placementOutsidePage(const PageDocument& document)
{
    const int lines = document.linesPerPage();
    const int columns = document.columnsPerPage();
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        // A sorted copy is checked, so the document keeps its own order.
        std::vector<Placement> items = document.pages[p].items;
        std::stable_sort(items.begin(), items.end(), byLineAndColumn);
        const std::string page = "page " + std::to_string(p + 1) + ": ";
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Placement& a = items[i];
            const std::string where = "\"" + a.text + "\" at line " + std::to_string(a.line) + ", column " +
                                      std::to_string(a.column);
            if (a.line < 0 || a.line >= lines)
                return page + where + " is outside lines 0 to " + std::to_string(lines - 1);
            // The end is computed as long, so a large column plus a text length cannot overflow
            // int.
            const long end = static_cast<long>(a.column) + static_cast<long>(a.text.size());
            if (a.column < 0 || end > columns)
                return page + where + " runs past column " + std::to_string(columns);
            // Touching is allowed: "abc" at column 10 ends at 13 and may be followed at column 13,
            // but not at 12.
            if (i + 1 < items.size() && items[i + 1].line == a.line && end > items[i + 1].column)
                return page + where + " runs into \"" + items[i + 1].text + "\"";
        }
    }
    return {};
}

PageDocument fitToPage(PageDocument document)
{
    // A document that already fits comes back as passed, with its placement order untouched.
    if (placementOutsidePage(document).empty())
        return document;
    const int lines = document.linesPerPage();
    const int columns = document.columnsPerPage();
    std::vector<Page> pages;
    for (Page& original : document.pages) {
        std::vector<Placement> items = std::move(original.items);
        std::stable_sort(items.begin(), items.end(), byLineAndColumn);
        std::vector<Placement> placed;
        int shift = 0; // rows added above the current line
        for (std::size_t i = 0; i < items.size();) {
            const int line = std::max(0, items[i].line);
            std::size_t end = i;
            while (end < items.size() && std::max(0, items[end].line) == line)
                ++end;
            std::size_t added = 0;
            for (std::size_t k = i; k < end; ++k) {
                Placement p = std::move(items[k]);
                p.line = line + shift;
                const int size = static_cast<int>(std::min<std::size_t>(p.text.size(), static_cast<std::size_t>(columns)));
                // A text placed past the right edge comes back to end at it.
                if (p.column + size > columns && p.column >= columns)
                    p.column = columns - size;
                p.column = std::max(0, p.column);
                int limit = columns;
                // The next text on the line bounds this one, stopping one column short of it so
                // that a blank stays between them.
                if (k + 1 < end && items[k + 1].column > p.column)
                    limit = std::min(limit, items[k + 1].column - 1);
                if (limit - p.column < 8) // too narrow a gap to read: the page's edge bounds it
                    limit = columns;
                // Example on 80 columns: texts at columns 10 and 40 give the first a width of 29.
                // A neighbour at column 15 would leave 4, under 8, so the first gets 70 columns.
                const std::size_t width = static_cast<std::size_t>(limit - p.column);
                if (p.text.size() <= width) {
                    placed.push_back(std::move(p));
                    continue;
                }
                std::vector<std::string> pieces = wrapLine(p.text, width, kWrapIndent);
                // The group's longest wrap sets how far later lines move: a 100-character text at
                // column 0 on 80 columns becomes 80 characters plus "+ " and 20, which adds one
                // row.
                added = std::max(added, pieces.size() - 1);
                for (std::size_t n = 0; n < pieces.size(); ++n)
                    placed.push_back({p.line + static_cast<int>(n), p.column, std::move(pieces[n]), p.font});
            }
            shift += static_cast<int>(added);
            i = end;
        }
        // What was pushed below the last line continues on pages of its own under the header.
        std::vector<Placement> header;
        for (const Placement& p : placed)
            if (p.line < kHeaderLines)
                header.push_back(p);
        for (;;) {
            std::vector<Placement> keep, over;
            for (Placement& p : placed)
                (p.line < lines ? keep : over).push_back(std::move(p));
            pages.push_back(Page{std::move(keep)});
            if (over.empty())
                break;
            int first = over.front().line;
            for (const Placement& p : over)
                first = std::min(first, p.line);
            placed = header;
            for (Placement& p : over) {
                p.line = p.line - first + kHeaderLines;
                placed.push_back(std::move(p));
            }
        }
    }
    document.pages = std::move(pages);
    return document;
}

bool nothingToPrint(const std::vector<std::string>& lines)
{
    // An empty string counts as blank, because find_first_not_of finds nothing in it. Two blank
    // lines count as something to print.
    return lines.empty() ||
           (lines.size() == 1 && lines[0].find_first_not_of(' ') == std::string::npos);
}

PageDocument linesDocument(const std::string& title, const std::vector<std::string>& lines, Orientation o,
                           bool endMark, const PrintStamp& stamp)
{
    PageDocument doc;
    // The title and orientation are set before the blank check, so an empty list still yields a
    // titled document, with no pages.
    doc.previewTitle = "Preview " + title + ".";
    doc.orientation = o;
    if (nothingToPrint(lines))
        return doc;
    const bool portrait = o == Orientation::Portrait;
    const int lastBodyLine = portrait ? 56 : 46;
    const int footLine = portrait ? 59 : 49;

    int pageNumber = 1;
    doc.pages.emplace_back();
    addPageHeader(doc.pages.back(), o, title, pageNumber, stamp);
    int at = 5;
    for (const std::string& line : printRows(lines, doc.columnsPerPage())) {
        doc.pages.back().items.push_back({at, 0, line, FontClass::Line});
        ++at;
        // The page turns as soon as its last body row is placed. If the rows fill the last page
        // exactly, a new header page is still started, and an end mark then stands alone on it.
        if (at > lastBodyLine) {
            doc.pages.back().items.push_back({footLine, 60, "Continued.", FontClass::Line});
            doc.pages.emplace_back();
            addPageHeader(doc.pages.back(), o, title, ++pageNumber, stamp);
            at = 5;
        }
    }
    if (endMark)
        doc.pages.back().items.push_back({footLine, 36, "End of " + title + ".", FontClass::Line});
    return doc;
}

PageDocument dataSheetDocument(const std::string& title, const std::vector<std::vector<std::string>>& items,
                               Orientation o, const PrintStamp& stamp)
{
    PageDocument doc;
    doc.previewTitle = "Preview " + title + ".";
    doc.orientation = o;
    const int lastBodyLine = o == Orientation::Portrait ? 64 : 46;
    constexpr int kMarkLine = 59;
    // This starts at 0 because newPage increments it before placing the header.
    int pageNumber = 0;
    int at = 5;
    auto newPage = [&] {
        doc.pages.emplace_back();
        addPageHeader(doc.pages.back(), o, title, ++pageNumber, stamp);
        at = 5;
    };
    // A portrait body runs past the mark line; a mark there would print over body text, so
    // it moves below the page's last body line instead.
    auto markLine = [&] { return at <= kMarkLine ? kMarkLine : at; };
    for (const std::vector<std::string>& item : items) {
        // Each item opens a new page, and an item with no lines gets just a header and its end
        // mark.
        newPage();
        for (const std::string& line : printRows(item, doc.columnsPerPage())) {
            if (at > lastBodyLine) {
                doc.pages.back().items.push_back({markLine(), 60, "Continued.", FontClass::Line});
                newPage();
            }
            doc.pages.back().items.push_back({at++, 0, line, FontClass::Line});
        }
        doc.pages.back().items.push_back({markLine(), 36, "End of " + title + ".", FontClass::Line});
    }
    return doc;
}

} // namespace print
