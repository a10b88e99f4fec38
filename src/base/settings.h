#pragma once
// The optional settings file "qz.ini" in the current folder. Every request reads the file
// again, so an edit takes effect at the next request. A missing file gives the defaults.

#include <string>
#include <utility>
#include <vector>

namespace base {

// The settings file of a folder ("" = the current folder): "qz.ini", or "QZ.INI" when only
// that exists; the plain name when neither does. Every reader below takes such a folder, or
// the path of a settings file itself (a script may name another one).
std::string settingsFilePath(const std::string& folder = "");

// The file as the section readers see it: lines of at most 80 characters, blanks removed
// at both ends, upper-cased, padded with blanks to 5 characters.
std::vector<std::string> settingsLines(const std::string& folder = "");

// [X12VIEWER] SETEXTENSION=: the file pattern of the viewer's "Select X12 File" dialog.
std::string viewerFileExtension(const std::string& folder = "");

// A FIELD= (or TITLE=) line of [X12837VIEWER], [X12837LISTING] or [X12837SCREEN].
struct FieldSetting {
    std::string key;                // "FIELD=" or "TITLE="
    std::vector<std::string> parts; // at most four comma-separated parts
};
// Every FIELD= line of the section, in file order; [X12837SCREEN] also gives its TITLE= lines.
std::vector<FieldSetting> fieldSettings(const std::string& section, const std::string& folder = "");

// [X12CHECKTABLE] name=value pairs, at most 100.
std::vector<std::pair<std::string, std::string>> checkTable(const std::string& folder = "");

// One [X12UDF] group; values keep their case.
struct UserDefinedField {
    std::string name, segment, qualifier, loop, returns;
};
std::vector<UserDefinedField> userDefinedFields(const std::string& folder = "");

} // namespace base
