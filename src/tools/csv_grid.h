#pragma once
// The CSV viewer's grid: N columns (the commas of the first line plus one) by M rows (the
// carriage returns of the file plus one). The file is mapped once and indexed by its
// carriage returns; a row's cells are cut only when that row is looked at, so the
// parser's output of a large conversion opens at once.

#include "x12/mapped_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The cells of one row, cut by the grid's rule: a comma stores the text so far in the next
// column while there is one; the line's last field goes to the last column.
class CsvRow {
public:
    CsvRow() = default;
    CsvRow(std::string_view line, std::size_t columns);
    // Column j from 1; empty when no field reached it.
    std::string_view cell(std::size_t j) const;

private:
    std::vector<std::string> leading_; // columns 1.. stored by commas
    std::string last_;
    std::size_t columns_ = 0;
    bool hasLast_ = false;
};

class CsvGrid {
public:
    // False when the file cannot be read; error() says why.
    bool open(const std::string& path);
    // For tests and fuzzing: the grid of bytes held elsewhere (kept by the caller).
    void openBytes(std::string_view bytes);

    std::size_t columns() const { return columns_; }
    std::size_t rows() const { return lineEnds_.size() + 1; }
    CsvRow row(std::size_t r) const; // r from 1; the last row is always empty
    // Lines (before the last carriage return) with more fields than the first line; their
    // extra fields are not shown.
    std::size_t longLines() const { return longLines_; }
    bool hasCarriageReturn() const { return !lineEnds_.empty(); }
    const std::string& error() const { return error_; }

private:
    void index();

    x12::MappedFile file_;
    std::string_view bytes_;
    std::vector<std::uint64_t> lineEnds_; // offsets of the carriage returns
    std::size_t columns_ = 1;
    std::size_t longLines_ = 0;
    std::string error_;
};

// Letters of column j: A..Z, then AA (27), AZ (52), BA (53) and on, as spreadsheets name them.
std::string columnLetters(std::size_t j);

} // namespace tools
