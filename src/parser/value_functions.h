#pragma once
// Value scripts named in a field's function position: translation tables and the whole
// segment in place of an element. Each script is read once per run.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parser {

class ValueFunctions {
public:
    // The value after the field's function; unchanged when the function names no script.
    std::string apply(const std::string& function, std::string value, std::string_view segment);

private:
    struct Directive {
        enum Kind { Table, ReturnSegment } kind;
        std::vector<std::pair<std::string, std::string>> table;
    };
    struct Script {
        std::vector<Directive> directives;
    };
    const Script* script(const std::string& path);

    std::map<std::string, std::optional<Script>> cache_;
};

} // namespace parser
