/*
 * Keeps the viewer's place in a CsvGrid that it only reads. Each move changes the record number
 * and cuts just that one row from the grid. Row 1 is cut once, at construction, and reused for the
 * header line and for record 1.
 */
#include "tools/csv_viewer.h"

#include <algorithm>
#include <filesystem>

namespace tools {

CsvViewer::CsvViewer(const CsvGrid& grid) : grid_(grid), header_row_(grid.row(1)) { load(); }

void CsvViewer::load() { row_ = record_ == 1 ? header_row_ : grid_.row(record_); }

void CsvViewer::previous()
{
    if (record_ > 1) {
        --record_;
        load();
    }
}

void CsvViewer::next()
{
    if (record_ < grid_.rows()) {
        ++record_;
        load();
    }
}

void CsvViewer::goTo(long long number)
{
    const long long rows = static_cast<long long>(grid_.rows());
    // Out-of-range numbers land on the nearest end: with 40 rows, 0 gives record 1 and 1000 gives
    // record 40.
    record_ = static_cast<std::size_t>(std::clamp<long long>(number, 1, rows));
    load();
}

void CsvViewer::toggleHeader() { header_ = !header_; }

// A column past the last one is pulled back to it; 0 still means no column is highlighted.
void CsvViewer::highlight(std::size_t j) { column_ = std::min(j, grid_.columns()); }

std::string CsvViewer::headerLine() const
{
    if (!header_)
        return "Header Display Off";
    return std::string(header_row_.cell(column_));
}

std::string CsvViewer::currentColumnLabel() const
{
    return "Current Column = " + (column_ == 0 ? std::string() : std::to_string(column_));
}

std::string CsvViewer::cellReference() const
{
    if (column_ == 0)
        return "Column/Row";
    return "Column=" + columnLetters(column_) + " Row=" + std::to_string(record_);
}

std::string CsvViewer::status() const
{
    // A file without a carriage return is reported before any count of long lines.
    if (!grid_.hasCarriageReturn())
        return "This file has no carriage return: no record of it is shown.";
    if (grid_.longLines() > 0)
        return std::to_string(grid_.longLines()) + (grid_.longLines() == 1 ? " line has" : " lines have") +
               " more fields than the first line; their extra fields are not shown.";
    return {};
}

std::optional<std::string> chooseCsvFile(platform::Ui& ui, const std::string& name, const std::string& folder)
{
    std::error_code ec;
    if (!name.empty() && std::filesystem::exists(name, ec))
        return name;
    const auto chosen = ui.openFile("Select a CSV file", folder, "*.*");
    if (!chosen || chosen->empty() || !std::filesystem::exists(*chosen, ec))
        return std::nullopt;
    return chosen;
}

} // namespace tools
