#pragma once
// Scripted selection dialogs and segment view of the viewer: picks queued in order (an
// exhausted queue is "Exit"), every list and every table shown recorded.

#include "viewer/segment_view.h"
#include "viewer/screens.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace x12test {

class ScriptedViewerScreens : public viewer::ViewerScreens {
public:
    std::deque<std::optional<std::size_t>> picks;
    std::vector<viewer::SelectionList> lists;
    std::vector<std::size_t> segmentViews; // row counts of the tables shown
    std::vector<std::string> firstTexts;   // the first row's text of each table shown
    bool viewDataOnce = false;             // press "View Data" once in the next selection dialog
    std::vector<bool> listingOffered;      // per dialog: whether its "Listing" has something to run
    bool listingOnce = false;              // press "Listing" once where it has something to run

    std::optional<std::size_t> selectFromList(const viewer::SelectionList& list, const std::function<void()>& viewData,
                                              const std::function<void()>& listing) override
    {
        lists.push_back(list);
        listingOffered.push_back(static_cast<bool>(listing));
        if (listingOnce && listing) {
            listingOnce = false;
            listing();
        }
        if (viewDataOnce) {
            viewDataOnce = false;
            viewData();
        }
        if (picks.empty())
            return std::nullopt;
        auto p = picks.front();
        picks.pop_front();
        return p;
    }
    void segmentView(viewer::SegmentView& view, const std::function<void()>&) override
    {
        segmentViews.push_back(view.rowCount());
        firstTexts.emplace_back(view.rowCount() ? view.table().text(0) : "");
    }
};

} // namespace x12test
