/*
 * Helpers of the Mapping Tool's review: listing the map files of a folder, cutting a map text into
 * rows and turning one FIELD row into labelled lines. The functions share no state; the rows
 * reviewRows returns can be handed to explainRow one at a time.
 */
#include "mapping/mapping_tool.h"

#include <cctype>
#include <filesystem>

namespace mapping {

std::vector<std::string> mapFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // An empty folder means the current one; a failed open or step ends the listing with the names
    // found so far instead of throwing.
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        std::error_code fe;
        // Maps copied from Windows folders often end in ".CFG"; "*.cfg" never told them apart.
        std::string ext = p.extension().string();
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".cfg" && std::filesystem::is_regular_file(p, fe))
            names.push_back(p.filename().string());
    }
    return names;
}

std::vector<std::string> reviewRows(const std::string& text)
{
    // Rows end at CR, LF or CR LF, as the parser reads map lines: a map saved on Linux is
    // reviewed row by row like one saved on Windows.
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            rows.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        rows.push_back(text.substr(start));
    return rows;
}

std::string explainRow(const std::string& row)
{
    const auto b = row.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = row.find_last_not_of(" \t\r\n");
    const std::string trimmed = row.substr(b, e - b + 1);
    if (trimmed.size() < 5)
        return {};
    // The match ignores case, so "field" and "Field" rows qualify too.
    for (std::size_t i = 0; i < 5; ++i)
        if (std::toupper(static_cast<unsigned char>(trimmed[i])) != "FIELD"[i])
            return {};

    std::vector<std::string> pos;
    // The five letters and the one character after them are skipped: "FIELD=NAME,10,NM1" leaves
    // "NAME,10,NM1".
    const std::string rest = trimmed.size() > 6 ? trimmed.substr(6) : std::string();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = rest.find(',', start);
        pos.push_back(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Rows with fewer than 19 positions get empty ones, and positions past the 19th are dropped.
    pos.resize(19);

    // Labels as the tool has always shown them; "own line" values sit below their label.
    struct Label {
        const char* text;
        bool ownLine;
        const char* indent;
    };
    static const Label labels[19] = {
        {"Field Name ", true, "  "},         {"Width : ", false, ""},
        {"Segment Type : ", false, ""},      {"Qualifier : ", false, ""},
        {"Qulifier Position : ", false, ""}, {"Element Position : ", false, ""},
        {"Sub Element Position:", false, ""}, {"Conditional Field", true, "  "},
        {"Occurence:", false, ""},           {"Level:", false, ""},
        {"Service Line : ", false, ""},      {"Description", true, ""},
        {"Data Starting Position :", false, ""}, {"Length of Data:", false, ""},
        {"Function ", true, "  "},           {"Previous Segment :", false, ""},
        {"Segment Qualifier :", false, ""},  {"Qualifier Position :", false, ""},
        {"Toggle Off Field :", false, ""},
    };
    // Each value ends with LF and then CR, in that order.
    const std::string end = "\n\r";
    std::string out;
    for (std::size_t i = 0; i < 19; ++i) {
        // Positions 0, 1, 2 and 5 are written even when empty, the rest only when they hold text,
        // so "FIELD=NAME,10,NM1" yields name, width, segment type and an empty element position.
        const bool always = i == 0 || i == 1 || i == 2 || i == 5;
        if (!always && pos[i].empty())
            continue;
        out += labels[i].text;
        // A label with its own line puts the value on the next line after the indent: "Field Name
        // \n\r  NAME\n\r".
        if (labels[i].ownLine)
            out += end + labels[i].indent;
        out += pos[i] + end;
    }
    return out;
}

} // namespace mapping
