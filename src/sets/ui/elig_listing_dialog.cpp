/*
 * Opens the eligibility listing of a 270 or 271 set. Selecting a row opens a detail dialog of that
 * item's eligibility data, which prints in portrait under the eligibility print title.
 */
#include "sets/ui/elig_listing_dialog.h"

#include "print/print_lines.h"
#include "sets/eligibility/elig_view.h"
#include "sets/ui/set_detail_dialog.h"
#include "sets/claims/claim_listing.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <algorithm>
#include <filesystem>

namespace sets::qt {

void openEligibility(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent)
{
    const EligibilityView view(request.table, request.setType);
    const std::string folder = std::filesystem::path(request.fileName).parent_path().string();
    EligibilityListingDialog::Actions actions;
    // The select action holds the view and the context by reference. Both live on this function's
    // stack until the listing dialog's exec returns, so the action must not run after that.
    actions.select = [&view, &context, folder, parent](std::size_t item) {
        auto print = [&context, folder](const std::vector<std::string>& lines) {
            print::PrintContext ctx = context.printContext(folder);
            print::printLines(ctx, kEligibilityPrintTitle, lines, print::Orientation::Portrait, true);
        };
        SetDetailDialog detail(" Eligibility Data ", "Eligibility Data Detail", eligibilityDetail(view, item), print,
                               true, parent);
        detail.exec();
    };
    actions.viewData = viewData;
    // The heading follows the view's own response check, not the set type string.
    EligibilityListingDialog dialog("View X12 " + request.setType,
                                    view.isResponse() ? "Eligibility Response" : "Eligibility Request",
                                    eligibilityListing(view), view.itemCount(), context.ui, std::move(actions), parent);
    dialog.exec();
}

} // namespace sets::qt
