#pragma once
// The "View X12 " dialog's state: rows of a segment table in one of five views, with
// search, go-to and the summary under the list. The Qt dialog shows it and calls these.

#include "table/segment_table.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Ui;
}

namespace viewer {

class SegmentView {
public:
    SegmentView(SegmentTable table, std::string fileName);

    const SegmentTable& table() const { return table_; }
    const std::string& fileName() const { return fileName_; }

    int view() const { return view_; }
    // The label above the list: "- " until the view is first changed.
    const std::string& label() const { return label_; }
    std::size_t rowCount() const { return table_.size(); }
    std::string line(std::size_t r) const;
    std::vector<std::string> lines() const;

    std::size_t current() const { return current_; }
    void setCurrent(std::size_t r);

    // Steps 1, 2, 3, 4, 5 and back to 1.
    void changeView();
    // Moves to row number + 2 (1-based) when that row exists and is greater than 1.
    bool goTo(long number);
    // The next row after the current one whose text holds the text, ignoring case.
    bool search(const std::string& text);

    // "Go To" and "Search" with their dialogs; a failed search says "<text> Not Found".
    void goToAsked(platform::Ui& ui);
    void searchAsked(platform::Ui& ui);
    const std::string& lastSearch() const { return lastSearch_; }

    // "<count> Segments" and "ST=CHR(..) DS=CHR(..) SS=CHR(..) ".
    std::vector<std::string> summary() const;

private:
    SegmentTable table_;
    std::string fileName_;
    int view_ = 2;
    std::string label_ = "- ";
    std::size_t current_ = 0;
    long lastGoTo_ = 0;
    std::string lastSearch_;
};


} // namespace viewer
