#pragma once
// The "View CSV File" dialog's logic: the current record and column, the header line and
// the labels, so the dialog only shows them and forwards its buttons.

#include "platform/ui.h"
#include "tools/csv_grid.h"

#include <optional>
#include <string>

namespace tools {

class CsvViewer {
public:
    explicit CsvViewer(const CsvGrid& grid);

    std::size_t record() const { return record_; }
    // 0 until the highlight of the list first moves.
    std::size_t column() const { return column_; }
    bool headerDisplay() const { return header_; }

    void previous();                // "<"
    void next();                    // ">"
    void goTo(long long number);    // "Go To Record", limited to 1..M
    void toggleHeader();            // "Header"
    void highlight(std::size_t j);  // the list's highlight moved to column j

    // The cells of the current record, one per column, top to bottom.
    const CsvRow& cells() const { return row_; }
    std::string headerLine() const;
    std::string currentRecordLabel() const { return "Current Record = " + std::to_string(record_); }
    std::string currentColumnLabel() const;
    std::string totalColumnsLabel() const { return "Total Columns = " + std::to_string(grid_.columns()); }
    std::string totalRecordsLabel() const { return "Total Records = " + std::to_string(grid_.rows()); }
    std::string cellReference() const;
    // What the window's status line says about the file; empty when nothing is unusual.
    std::string status() const;

private:
    void load();

    const CsvGrid& grid_;
    CsvRow header_row_;
    CsvRow row_;
    std::size_t record_ = 1;
    std::size_t column_ = 0;
    bool header_ = true;
};

// The tool as the menu starts it: with an empty or missing name it asks for a file
// ("Select a CSV file", every file, starting in `folder`); no answer or no such file ends
// it without a message. Returns the chosen path, or nothing.
std::optional<std::string> chooseCsvFile(platform::Ui& ui, const std::string& name, const std::string& folder);

} // namespace tools
