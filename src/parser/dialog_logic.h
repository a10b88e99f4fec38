#pragma once
// The rules of the parser dialog that do not depend on any window: how the type choice
// builds the conversion type, the blank check on chosen paths, and the texts returned.

#include "parser/driver.h"

#include <optional>
#include <string>

namespace parser {

inline constexpr const char* kParserDialogTitle = "X12 Dazedi Zavora";
inline constexpr const char* kSourceFormatTitle = "Source Format";
inline constexpr const char* kOutputTypeTitle = "Parser Output Type";
inline constexpr const char* kBlankPathWarning =
    "WARNING : Folder contains a SPACE in it's name. Your selection cannot be used";
inline constexpr int kEntryWidth = 255;

// After the source format chooser: its caption ("X12", "CSV", "XML"), or the type
// unchanged when it was closed without a choice.
std::string afterSourceFormat(const std::string& type, const std::optional<std::string>& choice);

// Whether the output type chooser follows: the type begins with "X12".
bool asksOutputType(const std::string& type);

// After the output type chooser (only asked when asksOutputType): "," + caption appended,
// or the type unchanged when it was closed without a choice.
std::string afterOutputType(const std::string& type, const std::optional<std::string>& choice);

// For types that do not begin with "X12": ",X12" appended without asking. An empty type
// stays empty, since there is no source format to convert from.
std::string withX12Output(const std::string& type);

// The result of a "Folder" or "File" chooser as it goes into the entry field: a cancelled
// chooser or a path with a blank gives the empty field; `refused` tells when the warning
// is due.
struct CheckedPath {
    std::string field;
    bool refused = false;
};
CheckedPath blankCheck(const std::optional<std::string>& chosen);

// What goes into an entry field: the value without the blanks it was padded with.
std::string entryText(const std::string& value);

// The four texts the dialog returns: source, destination and options padded with blanks
// to the width of their fields (longer values are kept whole).
DialogValues returnedValues(const std::string& type, const std::string& source, const std::string& destination,
                            const std::string& options);

// "Exit": the conversion type emptied, the rest as it stands.
DialogValues exitValues(const std::string& source, const std::string& destination, const std::string& options);

} // namespace parser
