#include "viewer/print_view.h"

#include "platform/ui.h"
#include "print/print_lines.h"
#include "viewer/segment_table.h"
#include "viewer/view_registry.h"

#include <filesystem>
#include <ostream>

namespace viewer {

namespace {

constexpr const char* kTitle = "x12parser";

std::string viewNames()
{
    std::string names;
    for (const ViewRegistration& v : viewRegistry())
        names += (names.empty() ? "" : ", ") + std::string(v.name);
    return names;
}

bool outOfRange(platform::Ui& ui, const char* what, std::size_t k, std::size_t count, const std::string& where)
{
    if (k >= 1 && k <= count)
        return false;
    ui.message(kTitle, std::string(what) + " " + std::to_string(k) + " does not exist: " + where + " holds " +
                           std::to_string(count) + ".");
    return true;
}

} // namespace

std::optional<SegmentTable> loadChosenTable(const std::string& file, std::optional<std::size_t> batch,
                                            std::optional<std::size_t> set, platform::Ui& ui)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        ui.message(kTitle, file + " File Not Found (1)");
        return std::nullopt;
    }
    const std::optional<std::size_t> start = interchangeStart(file);
    if (!start) {
        ui.message(kTitle, file + " ISA segment is unreadable. This may not be a standard X12 file.");
        return std::nullopt;
    }
    LoadedFile loaded = loadFile(file, ui, false, *start);
    if (!loaded.found || loaded.table.empty())
        return std::nullopt;

    SegmentTable table = std::move(loaded.table);
    if (batch) {
        if (outOfRange(ui, "Batch", *batch, countRows(table, "ISA"), file))
            return std::nullopt;
        table = extractBatch(*batch, table);
    }
    if (set) {
        const std::string where = batch ? "batch " + std::to_string(*batch) : file;
        if (outOfRange(ui, "Set", *set, countRows(table, "ST"), where))
            return std::nullopt;
        table = extractSet(*set, table);
    } else if (!batch && countRows(table, "ISA") == 1 && countRows(table, "ST") > 1) {
        table = mergeSets(table);
    }

    return table;
}

int printView(const PrintViewRequest& request, std::ostream& out, platform::Ui& ui)
{
    const ViewRegistration* view = findView(request.view);
    if (!view) {
        ui.message(kTitle, "Unknown view \"" + request.view + "\". Views: " + viewNames() + ".");
        return 1;
    }
    std::error_code ec;
    if (!request.settings.empty() && !std::filesystem::is_regular_file(request.settings, ec)) {
        ui.message(kTitle, "Settings file " + request.settings + " not found.");
        return 1;
    }
    std::optional<SegmentTable> table = loadChosenTable(request.file, request.batch, request.set, ui);
    if (!table)
        return 1;

    ViewRequest viewRequest = makeViewRequest(*table, request.file);
    viewRequest.settings = request.settings;
    if (request.item && outOfRange(ui, "Item", *request.item, viewRequest.itemIndex.size(), "the set"))
        return 1;
    if (view->refusal) {
        if (const std::string why = view->refusal(viewRequest, request.item); !why.empty()) {
            ui.message(kTitle, why);
            return 1;
        }
    }
    out << print::joinLines(view->lines(viewRequest, request.item));
    return out.good() ? 0 : 1;
}

} // namespace viewer
