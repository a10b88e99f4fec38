/*
 * Parses a map's text into a MapFile. Each line is trimmed and matched, ignoring case, against a
 * fixed set of upper-case keys, and the text after the key goes into the matching member. FIELD=
 * lines are split into up to 19 positions, and SEGMENT= and SCREEN= lines into up to 30 items.
 * Lines past those limits, and service line numbers out of range, add a warning for the parse log
 * instead of failing. envelopeValue reads the untouched text instead.
 */
#include "parser/map_file.h"

#include <algorithm>
#include "base/file_io.h"

#include "base/text.h"


namespace parser {

// Turns the text positions into the numbers and flags the engine reads. parseField calls it after
// filling pos, and a later change to pos is not seen until it is called again.
void Field::derive()
{
    qualifierPosition = base::leadingNumber(pos[kQualifierPosition]);
    elementPosition = base::leadingNumber(pos[kElementPosition]);
    subelementPosition = base::leadingNumber(pos[kSubelementPosition]);
    occurrence = base::leadingNumber(pos[kOccurrence]);
    level = base::leadingNumber(pos[kLevel]);
    serviceLine = base::leadingNumber(pos[kServiceLine]);
    // Only tests that the position is not empty, so a position that reads as 0 still counts as
    // given; parseMap warns about that case.
    hasServiceLine = !pos[kServiceLine].empty();
    previousQualifierPosition = base::leadingNumber(pos[kPreviousQualifierPosition]);
    hasQualifier = !base::isBlank(pos[kQualifier]);
    hasFunction = !pos[kFunction].empty();
    hasPreviousSegment = !pos[kPreviousSegment].empty();
    qualifierCodes = hasQualifier ? base::splitAt(pos[kQualifier], ':') : std::vector<std::string>{};
    condition = base::removeBlanks(pos[kConditionField]);
}

std::size_t fieldPositionCount(std::string_view value)
{
    return static_cast<std::size_t>(std::count(value.begin(), value.end(), ',')) + 1;
}

Field parseField(std::string_view value)
{
    Field f;
    std::vector<std::string> items = base::splitAt(value, ',');
    // Positions past the 19th are dropped here, and positions the line leaves out stay empty
    // strings.
    f.positionsPresent = std::min(items.size(), kFieldPositions);
    for (std::size_t i = 0; i < f.positionsPresent; ++i)
        f.pos[i] = std::move(items[i]);
    f.derive();
    return f;
}

namespace {

KeyList parseKeyList(std::string_view value)
{
    KeyList k;
    k.items = base::splitAt(base::upperCase(value), ',');
    // Empty items at the end are dropped, so a list of only empties is not present(); empty items
    // between others stay as placeholders.
    while (!k.items.empty() && k.items.back().empty())
        k.items.pop_back();
    return k;
}

// Only the line's letters are folded, so key must be upper case; "field=" and "Field=" both match
// "FIELD=".
bool startsWithKey(std::string_view line, std::string_view key)
{
    if (line.size() < key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != key[i])
            return false;
    }
    return true;
}

// Leading blanks, tabs, CR and LF go, but at the end only spaces, so a trailing tab stays part of
// the last value.
std::string trimLine(std::string_view s)
{
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n'))
        ++b;
    std::size_t e = s.size();
    while (e > b && s[e - 1] == ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

} // namespace

MapFile parseMap(std::string_view text)
{
    MapFile m;
    m.fileSize = text.size();
    m.text = std::string(text);
    std::string cleaned;
    cleaned.reserve(text.size());
    // Vertical tabs are dropped before splitting; m.text keeps them for envelopeValue.
    for (char c : text)
        if (c != '\v')
            cleaned.push_back(c);

    // Maps are cut at CR, at LF or at CR LF alike: a map saved by a Linux editor is as
    // valid as one saved on Windows.
    std::vector<std::string> lines = base::splitLines(cleaned);
    m.lineCount = lines.size();
    m.rawLines.reserve(lines.size());
    std::size_t number = 0;
    for (const std::string& raw : lines) {
        ++number;
        std::string line = trimLine(raw);
        m.rawLines.push_back(line);
        // after(n) skips n bytes, and each call passes the exact length of its key, such as 19 for
        // "X12TRANSACTIONTYPE=".
        auto after = [&](std::size_t n) { return std::string_view(line).substr(n); };
        if (startsWithKey(line, "X12TRANSACTIONTYPE=")) {
            m.transactionType = base::upperCase(after(19));
        } else if (startsWithKey(line, "VERSION=")) {
            m.version = base::upperCase(after(8));
        } else if (startsWithKey(line, "KEYFIELD=")) {
            m.keyField = parseKeyList(after(9));
        } else if (startsWithKey(line, "KEYHEADERFIELD=")) {
            m.keyHeader = parseKeyList(after(15));
        } else if (startsWithKey(line, "KEYLINEFIELD=")) {
            m.keyLine = parseKeyList(after(13));
        } else if (startsWithKey(line, "KEYTRAILERFIELD=")) {
            m.keyTrailer = parseKeyList(after(16));
        } else if (startsWithKey(line, "KEYDOCFIELD=")) {
            m.keyDoc = parseKeyList(after(12));
        } else if (startsWithKey(line, "FIELD=")) {
            m.fields.push_back(parseField(after(6)));
            if (fieldPositionCount(after(6)) > kFieldPositions)
                m.warnings.push_back("Map line " + std::to_string(number) +
                                     " has more than 19 FIELD= positions; the rest is ignored.");
            Field& f = m.fields.back();
            if (f.hasServiceLine && f.serviceLine == 0)
                m.warnings.push_back("Map line " + std::to_string(number) +
                                     " has a service line number that is not a number from 1 up; the field is never filled.");
            if (f.serviceLine > kMaxServiceLine) {
                m.warnings.push_back("Map line " + std::to_string(number) + " names service line " +
                                     std::to_string(f.serviceLine) + "; the field is never filled.");
                // A number over kMaxServiceLine is put in the same state as an unreadable one,
                // given but 0: 12000 is stored as 0 and the field is never filled.
                f.hasServiceLine = true;
                f.serviceLine = 0;
            }
        } else if (startsWithKey(line, "SEGMENT=")) {
            std::vector<std::string> items = base::splitAt(after(8), ',');
            if (items.size() > kSegmentItems)
                m.warnings.push_back("Map line " + std::to_string(number) +
                                     " has more than 30 SEGMENT= items; the rest is ignored.");
            // Items past the 30th are not copied, and a pattern with fewer items keeps the rest as
            // empty strings.
            SegmentPattern p;
            for (std::size_t i = 0; i < items.size() && i < kSegmentItems; ++i)
                p[i] = std::move(items[i]);
            m.segments.push_back(std::move(p));
        } else if (startsWithKey(line, "SCREEN=")) {
            std::vector<std::string> items = base::splitAt(after(7), ',');
            if (items.size() > kSegmentItems) {
                m.warnings.push_back("Map line " + std::to_string(number) +
                                     " has more than 30 SCREEN= items; the rest is ignored.");
                // Unlike SEGMENT=, SCREEN= keeps a vector of only the items given, cut to 30.
                items.resize(kSegmentItems);
            }
            m.screens.push_back(std::move(items));
        }
    }
    return m;
}

std::optional<MapFile> loadMap(const std::string& path)
{
    std::optional<std::string> text = base::readFileBytes(path);
    if (!text)
        return std::nullopt;
    MapFile m = parseMap(*text);
    m.path = path;
    return m;
}

// Unlike parseMap, the key must match exactly, in case too, at the very start of a line with no
// trimming. Lines split at each CR and each LF, so CR LF leaves an empty line between that matches
// no non-empty key.
std::string envelopeValue(std::string_view mapText, std::string_view key)
{
    std::size_t start = 0;
    // The <= test lets a text that ends in a line break check one last empty line; the npos break
    // ends the loop.
    while (start <= mapText.size()) {
        std::size_t end = mapText.find_first_of("\r\n", start);
        std::string_view line =
            mapText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.substr(0, key.size()) == key)
            return std::string(line.substr(key.size()));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return {};
}

} // namespace parser
