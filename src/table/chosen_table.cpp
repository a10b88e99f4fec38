/*
 * Loads an X12 file into a SegmentTable and narrows it to the batch and set a command-line request
 * names. Each refusal is told through ui under the "x12parser" title. The steps run in order: the
 * file must exist, its ISA must be readable, it is loaded, then cut to the batch, and then to the
 * set, which is counted within that batch.
 */
#include "table/chosen_table.h"

#include "platform/ui.h"

#include <filesystem>

namespace viewer {

namespace {

constexpr const char* kTitle = "x12parser";

} // namespace

bool outOfRange(platform::Ui& ui, const char* what, std::size_t k, std::size_t count, const std::string& where)
{
    // k counts from 1, so 0 and anything above count are refused. Asking for set 4 of a file with
    // 3 ST rows tells "Set 4 does not exist: f.x12 holds 3." and returns true.
    if (k >= 1 && k <= count)
        return false;
    ui.message(kTitle, std::string(what) + " " + std::to_string(k) + " does not exist: " + where + " holds " +
                           std::to_string(count) + ".");
    return true;
}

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
    // An unloadable or empty file gives nothing, with no message from here; loadFile is handed ui
    // for its own.
    if (!loaded.found || loaded.table.empty())
        return std::nullopt;

    SegmentTable table = std::move(loaded.table);
    if (batch) {
        if (outOfRange(ui, "Batch", *batch, countRows(table, "ISA"), file))
            return std::nullopt;
        table = extractBatch(*batch, table);
    }
    if (set) {
        // After a batch has been extracted, sets are counted within it, so the message names
        // "batch 2" instead of the file.
        const std::string where = batch ? "batch " + std::to_string(*batch) : file;
        if (outOfRange(ui, "Set", *set, countRows(table, "ST"), where))
            return std::nullopt;
        table = extractSet(*set, table);
    } else if (!batch && countRows(table, "ISA") == 1 && countRows(table, "ST") > 1) {
        table = mergeSets(table);
    }

    return table;
}

} // namespace viewer
