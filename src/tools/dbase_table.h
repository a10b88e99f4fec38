#pragma once
// dBase (DBF) tables of character columns, read and written through shapelib. A table is
// always written whole under a temporary name beside its target and renamed into place, so
// a failed write never leaves a half-written table. Before shapelib is let near a file, its
// header is checked against the file's size, so a file that is cut short or is no table at
// all gives a message instead of a read past its end.

#include <string>
#include <vector>

namespace tools {

struct DbaseColumn {
    std::string name; // at most 10 characters, as dBase allows
    int width = 0;    // 1 to 255 for a character column
};

using DbaseRecord = std::vector<std::string>;

struct DbaseTable {
    std::vector<DbaseColumn> columns;
    std::vector<DbaseRecord> records; // one value per column, blanks trimmed
    // Records flagged deleted in the file, by index; a table written back keeps them so.
    std::vector<bool> deleted;

    bool isDeleted(std::size_t record) const { return record < deleted.size() && deleted[record]; }

    // The column's index, or -1; names compare without regard to case.
    int columnIndex(const std::string& name) const;
};

struct DbaseReading {
    DbaseTable table;
    std::string error; // empty when the table was read
};

DbaseReading readDbaseTable(const std::string& path);

// Replaces the file at path with a table of these columns and records. Each value is cut
// to its column's width (never in the middle of a UTF-8 character); missing values are
// empty; the records `deleted` flags are flagged deleted in the file. Returns the empty
// text, or what went wrong.
std::string writeDbaseTable(const std::string& path, const std::vector<DbaseColumn>& columns,
                            const std::vector<DbaseRecord>& records, const std::vector<bool>& deleted = {});

// The longest start of text that fits in width bytes without splitting a UTF-8 character.
std::string cutToWidth(const std::string& text, std::size_t width);

} // namespace tools
