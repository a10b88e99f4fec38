/*
 * Holds a segment table with a current row, a view number and the last go-to and search inputs,
 * and turns rows into display lines through segmentLine and segmentViewHeading. goToAsked and
 * searchAsked ask for input and hand it to goTo or search, which move current_ only when they
 * succeed. A dialog syncs its selection in through setCurrent before these calls and reads
 * current() after them.
 */
#include "viewer/segment_view.h"

#include "base/text.h"
#include "platform/ui.h"
#include "sets/segments/segment_lines.h"

#include <algorithm>
#include <cctype>

namespace viewer {

SegmentView::SegmentView(SegmentTable table, std::string fileName)
    : table_(std::move(table)), fileName_(std::move(fileName))
{
}

std::string SegmentView::line(std::size_t r) const { return segmentLine(table_, r, view_); }

std::vector<std::string> SegmentView::lines() const
{
    std::vector<std::string> out;
    out.reserve(table_.size());
    // Each row is rendered in the current view as it is added, so the vector holds every row's
    // text at once.
    for (std::size_t r = 0; r < table_.size(); ++r)
        out.push_back(line(r));
    return out;
}

void SegmentView::setCurrent(std::size_t r)
{
    // An out-of-range row leaves current_ as it was.
    if (r < table_.size())
        current_ = r;
}

void SegmentView::changeView()
{
    // view_ % 5 + 1 wraps 5 back to 1: from the starting view 2, presses give 3, 4, 5, 1, 2.
    view_ = view_ % 5 + 1;
    label_ = segmentViewHeading(view_);
}

bool SegmentView::goTo(long number)
{
    // lastGoTo_ is kept even when the number is refused, so the next prompt proposes what was
    // typed.
    lastGoTo_ = number;
    const long row = number + 2; // 1-based
    // With 10 rows, number 3 gives row 5 and index 4. Number 9 gives row 11 and is refused, and
    // any negative number gives row 1 or less and is refused.
    if (row > 1 && row <= static_cast<long>(table_.size())) {
        current_ = static_cast<std::size_t>(row - 1);
        return true;
    }
    return false;
}

namespace {
bool containsIgnoringCase(std::string_view hay, std::string_view needle)
{
    auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(), [](char a, char b) {
        // The cast to unsigned char keeps std::toupper defined for bytes above 127.
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
    // An empty needle matches at the start of any non-empty text, but not in empty text.
    return it != hay.end();
}
} // namespace

bool SegmentView::search(const std::string& text)
{
    lastSearch_ = text;
    // The search runs forward from the row after the current one and does not wrap; with no match
    // current_ stays put.
    for (std::size_t r = current_ + 1; r < table_.size(); ++r) {
        if (containsIgnoringCase(table_.text(r), text)) {
            current_ = r;
            return true;
        }
    }
    return false;
}

void SegmentView::goToAsked(platform::Ui& ui)
{
    auto n = ui.askNumberWithButton("Go To Segement", "", lastGoTo_, 0, static_cast<long>(table_.size()), "Go To");
    if (n)
        goTo(*n);
}

void SegmentView::searchAsked(platform::Ui& ui)
{
    std::string initial = lastSearch_;
    // The remembered text is padded with blanks to 40 characters for the prompt; the answer is
    // then passed through base::trimBlanks and cut to 40 characters before searching.
    if (initial.size() < 40)
        initial.resize(40, ' ');
    auto answer = ui.askTextWithButton("Search", "", initial, "Find");
    if (!answer)
        return;
    std::string text = base::trimBlanks(*answer);
    if (text.size() > 40)
        text.resize(40);
    if (!search(text))
        ui.message("Search", text + " Not Found");
}

std::vector<std::string> SegmentView::summary() const
{
    const x12::Delimiters& d = table_.delimiters();
    // Delimiters print as decimal byte codes through unsigned char, so a '*' element separator
    // shows DS=CHR(42) and bytes above 127 stay positive.
    auto code = [](char c) { return std::to_string(static_cast<unsigned char>(c)); };
    return {std::to_string(table_.size()) + " Segments",
            "ST=CHR(" + code(d.segment) + ") DS=CHR(" + code(d.element) + ") SS=CHR(" + code(d.component) + ") "};
}

} // namespace viewer
