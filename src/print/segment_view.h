#pragma once
// The "View X12 " dialog's state: rows of a segment table in one of five views, with
// search, go-to and the summary under the list. The Qt dialog shows it and calls these.

#include "viewer/segment_table.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Ui;
}

namespace print {

class SegmentView {
public:
    SegmentView(viewer::SegmentTable table, std::string fileName);

    const viewer::SegmentTable& table() const { return table_; }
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
    viewer::SegmentTable table_;
    std::string fileName_;
    int view_ = 2;
    std::string label_ = "- ";
    std::size_t current_ = 0;
    long lastGoTo_ = 0;
    std::string lastSearch_;
};

// View 2 of every row: what the report writer takes as the set's text, what "--print-segments" writes.
std::vector<std::string> segmentViewLines(const viewer::SegmentTable& table);

// For "x12parser --print-segments FILE": loads the whole file as the viewer does and writes
// view 2 of every row to out, one line each. Messages (missing file and the like) go to ui.
// Returns the process exit code: 0 when the file was read, 1 otherwise.
int printSegments(const std::string& path, std::ostream& out, platform::Ui& ui);

} // namespace print
