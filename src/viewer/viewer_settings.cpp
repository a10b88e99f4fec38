/*
 * Parses the viewer's settings text into ViewerSettings. Each line is cleaned, section headers
 * switch the current section, and key lines are routed by section into the extension mask, the
 * three four-part field lists and the check table. readViewerSettings reads the file and hands the
 * text to parseViewerSettings, giving the defaults when the file cannot be read.
 */
#include "viewer/viewer_settings.h"
#include "app/file_read.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace viewer {

namespace {

// Lines are cut to 80 characters before trimming, so leading blanks count toward the limit. A
// blank line becomes empty, and upper-casing lets headers and keys match whatever their case in
// the file.
std::string clean(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > 80)
        line.resize(80);
    const auto b = line.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    line = line.substr(b, line.find_last_not_of(" \t") - b + 1);
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::toupper(c); });
    return line;
}

// A trailing comma adds no empty part, but inner ones do: "A,,B" gives "A", "", "B"; an empty
// string gives no parts.
std::vector<std::string> splitCommas(const std::string& s)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, ','))
        parts.push_back(part);
    return parts;
}

enum class Section { None, Viewer, Viewer837, Listing837, Screen837, Check837, CheckTable837, CheckTable };

Section sectionOf(const std::string& line)
{
    if (line == "[X12VIEWER]")
        return Section::Viewer;
    if (line == "[X12837VIEWER]")
        return Section::Viewer837;
    if (line == "[X12837LISTING]")
        return Section::Listing837;
    if (line == "[X12837SCREEN]")
        return Section::Screen837;
    if (line == "[X12837CHECK]")
        return Section::Check837;
    if (line == "[X12837CHECKTABLE]")
        return Section::CheckTable837;
    if (line == "[X12CHECKTABLE]")
        return Section::CheckTable;
    return Section::None;
}

// Part k goes to list k. Parts past the fourth are dropped and empty parts are skipped, so the
// lists need not stay aligned: "A,,C" adds A to list 0 and C to list 2.
void collect(std::vector<std::vector<std::string>>& lists, const std::string& value)
{
    const auto parts = splitCommas(value);
    for (std::size_t k = 0; k < parts.size() && k < lists.size(); ++k)
        if (!parts[k].empty())
            lists[k].push_back(parts[k]);
}

} // namespace

ViewerSettings parseViewerSettings(const std::string& text)
{
    ViewerSettings s;
    bool extensionSeen = false;
    Section section = Section::None;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = clean(raw);
        if (Section next = sectionOf(line); next != Section::None) {
            section = next;
            continue;
        }
        // COMMAND=0 closes the section, so later keys are ignored until the next header.
        if (line == "COMMAND=0") {
            section = Section::None;
            continue;
        }
        const auto eq = line.find('=');
        // The key keeps its '=', so a bare "FIELD" without one never matches.
        const std::string key = eq == std::string::npos ? line : line.substr(0, eq + 1);
        const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        switch (section) {
        case Section::Viewer:
            // Only the first SETEXTENSION= counts, even an empty one, which keeps the default
            // "*.*".
            if (key == "SETEXTENSION=" && !extensionSeen) {
                extensionSeen = true;
                if (!value.empty())
                    s.setExtension = value;
            }
            break;
        case Section::Viewer837:
            if (key == "FIELD=")
                collect(s.viewerFields, value);
            break;
        case Section::Listing837:
            if (key == "FIELD=")
                collect(s.listingFields, value);
            break;
        case Section::Screen837:
            if (key == "FIELD=" || key == "TITLE=")
                collect(s.screenFields, value);
            break;
        case Section::CheckTable:
            // An entry needs more than 3 characters, a name before '=' and a value after it, and
            // at most 100 are kept; "ABC=1" becomes ("ABC", "1").
            if (line.size() > 3 && eq != std::string::npos && eq > 0 && eq + 1 < line.size() &&
                s.checkTable.size() < 100)
                s.checkTable.emplace_back(line.substr(0, eq), value);
            break;
        // The [X12837CHECK] and [X12837CHECKTABLE] sections are recognised, but their lines are
        // not kept.
        default:
            break;
        }
    }
    return s;
}

ViewerSettings readViewerSettings(const std::string& path)
{
    std::optional<std::string> text = app::readFileBytes(path);
    // An unreadable file gives the default settings.
    if (!text)
        return {};
    return parseViewerSettings(*text);
}

// E.g. "*.TXT" gives "X12 files (*.TXT *.txt)", while a mask with no upper-case letters appears
// once.
std::string fileFilterForMask(const std::string& mask)
{
    std::string lower = mask;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == mask)
        return "X12 files (" + mask + ")";
    return "X12 files (" + mask + " " + lower + ")";
}

} // namespace viewer
