#pragma once
// Records of a JSON Lines source for X12 generation: one object per line, keys the map's
// field names, values strings. A line that is anything else is reported by its number and
// generates nothing.

#include "parser/json_text.h"
#include "parser/map_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace parser {

class JsonRecords {
public:
    // lineLayout: the keys to expect are those the line layouts write (the CSV header's
    // fields); otherwise every named field's.
    JsonRecords(std::string_view bytes, const std::vector<Field>& fields, bool lineLayout);

    enum class Read { Record, Bad, End };
    // The next line: its values as (field index, value) in key order, or why it is no
    // record (error(), with line()).
    Read next(std::vector<std::pair<std::size_t, std::string>>& values);

    // The number of the line last read, from 1.
    long line() const { return line_; }
    const std::string& error() const { return error_; }
    // Bytes consumed so far, for progress.
    std::size_t position() const { return pos_; }

private:
    bool matchKeys(std::vector<std::pair<std::size_t, std::string>>& values);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    long line_ = 0;
    std::string error_;
    // Each expected key (upper-cased, blanks removed at both ends) and the fields it fills,
    // in map order: a name two fields share is given twice.
    std::unordered_map<std::string, std::vector<std::size_t>> expected_;
    std::vector<std::string> keyOrder_; // the expected keys in map order, for messages
    std::size_t expectedCount_ = 0;      // how many members a whole object has
    std::vector<JsonMember> members_;
    std::unordered_map<std::string, std::size_t> seen_;
};

} // namespace parser
