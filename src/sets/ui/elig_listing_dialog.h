#pragma once
// "View X12 270" / "View X12 271": the eligibility requests or responses, one row per
// subscriber, with the eligibility data of the chosen one, the raw segments and search.

#include "sets/ui/set_listing_dialog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace viewer {
struct ViewContext;
struct ViewRequest;
} // namespace viewer

namespace sets::qt {

class EligibilityListingDialog : public SetListingDialog {
public:
    // heading: "Eligibility Request" or "Eligibility Response"; with no items (the reject reason
    // rows), "Select" shows item 1, the whole set.
    EligibilityListingDialog(const std::string& title, const std::string& heading, std::vector<std::string> rows,
                             std::size_t items, platform::Ui& ui, Actions actions, QWidget* parent = nullptr)
        : SetListingDialog(title, heading, std::move(rows), items, ui, std::move(actions), PrintButton::None, parent)
    { }
};

// The eligibility view of a request's 270 or 271 set as the viewer opens it; viewData shows
// the segment view.
void openEligibility(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent);

} // namespace sets::qt
