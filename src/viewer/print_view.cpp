/*
 * Runs a print request end to end: finds the named view, checks the settings file, loads the
 * chosen table, checks the item number and the view's refusal, and writes the view's joined lines
 * to out, stopping with status 1 and a message at the first problem.
 */
#include "viewer/print_view.h"

#include "platform/ui.h"
#include "print/print_lines.h"
#include "table/chosen_table.h"
#include "table/loop_tree.h"
#include "viewer/view_registry.h"

#include <filesystem>
#include <ostream>

namespace viewer {

namespace {

constexpr const char* kTitle = "x12parser";

// The registered view names, in registry order and comma separated, for the unknown-view message.
std::string viewNames()
{
    std::string names;
    for (const ViewRegistration& v : viewRegistry())
        names += (names.empty() ? "" : ", ") + std::string(v.name);
    return names;
}

} // namespace

int printView(const PrintViewRequest& request, std::ostream& out, platform::Ui& ui)
{
    const ViewRegistration* view = findView(request.view);
    if (!view) {
        ui.message(kTitle, "Unknown view \"" + request.view + "\". Views: " + viewNames() + ".");
        return 1;
    }
    std::error_code ec;
    // An empty settings path skips the check; the error code keeps is_regular_file from throwing,
    // so a path that cannot be examined counts as not found.
    if (!request.settings.empty() && !std::filesystem::is_regular_file(request.settings, ec)) {
        ui.message(kTitle, "Settings file " + request.settings + " not found.");
        return 1;
    }
    std::optional<SegmentTable> table = loadChosenTable(request.file, request.batch, request.set, ui);
    if (!table)
        return 1;

    // An out-of-order notice is only told; printing goes on.
    if (const std::string notice = table::outOfOrderNotice(table->loopTree()); !notice.empty())
        ui.message(kTitle, request.file + ": " + notice);
    ViewRequest viewRequest = makeViewRequest(*table, request.file);
    viewRequest.settings = request.settings;
    // The item, counted from 1, is checked against the set's items before the view may refuse it.
    if (request.item && outOfRange(ui, "Item", *request.item, viewRequest.itemIndex.size(), "the set"))
        return 1;
    if (view->refusal) {
        if (const std::string why = view->refusal(viewRequest, request.item); !why.empty()) {
            ui.message(kTitle, why);
            return 1;
        }
    }
    out << print::joinLines(view->lines(viewRequest, request.item));
    // The status follows the stream, so a failed write gives 1.
    return out.good() ? 0 : 1;
}

} // namespace viewer
