/*
 * Opens the claim status view of a request's 277 set. It builds a StatusView over the table and
 * formats the listing rows and the detail screen layout from the field settings in the context's
 * settings folder. It then runs a StatusListingDialog whose "Select" opens a SetDetailDialog for
 * the chosen item. The listing print and the detail print both come from the printer factory and
 * differ only in their title.
 */
#include "sets/ui/status_listing_dialog.h"

#include "base/settings.h"
#include "print/print_lines.h"
#include "sets/status/status_view.h"
#include "sets/ui/set_detail_dialog.h"
#include "sets/claims/claim_listing.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <algorithm>
#include <filesystem>

namespace sets::qt {

void openClaimStatus(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent)
{
    const StatusView view(request.table);
    // Settings are read when the view opens, so an edited qz.ini counts at the next opening.
    std::vector<std::string> rows =
        statusListing(view, viewer::listingFields(base::fieldSettings("[X12837VIEWER]", context.settingsFolder)));
    // The screen layout is read once per opening and shared by every detail opened from this
    // listing.
    const std::vector<ScreenField> layout = screenLayout(base::fieldSettings("[X12837SCREEN]", context.settingsFolder));
    const std::string folder = std::filesystem::path(request.fileName).parent_path().string();
    // For a title, printer returns a print callback; each call builds a print context for the
    // opened file's folder and prints the lines portrait.
    auto printer = [&context, folder](const char* title) {
        return [&context, folder, title](const std::vector<std::string>& lines) {
            print::PrintContext ctx = context.printContext(folder);
            print::printLines(ctx, title, lines, print::Orientation::Portrait, true);
        };
    };
    StatusListingDialog::Actions actions;
    // view and layout are captured by reference; they outlive every call, because the listing's
    // exec below returns before they leave scope.
    actions.select = [&view, &layout, printer, parent](std::size_t item) {
        SetDetailDialog detail(" Response Data ", "Claim Data", statusDetailLines(view, item, layout),
                               printer(kStatusDetailTitle), false, parent);
        detail.exec();
    };
    actions.print = printer(kStatusListingTitle);
    actions.viewData = viewData;
    // itemCount caps the item numbers that "Select" sends; with none, "Select" always shows item
    // 1.
    StatusListingDialog dialog("View X12 " + request.setType, std::move(rows), view.itemCount(), context.ui,
                               std::move(actions), parent);
    dialog.exec();
}

} // namespace sets::qt
