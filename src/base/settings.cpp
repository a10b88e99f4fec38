/*
 * Settings readers over the file picked by settingsFilePath, read again on every call. The section
 * readers take settingsLines, where lines are cut to 80 characters, trimmed, upper-cased and
 * padded. forEachSectionLine hands them each line between a header and whatever ends that section.
 * userDefinedFields instead reads the raw bytes so its values keep their case and length.
 */
#include "base/settings.h"

#include "base/file_io.h"
#include "base/line_reader.h"
#include "base/text.h"

#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace base {

namespace {

constexpr std::size_t kLineWidth = 80;
// The check table stops after this many pairs.
constexpr std::size_t kMaxCheckPairs = 100;

// The headers the viewer's readers know: each ends the sections of the others.
constexpr std::array<std::string_view, 7> kViewerHeaders = {
    "[X12VIEWER]",     "[X12837VIEWER]", "[X12837LISTING]",    "[X12837SCREEN]",
    "[X12CHECKTABLE]", "[X12837CHECK]",  "[X12837CHECKTABLE]",
};

bool fileExists(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

bool isViewerHeader(std::string_view line)
{
    for (std::string_view h : kViewerHeaders)
        if (prefixTest(line, h))
            return true;
    return false;
}

// Calls f(line) for every line inside the section; f returns false to stop reading.
// "COMMAND=0" closes the section; with otherHeadersEnd, so does any header the viewer knows.
template <typename F>
void forEachSectionLine(const std::vector<std::string>& lines, std::string_view header, bool otherHeadersEnd, F&& f)
{
    // Every header occurrence reopens the section, so repeated sections are read one after another
    // in file order.
    bool inside = false;
    for (const std::string& line : lines) {
        if (prefixTest(line, header)) {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        // The terminating line itself is not passed to f.
        if (prefixTest(line, "COMMAND=0") || (otherHeadersEnd && isViewerHeader(line))) {
            inside = false;
            continue;
        }
        if (!f(line))
            return;
    }
}

// At most four parts, the fourth keeping any further commas: "a, b,c,d,e" gives "a", "b", "c",
// "d,e". An empty value gives one empty part.
std::vector<std::string> splitParts(std::string_view value)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (parts.size() < 4) {
        std::size_t comma = value.find(',', from);
        if (comma == std::string_view::npos || parts.size() == 3) {
            parts.push_back(trimBlanks(value.substr(from)));
            break;
        }
        parts.push_back(trimBlanks(value.substr(from, comma - from)));
        from = comma + 1;
    }
    return parts;
}

} // namespace

std::string settingsFilePath(const std::string& folder)
{
    struct stat st {};
    // A folder that is itself a regular file is used as the settings file.
    if (!folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return folder;
    const std::string base = folder.empty() ? std::string() : folder + "/";
    // The lower-case name wins when both exist.
    if (!fileExists(base + "qz.ini") && fileExists(base + "QZ.INI"))
        return base + "QZ.INI";
    return base + "qz.ini";
}

std::vector<std::string> settingsLines(const std::string& folder)
{
    // Read errors are not looked at; a missing file gives no lines, and so every default.
    std::vector<std::string> lines = base::readLines(settingsFilePath(folder), kLineWidth).lines;
    for (std::string& l : lines) {
        l = upperCase(trimBlanks(l));
        // Short lines are padded to 5 characters.
        if (l.size() < 5)
            l.resize(5, ' ');
    }
    return lines;
}

std::string viewerFileExtension(const std::string& folder)
{
    std::string value = "*.*";
    forEachSectionLine(settingsLines(folder), "[X12VIEWER]", true, [&](const std::string& line) {
        if (!prefixTest(line, "SETEXTENSION="))
            return true;
        // 13 is the length of "SETEXTENSION="; the first such line wins, and its value is
        // upper-case like the line.
        value = trimBlanks(std::string_view(line).substr(13));
        return false;
    });
    return value;
}

std::vector<FieldSetting> fieldSettings(const std::string& section, const std::string& folder)
{
    // The section is given with its brackets, in any case.
    const std::string header = upperCase(section);
    const bool titles = header == "[X12837SCREEN]";
    std::vector<FieldSetting> out;
    forEachSectionLine(settingsLines(folder), header, true, [&](const std::string& line) {
        // The first of the two keys that matches fills the setting, so a line gives at most one.
        for (std::string_view key : {std::string_view("FIELD="), std::string_view("TITLE=")}) {
            if (key == "TITLE=" && !titles)
                continue;
            if (prefixTest(line, key)) {
                out.push_back({std::string(key), splitParts(std::string_view(line).substr(key.size()))});
                break;
            }
        }
        return true;
    });
    return out;
}

std::vector<std::pair<std::string, std::string>> checkTable(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    forEachSectionLine(settingsLines(folder), "[X12CHECKTABLE]", false, [&](const std::string& padded) {
        // The lines are trimmed again so the 5-character padding is dropped.
        const std::string line = trimBlanks(padded); // the padding is not part of a value
        const std::size_t eq = line.find('=');
        // Lines of 3 characters or fewer are skipped.
        if (line.size() <= 3 || eq == std::string::npos)
            return true;
        std::string name = line.substr(0, eq);
        std::string value;
        // Every '=' after the first is dropped: "A=B=C" gives name "A", value "BC".
        for (char c : line.substr(eq + 1))
            if (c != '=')
                value.push_back(c);
        if (name.empty() || value.empty())
            return true;
        pairs.emplace_back(std::move(name), std::move(value));
        // Returning false once 100 pairs are held stops the reading.
        return pairs.size() < kMaxCheckPairs;
    });
    return pairs;
}

std::vector<UserDefinedField> userDefinedFields(const std::string& folder)
{
    // This reader takes the file whole: its lines are not cut at 80 characters and its
    // values keep their case.
    const std::optional<std::string> file = readFileBytes(settingsFilePath(folder));
    if (!file)
        return {};
    const std::string& text = *file;
    std::vector<UserDefinedField> out;
    bool inside = false;
    std::size_t pos = 0;
    // Going up to size itself also reads a last line that has no line end. The empty text between
    // CR and LF gives an empty line that matches no key.
    while (pos <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimBlanks(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        // The key is the text up to and including the first '='; a line without '=' is all key and
        // has an empty value.
        const std::string key = upperCase(line.substr(0, line.find('=') == std::string::npos ? line.size()
                                                                                           : line.find('=') + 1));
        // Once the header is seen, every later line of the file is read as part of the group list.
        if (prefixTest(upperCase(line), "[X12UDF]")) {
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        const std::string value = trimBlanks(std::string_view(line).substr(key.size()));
        // UDF= starts a group, and the other keys fill the latest one; keys met before any UDF=
        // are skipped.
        if (key == "UDF=")
            out.push_back({value, {}, {}, {}, {}});
        else if (out.empty())
            continue;
        else if (key == "SEGMENT=")
            out.back().segment = value;
        else if (key == "QUALIFIER=")
            out.back().qualifier = value;
        else if (key == "LOOP=")
            out.back().loop = value;
        else if (key == "RETURN=")
            out.back().returns = value;
    }
    return out;
}

} // namespace base
