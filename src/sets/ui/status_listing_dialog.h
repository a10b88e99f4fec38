#pragma once
// "View X12 277": the claim status listing, one row per item, with the response data of
// the chosen item, printing, the raw segments and search.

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

class StatusListingDialog : public SetListingDialog {
public:
    StatusListingDialog(const std::string& title, std::vector<std::string> rows, std::size_t items, platform::Ui& ui,
                        Actions actions, QWidget* parent = nullptr)
        : SetListingDialog(title, "Response", std::move(rows), items, ui, std::move(actions), PrintButton::Shown,
                           parent)
    { }
};

// The claim status view of a request's 277 set as the viewer opens it; viewData shows the
// segment view.
void openClaimStatus(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent);

} // namespace sets::qt
