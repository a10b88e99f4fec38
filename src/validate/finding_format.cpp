/*
 * Renders one validation finding as a text line, a CSV row or a one-line JSON object, and builds
 * the run's closing summary sentence. formatFinding is the entry point: it asks codeField for the
 * acknowledgement segment and elementReference for the element label, then lays out the finding's
 * fields in one fixed order shared by findingHeader, the CSV cells and the JSON keys. Small
 * helpers pad numbers, quote CSV cells, fill empty text columns with a dash and make file bytes
 * valid UTF-8 before they go into JSON.
 */
#include "validate/finding_format.h"

#include <nlohmann/json.hpp>

namespace validate {

namespace {

// Pads to two digits, so 7 gives "07" and 12 gives "12"; used for segment element and component
// positions.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string csvField(const std::string& v)
{
    // Quotes only when needed: a value with a comma, a double quote, CR or LF is wrapped in quotes
    // with each inner quote doubled, so a"b becomes "a""b"; anything else passes through
    // unchanged.
    if (v.find_first_of(",\"\r\n") == std::string::npos)
        return v;
    std::string out = "\"";
    for (const char c : v) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// Keeps the space-separated text line at a fixed number of columns when a field is empty.
std::string orDash(const std::string& v) { return v.empty() ? "-" : v; }

std::string levelName(Level l)
{
    switch (l) {
    case Level::Interchange: return "interchange";
    case Level::Group: return "group";
    case Level::Set: return "set";
    case Level::Segment: return "segment";
    case Level::Element: return "element";
    case Level::Note: return "note";
    }
    // Reached only for a value outside the enumerators; it gives an empty level name.
    return {};
}

// JSON strings must be UTF-8; file bytes that are not are read as Windows-1252 would show
// them closely enough for a message: each such byte as U+00XX.
std::string utf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Length of the sequence from the lead byte's high bits: 110xxxxx gives 2, 1110xxxx gives
        // 3, 11110xxx gives 4; a stray continuation byte or 0xF8 and above gives 0 and is treated
        // as a single bad byte.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k)
            ok = (static_cast<unsigned char>(s[i + k]) >> 6) == 2;
        if (ok) {
            out.append(s, i, len);
            i += len;
        } else {
            // Re-encodes the lone byte as the two-byte form of U+00XX: byte 0xE9 becomes 0xC3
            // 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
            ++i;
        }
    }
    return out;
}

} // namespace

std::optional<FindingFormat> findingFormatNamed(std::string_view name)
{
    // Names match exactly and case-sensitively; any other name gives nullopt for the caller to
    // reject.
    if (name == "text")
        return FindingFormat::Text;
    if (name == "csv")
        return FindingFormat::Csv;
    if (name == "json")
        return FindingFormat::Json;
    return std::nullopt;
}

std::string codeField(const Finding& f)
{
    // Only set, segment and element codes depend on the version; interchange and group codes are
    // the same for every version.
    const char* prefix = f.version4010 ? "AK" : "IK";
    switch (f.level) {
    case Level::Interchange: return "TA105";
    case Level::Group: return "AK905";
    case Level::Set: return std::string(prefix) + "502";
    case Level::Segment: return std::string(prefix) + "304";
    case Level::Element: return std::string(prefix) + "403";
    case Level::Note: return "note";
    }
    return {};
}

std::string elementReference(const Finding& f)
{
    if (f.element == 0 || f.segment.empty())
        return {};
    // Segment "HI", element 1, component 2 gives "HI01-02"; component 0 leaves just "HI01".
    std::string ref = f.segment + two(f.element);
    if (f.component > 0)
        ref += "-" + two(f.component);
    return ref;
}

std::string findingHeader()
{
    // Eighteen columns, in the same order as the cells built in formatFinding's CSV case; the two
    // must change together.
    return "line,offset,interchange,group,set,loop,position,segment,element,component,repetition,reference,"
           "data_element,level,code_field,code,value,text";
}

std::string formatFinding(const Finding& f, FindingFormat format)
{
    const std::string field = codeField(f);
    switch (format) {
    case FindingFormat::Text: {
        // For example "12:340 ISA1/GS1/ST1 2300 CLM@5 CLM05 IK403=7 text", with a dash for any
        // empty id, loop, segment or reference.
        std::string line = std::to_string(f.line) + ":" + std::to_string(f.offset) + " " + orDash(f.interchange) + "/" +
                           orDash(f.group) + "/" + orDash(f.set) + " " + orDash(f.loop) + " " + orDash(f.segment);
        if (f.position > 0)
            line += "@" + std::to_string(f.position);
        line += " " + orDash(elementReference(f)) + " " + field + (f.code.empty() ? "" : "=" + f.code) + " " + f.text;
        return line;
    }
    case FindingFormat::Csv: {
        // Zero position, element, component and repetition become empty cells rather than "0".
        const std::string cells[] = {std::to_string(f.line), std::to_string(f.offset), f.interchange, f.group, f.set,
                                     f.loop, f.position ? std::to_string(f.position) : std::string(), f.segment,
                                     f.element ? std::to_string(f.element) : std::string(),
                                     f.component ? std::to_string(f.component) : std::string(),
                                     f.repetition ? std::to_string(f.repetition) : std::string(), elementReference(f),
                                     f.dataElement, levelName(f.level), field, f.code, f.value, f.text};
        std::string line;
        for (const std::string& c : cells)
            line += (line.empty() && &c == &cells[0] ? "" : ",") + csvField(c);
        return line;
    }
    case FindingFormat::Json: {
        // ordered_json keeps insertion order, so keys come out in the CSV column order; dump with
        // no indent yields a single line.
        nlohmann::ordered_json j;
        j["line"] = f.line;
        j["offset"] = f.offset;
        // nlohmann's dump throws on invalid UTF-8 by default, so the fields that carry bytes from
        // the file are passed through utf8 first.
        j["interchange"] = utf8(f.interchange);
        j["group"] = utf8(f.group);
        j["set"] = utf8(f.set);
        j["loop"] = f.loop;
        j["position"] = f.position;
        j["segment"] = utf8(f.segment);
        j["element"] = f.element;
        j["component"] = f.component;
        j["repetition"] = f.repetition;
        j["reference"] = utf8(elementReference(f));
        j["data_element"] = f.dataElement;
        j["level"] = levelName(f.level);
        j["code_field"] = field;
        j["code"] = f.code;
        j["value"] = utf8(f.value);
        j["text"] = utf8(f.text);
        return j.dump();
    }
    }
    return {};
}

std::string summaryText(const Report& report)
{
    const Summary& s = report.summary;
    // Three sets with 1 accepted and 2 rejected gives "3 transaction sets: 1 accepted, 0 accepted
    // with errors, 2 rejected"; the two trailing clauses appear only when their counts are
    // nonzero.
    std::string out = std::to_string(s.total()) + (s.total() == 1 ? " transaction set: " : " transaction sets: ") +
                      std::to_string(s.accepted) + " accepted, " + std::to_string(s.acceptedWithErrors) +
                      " accepted with errors, " + std::to_string(s.rejected) + " rejected";
    if (s.structureOnly > 0)
        out += ", " + std::to_string(s.structureOnly) + " checked for structure and envelopes only (no guide)";
    if (s.externalCodesNotChecked > 0)
        out += "; " + std::to_string(s.externalCodesNotChecked) +
               " values of external code lists not checked";
    return out;
}

} // namespace validate
