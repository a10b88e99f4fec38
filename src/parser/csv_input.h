#pragma once
// Records of a CSV source for X12 generation: one record per line, columns cut at commas,
// no quoting. Column k belongs to the k-th FIELD= row of the map.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parser {

class CsvRecords {
public:
    // maxColumns bounds how many columns are kept per record; the rest are dropped.
    CsvRecords(std::string_view bytes, std::size_t maxColumns);

    // The next record's column values; false when no record is left. A line feed inside a
    // carriage-return line reads as a blank; blank lines are no records.
    bool next(std::vector<std::string>& columns);

    // Bytes consumed so far, for progress.
    std::size_t position() const { return pos_; }
    // The file holds no carriage return at all, so its lines end at line feeds.
    bool lineFeedLines() const { return terminator_ == '\n'; }
    // The last record had no line end after it.
    bool lastRecordUnterminated() const { return unterminated_; }

private:
    std::string_view bytes_;
    std::size_t maxColumns_;
    char terminator_;
    std::size_t pos_ = 0;
    bool unterminated_ = false;
};

// How many records the bytes hold, counted by the same rules as CsvRecords::next.
long countCsvRecords(std::string_view bytes);

} // namespace parser
