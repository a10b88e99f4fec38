/*
 * Applies the parser dialog's window-free rules as plain string functions: the chooser results
 * build the type (for example "X12" then "CSV" gives "X12,CSV"), chosen paths are checked for
 * blanks, and entry values are trimmed on the way in and padded on the way out.
 */
#include "parser/dialog_logic.h"

namespace parser {

namespace {

std::string padded(const std::string& s)
{
    std::string out = s;
    // Only ever lengthens: a 5-character value becomes 255 characters, while a 300-character one
    // stays 300.
    if (out.size() < static_cast<std::size_t>(kEntryWidth))
        out.resize(kEntryWidth, ' ');
    return out;
}

} // namespace

std::string afterSourceFormat(const std::string& type, const std::optional<std::string>& choice)
{
    return choice ? *choice : type;
}

// rfind at position 0 is a prefix test: "X12,CSV" matches, "CSV" does not.
bool asksOutputType(const std::string& type) { return type.rfind("X12", 0) == 0; }

std::string afterOutputType(const std::string& type, const std::optional<std::string>& choice)
{
    return choice ? type + "," + *choice : type;
}

std::string withX12Output(const std::string& type)
{
    // An empty type or one made only of blanks is returned unchanged.
    if (type.find_first_not_of(' ') == std::string::npos)
        return type;
    return type + ",X12";
}

CheckedPath blankCheck(const std::optional<std::string>& chosen)
{
    if (!chosen)
        return {};
    if (chosen->find(' ') != std::string::npos)
        return {std::string(), true};
    return {*chosen, false};
}

std::string entryText(const std::string& value)
{
    const std::size_t e = value.find_last_not_of(' ');
    // A value made only of blanks gives the empty string.
    return e == std::string::npos ? std::string() : value.substr(0, e + 1);
}

DialogValues returnedValues(const std::string& type, const std::string& source, const std::string& destination,
                            const std::string& options)
{
    return {type, padded(source), padded(destination), padded(options)};
}

DialogValues exitValues(const std::string& source, const std::string& destination, const std::string& options)
{
    return returnedValues(std::string(), source, destination, options);
}

} // namespace parser
