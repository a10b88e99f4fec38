#include "print/page_document.h"

#include "base/display_date.h"
#include "base/text.h"

#include <algorithm>
#include <ctime>

namespace print {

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
    const std::time_t now = std::time(nullptr);
    return {base::clockTime(now), base::displayDate(now)};
}

void addPageHeader(Page& page, Orientation o, const std::string& title, int pageNumber, const PrintStamp& stamp)
{
    const bool portrait = o == Orientation::Portrait;
    page.items.push_back({2, 2, title, FontClass::Line});
    page.items.push_back({1, portrait ? 52 : 138, "      Page :" + base::rightAligned(pageNumber, 3), FontClass::Line});
    page.items.push_back({2, portrait ? 52 : 132, "Print Time : " + stamp.time, FontClass::Line});
    page.items.push_back({3, portrait ? 52 : 132, "Print Date : " + stamp.date, FontClass::Line});
    page.items.push_back({4, 0, std::string(portrait ? 80 : 148, '='), FontClass::Line});
}

bool nothingToPrint(const std::vector<std::string>& lines)
{
    return lines.empty() ||
           (lines.size() == 1 && lines[0].find_first_not_of(' ') == std::string::npos);
}

PageDocument linesDocument(const std::string& title, const std::vector<std::string>& lines, Orientation o,
                           bool endMark, const PrintStamp& stamp)
{
    PageDocument doc;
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
    for (const std::string& line : lines) {
        doc.pages.back().items.push_back({at, 0, line, FontClass::Line});
        ++at;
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
        newPage();
        for (const std::string& line : item) {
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
