/*
 * Private-profile reads and edits on a whole-file copy of the store. load turns the file into
 * Lines, remembering its line end and whether the last line had one; findSection and findKey then
 * locate lines, comparing names with an ASCII case fold. Each edit changes that vector and save
 * writes it back through a created OutputFile, which replaces the store only on commit. Deletes
 * repeat the search until nothing matches.
 */
#include "base/private_profile.h"
#include "base/file_io.h"
#include "base/output_file.h"
#include "base/text.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

namespace base {

namespace {

struct Lines {
    std::vector<std::string> lines;
    // Only the first line end decides: an LF without a CR before it switches the whole store to
    // LF.
    std::string eol = "\r\n"; // a new store gets the line ends of every text file we write
    bool finalEol = true;
};

Lines load(const std::string& path)
{
    Lines l;
    // A missing, unreadable or empty file gives an empty store with CR LF line ends.
    const std::string text = base::readFileBytes(path).value_or(std::string());
    if (text.empty())
        return l;
    const std::size_t firstLf = text.find('\n');
    if (firstLf != std::string::npos && (firstLf == 0 || text[firstLf - 1] != '\r'))
        l.eol.assign(1, '\n');
    std::size_t start = 0;
    // "a\nb\n" gives "a", "b" with finalEol kept; "a\nb" gives the same lines with finalEol false.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        l.lines.push_back(line);
        if (end == std::string::npos) {
            l.finalEol = false;
            break;
        }
        start = end + 1;
    }
    return l;
}

// Written beside the store and renamed over it, so a failed write never leaves half a store.
bool save(const std::string& path, const Lines& l)
{
    OutputFile out;
    if (!out.open(path, OutputFile::Mode::Create))
        return false;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        out.write(l.lines[i]);
        // Every line gets a line end except the last, which gets one only if the loaded file had
        // one.
        if (i + 1 < l.lines.size() || l.finalEol)
            out.write(l.eol);
    }
    return out.commit();
}

// Only ASCII letters fold; other bytes must match exactly.
bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The section name of a header line, or nothing for other lines.
std::optional<std::string> headerName(const std::string& line)
{
    // "  [ Main ] x" gives "Main": blanks inside the brackets are trimmed and anything after ']'
    // is ignored.
    const std::string t = trimBlanksAndTabs(line);
    if (t.size() < 2 || t.front() != '[')
        return std::nullopt;
    const std::size_t close = t.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return trimBlanksAndTabs(t.substr(1, close - 1));
}

std::optional<std::string> keyName(const std::string& line)
{
    const std::string t = trimBlanksAndTabs(line);
    // Lines starting with ';' are comments and lines without '=' are not keys.
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return trimBlanksAndTabs(t.substr(0, eq));
}

// [first, last) lines of the section's body; first == npos when there is no such section.
struct Range {
    std::size_t header = std::string::npos;
    std::size_t first = std::string::npos;
    std::size_t last = std::string::npos;
};

// Only the first section of the name is found; its body ends at the next header of any name, or at
// the end of the file.
Range findSection(const Lines& l, const std::string& section)
{
    Range r;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        auto h = headerName(l.lines[i]);
        if (!h)
            continue;
        if (r.header != std::string::npos) {
            r.last = i;
            return r;
        }
        if (sameName(*h, section)) {
            r.header = i;
            r.first = i + 1;
        }
    }
    if (r.header != std::string::npos)
        r.last = l.lines.size();
    return r;
}

std::size_t findKey(const Lines& l, const Range& r, const std::string& key)
{
    // No section means no key.
    if (r.header == std::string::npos)
        return std::string::npos;
    for (std::size_t i = r.first; i < r.last; ++i) {
        auto k = keyName(l.lines[i]);
        if (k && sameName(*k, key))
            return i;
    }
    return std::string::npos;
}

} // namespace

std::string readProfileString(const std::string& path, const std::string& section, const std::string& key)
{
    const Lines l = load(path);
    const std::size_t i = findKey(l, findSection(l, section), key);
    if (i == std::string::npos)
        return {};
    const std::string& line = l.lines[i];
    // The value is everything after the first '=', so "a=b=c" reads "b=c".
    return trimBlanksAndTabs(line.substr(line.find('=') + 1));
}

bool writeProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value)
{
    Lines l = load(path);
    const Range r = findSection(l, section);
    // Key and value are written as given, without trimming.
    const std::string line = key + "=" + value;
    if (r.header == std::string::npos) {
        // A new section goes at the end, and the file then ends with a line end.
        l.lines.push_back("[" + section + "]");
        l.lines.push_back(line);
        l.finalEol = true;
        return save(path, l);
    }
    const std::size_t i = findKey(l, r, key);
    if (i != std::string::npos) {
        l.lines[i] = line;
        return save(path, l);
    }
    // After the section's last key, so blank lines that separate sections stay between them.
    std::size_t at = r.first;
    for (std::size_t j = r.first; j < r.last; ++j)
        if (!trimBlanksAndTabs(l.lines[j]).empty())
            at = j + 1;
    l.lines.insert(l.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    // The inserted line became the file's last line, so it needs a line end of its own.
    if (at == l.lines.size() - 1)
        l.finalEol = true;
    return save(path, l);
}

bool deleteProfileKey(const std::string& path, const std::string& section, const std::string& key)
{
    // A hand-edited store may name a key twice; once deleted, the key must not read back.
    Lines l = load(path);
    bool found = false;
    // Each round searches afresh, because the erase shifts the lines below it.
    for (std::size_t i; (i = findKey(l, findSection(l, section), key)) != std::string::npos; found = true)
        l.lines.erase(l.lines.begin() + static_cast<std::ptrdiff_t>(i));
    // When nothing matched, the file is not rewritten and the call succeeds.
    return found ? save(path, l) : true;
}

bool deleteProfileSection(const std::string& path, const std::string& section)
{
    // Every section of the name goes: a later one would otherwise take the deleted one's place.
    Lines l = load(path);
    bool found = false;
    // Removes the header through the line before the next header.
    for (Range r; (r = findSection(l, section)).header != std::string::npos; found = true)
        l.lines.erase(l.lines.begin() + static_cast<std::ptrdiff_t>(r.header),
                      l.lines.begin() + static_cast<std::ptrdiff_t>(r.last));
    return found ? save(path, l) : true;
}

} // namespace base
