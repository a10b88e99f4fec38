#pragma once
// JSON strings as the converter writes and reads them. Values are bytes: valid UTF-8 goes
// out as it is, any other byte as the \u escape of its Windows-1252 character, and reading
// turns such an escape back into that byte, so a value comes back exactly as it went out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parser {

// The most bytes one value byte can take when escaped ("\u20ac" for 0x80).
inline constexpr std::size_t kJsonEscapeWidth = 6;

// Writes the escaped text of value (without quotes) at to, which has room for
// kJsonEscapeWidth bytes per value byte; returns the end of what was written.
char* writeJsonEscaped(char* to, std::string_view value);

// value as a quoted JSON string, appended to out.
void appendJsonString(std::string& out, std::string_view value);

struct JsonMember {
    std::string key;
    std::string value;
};

// Reads one line holding a JSON object whose values are all strings. False with a message
// (saying what and where, without the line number) when the line is anything else.
bool readJsonObjectLine(std::string_view line, std::vector<JsonMember>& members, std::string& error);

} // namespace parser
