/*
 * Builds the map-log text from a loaded MapFile and a run context. It writes a header with the
 * run's identity and the map's counts of fields, segments and screen elements. It then writes one
 * entry per recognised raw line, in file order, followed by the key lists and a segment-map block.
 * Raw lines are matched case-insensitively by prefix, and each FIELD= line takes the next entry of
 * map.fields, so fields are paired with their lines purely by order. Every line ends with CR LF
 * and the whole log is returned as one string.
 */
#include "parser/map_log.h"

#include "base/text.h"
#include "parser/writers.h"

#include <filesystem>

namespace parser {

namespace {
// Every log line ends with CR LF, whatever the platform.
constexpr const char* kEol = "\r\n";

// Indexed by field position: a field prints the first positionsPresent labels against f.pos, so
// this order must match the position indices such as kName and kFunction.
const char* const kLabels[kFieldPositions] = {
    "   Field Name =",
    "   Field width =",
    "   Segment  =",
    "   Segment Qualifier =",
    "   Qualifier Position =",
    "   Element Position =",
    "   Subelement Position =",
    "   Condition Field =",
    "   Occurence =",
    "   Level =",
    "   Service Line Number =",
    "   Field Description =",
    "   Data Starting Position Within the Field =",
    "   Length of Data =",
    "   Function =",
    "   Previous Segment =",
    "   Previous Segment Qualifier =",
    "   Previous Segment Qualifier Position =",
    "   Toggle Off Field =",
};

// Upper-cases only the first key.size() characters of line before comparing, so key must be
// written in upper case; a line shorter than key yields a shorter prefix and never matches.
bool startsNoCase(const std::string& line, std::string_view key)
{
    return base::upperCase(std::string_view(line).substr(0, key.size())) == key;
}

// Writes a comma-separated value with its first part after label and each later part on its own
// line with a leading blank. At most kSegmentItems parts are written and the rest are dropped. For
// example, "ISA,GS,ST" gives "- Segment = ISA", " GS" and " ST".
void items(std::string& out, const char* label, std::string_view value)
{
    std::vector<std::string> parts = base::splitAt(value, ',');
    out += label;
    out += ' ';
    // Guards an empty split result, which leaves only the label and a blank on the line.
    out += parts.empty() ? std::string() : parts[0];
    out += kEol;
    for (std::size_t i = 1; i < parts.size() && i < kSegmentItems; ++i) {
        out += ' ';
        out += parts[i];
        out += kEol;
    }
}

} // namespace

std::string mapLogText(const MapFile& map, const MapLogContext& c)
{
    std::string out;
    auto line = [&](const std::string& s) {
        out += s;
        out += kEol;
    };
    line("Vorn Software " + c.programId + " Map Log");
    line("Started " + c.date + "  " + c.time);
    line("Parser Version Number :  1.22C-01");
    line("   Sub Version Number :  1.23B-22");
    line("     Operating System : " + c.operatingSystem);
    line("     Compiler Version : " + c.compilerVersion);
    line("");
    line("- " + map.path + " Present");
    line("- Files Size " + std::to_string(map.fileSize) + " Bytes ");
    line("- " + std::to_string(map.lineCount) + " Lines ");
    line("- " + std::to_string(map.fields.size()) + " Fields ");
    line("- " + std::to_string(map.segments.size()) + " Segments ");
    line("- " + std::to_string(map.screens.size()) + " Screen Elements ");

    std::size_t fieldNumber = 0;
    // Walks raw lines in file order; the first key that matches wins, and lines matching no key
    // are not logged.
    for (const std::string& raw : map.rawLines) {
        // n is the length of the matched key (9 for "KEYFIELD="), so the prefix test guarantees
        // raw is at least n long and substr cannot throw.
        auto value = [&](std::size_t n) { return raw.substr(n); };
        if (startsNoCase(raw, "KEYFIELD="))
            line("- Key Field = " + base::upperCase(value(9)));
        else if (startsNoCase(raw, "KEYHEADERFIELD="))
            line("- Key Header Field = " + base::upperCase(value(15)));
        else if (startsNoCase(raw, "KEYDOCFIELD="))
            line("- Key Doc Field = " + base::upperCase(value(12)));
        else if (startsNoCase(raw, "KEYLINEFIELD="))
            line("- Key Line Field = " + base::upperCase(value(13)));
        else if (startsNoCase(raw, "KEYTRAILERFIELD="))
            line("- Key Trailer Field = " + base::upperCase(value(16)));
        else if (startsNoCase(raw, "X12TRANSACTIONTYPE="))
            line("- X12 Transaction Type = " + base::upperCase(value(19)));
        else if (startsNoCase(raw, "VERSION="))
            line("- X12 Version = " + base::upperCase(value(8)));
        else if (startsNoCase(raw, "SEGMENT="))
            items(out, "- Segment =", value(8));
        else if (startsNoCase(raw, "SCREEN="))
            items(out, "- Screen =", value(7));
        else if (startsNoCase(raw, "FIELD=") && fieldNumber < map.fields.size()) {
            // fieldNumber is advanced before it is printed, so fields are numbered from 1; FIELD=
            // lines beyond map.fields.size() are skipped by the test above.
            const Field& f = map.fields[fieldNumber++];
            line("- Field " + base::rightAligned(static_cast<long>(fieldNumber)));
            for (std::size_t p = 0; p < f.positionsPresent; ++p) {
                line(std::string(kLabels[p]) + " " + f.pos[p]);
                // The XML element name is logged only when it differs from the field name.
                if (p == kName && !f.name().empty() && xmlElementName(f.name()) != f.name())
                    line("   XML Element Name = " + xmlElementName(f.name()));
                // The Function position holds a file path; the error_code overload of
                // is_regular_file reports a missing or unreadable path as absent instead of
                // throwing, and absent files are flagged with "**".
                if (p == kFunction) {
                    std::error_code ec;
                    if (std::filesystem::is_regular_file(f.pos[p], ec))
                        line("  - - (File Present) = " + f.pos[p]);
                    else
                        line("  - - (File NOT Present) = " + f.pos[p] + "  **");
                }
            }
        }
    }
    // Numbers each key entry from 1 after its label, e.g. " Key Field 1 = ...".
    auto keyItems = [&](const char* label, const KeyList& k) {
        for (std::size_t i = 0; i < k.items.size(); ++i)
            line(std::string(label) + std::to_string(i + 1) + " = " + k.items[i]);
    };
    keyItems(" Key Header Field ", map.keyHeader);
    keyItems(" Key Field ", map.keyField);
    keyItems(" Key Doc Field ", map.keyDoc);
    keyItems(" Key Line Field ", map.keyLine);
    keyItems(" Key Trailer Field ", map.keyTrailer);
    line("   Segement Map Array = " + base::rightAligned(static_cast<long>(map.fields.size())));
    // Writes one SEGMAP line per field, numbered 1 to the field count.
    for (std::size_t i = 1; i <= map.fields.size(); ++i)
        line("   SEGMAP = " + base::rightAligned(static_cast<long>(i)));
    return out;
}

} // namespace parser
