/*
 * Turns a field's value into what a value script file says it should be. A script file is read and
 * parsed on first use and cached by path, failures included, and apply runs its directives over
 * the value in order.
 */
#include "parser/value_functions.h"
#include "base/file_io.h"

#include "base/text.h"


namespace parser {

namespace {

std::string trimLineEnds(std::string_view s)
{
    // Only spaces and tabs count as blank here; a line of nothing else comes back empty.
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

bool startsNoCase(std::string_view line, std::string_view word)
{
    // Only the line's prefix is upper-cased, so word must already be upper case to match.
    return line.size() >= word.size() && base::upperCase(line.substr(0, word.size())) == word;
}

} // namespace

const ValueFunctions::Script* ValueFunctions::script(const std::string& path)
{
    auto it = cache_.find(path);
    if (it != cache_.end())
        return it->second ? &*it->second : nullptr;
    std::optional<Script> s;
    if (auto text = base::readFileBytes(path)) {
        s.emplace();
        for (const std::string& raw : base::splitLines(*text)) {
            const std::string line = trimLineEnds(raw);
            if (base::upperCase(line) == "RETURNSEGMENT") {
                s->directives.push_back({Directive::ReturnSegment, {}});
            } else if (startsNoCase(line, "CSVTABLE") && line.size() > 9) {
                Directive d{Directive::Table, {}};
                if (auto table = base::readFileBytes(trimLineEnds(line.substr(9)))) {
                    for (const std::string& row : base::splitLines(*table)) {
                        // Rows without a comma are dropped; the key is the text before the first
                        // comma and the replacement is the rest with every comma removed, so
                        // "A,B,C" gives key "A" and replacement "BC".
                        std::size_t comma = row.find(',');
                        if (comma == std::string::npos)
                            continue;
                        std::string rest;
                        for (char c : row.substr(comma + 1))
                            if (c != ',')
                                rest.push_back(c);
                        d.table.emplace_back(row.substr(0, comma), std::move(rest));
                    }
                }
                s->directives.push_back(std::move(d));
            }
            // CALLDLL and anything else: accepted, no effect.
        }
    }
    auto [pos, _] = cache_.emplace(path, std::move(s));
    return pos->second ? &*pos->second : nullptr;
}

std::string ValueFunctions::apply(const std::string& function, std::string value, std::string_view segment)
{
    if (function.empty() || base::isBlank(value) || startsNoCase(function, "USERDEF.DLL"))
        return value;
    const Script* s = script(function);
    if (!s)
        return value;
    // result starts empty and each directive can overwrite it, so the last one that sets it wins;
    // if none does, the empty text is returned, not the value.
    std::string result;
    for (const Directive& d : s->directives) {
        if (d.kind == Directive::ReturnSegment) {
            result.assign(segment);
        } else {
            for (const auto& [key, replacement] : d.table) {
                if (base::prefixTest(value, key)) {
                    result = replacement;
                    break;
                }
            }
        }
    }
    return result;
}

} // namespace parser
