/*
 * Renders one row of a segment table as a line of the segment view, in one of five views, and
 * gives each view's heading. Every line carries the row number, and views 1, 3 and 4 add loop
 * labels or error notes. It also builds the lines and titles of the segment element dialog,
 * splitting the row's text with the table's element and component delimiters.
 */
#include "sets/segments/segment_lines.h"

#include "base/text.h"

#include <algorithm>

namespace viewer {

const std::string& segmentViewHeading(int view)
{
    static const std::string kHeadings[] = {"Loop     Segment ID", "Data Segment", "ID   Segment Error Note",
                                            "ID   Element Error Note", "Data Segment +2"};
    // Out-of-range views are clamped, so a view below 1 gets view 1's heading and one above 5 gets
    // view 5's.
    return kHeadings[std::clamp(view, 1, 5) - 1];
}

std::string segmentLine(const SegmentTable& table, std::size_t r, int view)
{
    const std::string segmentNote = table.segmentErrorNote(r);
    const std::string elementNote = table.elementErrorNote(r);
    // A note counts as an error only when it has more than one character after trimming, so a
    // single-character note is shown as no error.
    const bool segmentError = base::trimBlanks(segmentNote).size() > 1;
    const bool elementError = base::trimBlanks(elementNote).size() > 1;
    const long number = static_cast<long>(r) + 1;

    std::string line;
    if (view == 1) {
        // In view 1, up to two asterisks come before the number: one for a segment error and one
        // for an element error.
        if (segmentError)
            line += '*';
        if (elementError)
            line += '*';
    }
    // Unless the view is 5, a table that opens with ISA is numbered two rows lower, so the third
    // row shows 1. Example: r = 4 gives number 5, which is shown as 3. The first two rows get
    // seven blanks, the width of a six-character number and its ">".
    const std::string_view first = table.empty() ? std::string_view() : table.id(0);
    if (view == 5 || first != "ISA")
        line += base::rightAligned(number, 6) + ">";
    else if (number > 2)
        line += base::rightAligned(number - 2, 6) + ">";
    else
        line += std::string(7, ' ');

    if (view == 1) {
        std::string label = table.loopLabel(r);
        // The loop label is padded to at least six characters, then followed by one dash per level
        // number.
        if (label.size() < 6)
            label.resize(6, ' ');
        line += label + std::string(static_cast<std::size_t>(table.levelNumber(r)), '-');
    } else {
        line += " -";
    }

    const std::string_view text = table.trimmedText(r);
    // Views 2 and 5 reach `default` and show the segment text; views 3 and 4 show the ID with the
    // segment or the element note.
    switch (view) {
    case 1:
        line += ' ';
        line += text;
        if (segmentError && elementError)
            line += "  Error";
        else if (segmentError)
            line += "  Segment Error";
        else if (elementError)
            line += "  Element Error";
        break;
    case 3:
    case 4:
        line += ' ';
        line += table.id(r);
        line += ' ';
        line += view == 3 ? segmentNote : elementNote;
        break;
    default:
        line += ' ';
        line += text;
        break;
    }
    return line;
}

std::string segmentElementTitle(const SegmentTable& table, std::size_t r)
{
    return std::string(table.id(r)) + " Segment ";
}

std::vector<std::string> segmentElementLines(const SegmentTable& table, std::size_t r)
{
    std::vector<std::string> out;
    const std::string_view text = table.trimmedText(r);
    // The number of element delimiters in the text is the last element's number. Example:
    // "NM1*IL*1*DOE" has three delimiters, which gives elements 1 to 3.
    const auto last = static_cast<std::size_t>(std::count(text.begin(), text.end(), table.delimiters().element));
    const char sub = table.delimiters().component;
    for (std::size_t n = 1; n <= last; ++n) {
        const std::string_view value = table.element(r, n);
        std::string line = "Element " + std::to_string(n) + " = ";
        const auto parts = static_cast<std::size_t>(std::count(value.begin(), value.end(), sub));
        // "n Subelements" appears only when the value holds at least one component separator, with
        // n being the separators plus one; "A:B:C" gives 3.
        if (parts > 0)
            line += std::to_string(parts + 1) + " Subelements ";
        line += value;
        out.push_back(line);
    }
    return out;
}

std::string elementValueTitle(const SegmentTable& table, std::size_t r, std::size_t n)
{
    return "Segment " + std::string(table.id(r)) + " Element " + std::to_string(n);
}

} // namespace viewer
