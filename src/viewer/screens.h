#pragma once
// The viewer's whole-dialog screens, implemented with Qt in viewer/ui; tests script them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace viewer {

class SegmentView;

// "Select Interchange Control Batch (ISA)" and "Select Transaction Set (ST)".
struct SelectionList {
    std::string title;
    std::string heading;
    std::vector<std::string> lines;
    std::string selectButton;  // "Select Batch" or "Select Set"
    bool hasListing = false;   // the batch dialog's "Listing" button
};

class ViewerScreens {
public:
    virtual ~ViewerScreens() = default;

    // The highlighted line when the select button was pressed; nothing for "Exit".
    // "View Data" and "Listing" run their action while the dialog stays open; an empty
    // listing means there is none, and "Listing" is shown disabled.
    virtual std::optional<std::size_t> selectFromList(const SelectionList& list, const std::function<void()>& viewData,
                                                      const std::function<void()>& listing) = 0;

    // The modal "View X12 " dialog. Its "Select" shows the segment element dialog and its
    // "Print" calls print (the segment dump).
    virtual void segmentView(SegmentView& view, const std::function<void()>& print) = 0;
};

} // namespace viewer
