/*
 * Reads JSON Lines bytes line by line and turns each object into (field index, value) pairs. The
 * constructor maps each folded field name to the field slots it fills. next() cuts off a line,
 * rejects a byte-order mark or CR LF, and parses the line with readJsonObjectLine; matchKeys then
 * gives each member its key's next unused slot. The bytes are only viewed, so they must outlive
 * the reader.
 */
#include "parser/json_input.h"

#include "base/text.h"

#include <cstring>

namespace parser {

namespace {
// Map names and JSON keys are folded the same way, so a key " name" matches a field named "NAME ".
std::string keyOf(std::string_view name)
{
    return base::upperCase(base::trimBlanks(name));
}
} // namespace

JsonRecords::JsonRecords(std::string_view bytes, const std::vector<Field>& fields, bool lineLayout) : bytes_(bytes)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (f.name().empty() || base::isBlank(f.name()))
            continue;
        if (lineLayout && !(f.serviceLine == 0 || f.serviceLine == 1))
            continue;
        std::vector<std::size_t>& slots = expected_[keyOf(f.name())];
        if (slots.empty())
            keyOrder_.push_back(base::trimBlanks(f.name()));
        slots.push_back(i);
        ++expectedCount_;
    }
}

JsonRecords::Read JsonRecords::next(std::vector<std::pair<std::size_t, std::string>>& values)
{
    values.clear();
    error_.clear();
    while (pos_ < bytes_.size()) {
        const char* start = bytes_.data() + pos_;
        const std::size_t left = bytes_.size() - pos_;
        const void* hit = std::memchr(start, '\n', left);
        const std::size_t len = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - start) : left;
        std::string_view line(start, len);
        // pos_ and line_ move on before any check, so the call after a Bad line reads the next
        // line, and empty lines still count toward line numbers.
        pos_ += hit ? len + 1 : len;
        ++line_;
        // An empty line (the end of a file written with a blank line after it) holds no record.
        if (line.empty())
            continue;
        if (line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") {
            error_ = "the file begins with a byte-order mark; JSON Lines files have none";
            return Read::Bad;
        }
        if (line.back() == '\r') {
            error_ = "the line ends with a carriage return (CR LF); JSON Lines end with a line feed alone";
            return Read::Bad;
        }
        if (!readJsonObjectLine(line, members_, error_))
            return Read::Bad;
        return matchKeys(values) ? Read::Record : Read::Bad;
    }
    return Read::End;
}

bool JsonRecords::matchKeys(std::vector<std::pair<std::size_t, std::string>>& values)
{
    seen_.clear();
    for (JsonMember& m : members_) {
        const std::string key = keyOf(m.key);
        auto it = expected_.find(key);
        if (it == expected_.end()) {
            error_ = "the key \"" + m.key + "\" names no field of the map";
            return false;
        }
        std::size_t& count = seen_[key];
        // Each repeat of a key takes the next field of that name in map order: with NAME on fields
        // 3 and 7, the first "name" fills 3, the second fills 7, and a third is an error.
        if (count >= it->second.size()) {
            error_ = "the key \"" + m.key + "\" is given more often than the map has fields of that name";
            return false;
        }
        values.emplace_back(it->second[count++], std::move(m.value));
    }
    // No key was given twice over its fields, so as many members as expected means all are there.
    if (values.size() == expectedCount_)
        return true;
    // Fewer members than expected means some key fell short; walking the keys in map order names
    // the first such key.
    for (const std::string& name : keyOrder_) {
        const std::string key = keyOf(name);
        const auto it = seen_.find(key);
        const std::size_t have = it == seen_.end() ? 0 : it->second;
        if (have < expected_[key].size()) {
            error_ = "the key \"" + name + "\" is missing";
            return false;
        }
    }
    return true;
}

} // namespace parser
