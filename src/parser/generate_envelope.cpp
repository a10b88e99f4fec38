/*
 * Builds the envelope of generated X12. envelopeValues fills an Envelope slot by slot: from the
 * XML BATCH tags first, then from the map's keys, then from defaults, fitting the ISA values to
 * their fixed widths and blanking delimiters. repetitionSeparator chooses ISA11 from the version
 * and the map. envelopeHeader and envelopeTrailer format ISA/GS/ST and SE/GE/IEA with '*' between
 * elements and '~' after each segment. The slot table, shared by envelopeValues and
 * blankRepetition, ties each Envelope member to its two BATCH tags, its width and its map key.
 */
#include "parser/generate_envelope.h"

#include "parser/map_file.h"
#include "base/text.h"
#include "parser/xml_input.h"

#include <array>
#include <vector>

namespace parser {

namespace {

struct EnvelopeSlot {
    std::string Envelope::*member;
    std::string_view tag1, tag2;
    std::size_t width; // 0: none
    std::string_view mapKey; // empty: the map cannot give it
};

// One table built once and shared by every caller.
const std::array<EnvelopeSlot, 15>& slots()
{
    static const std::array<EnvelopeSlot, 15> s{{
        {&Envelope::isa03, "SECQUAL", "ISA03", 2, ""},
        {&Envelope::isa04, "PASSWORD", "ISA04", 10, ""},
        {&Envelope::isa05, "SENDICIDQUAL", "ISA05", 2, "ISA05="},
        {&Envelope::isa06, "SENDERID", "ISA06", 15, "ISA06="},
        {&Envelope::isa07, "RECICIDQUAL", "ISA07", 2, "ISA07="},
        {&Envelope::isa08, "RECEIVERID", "ISA08", 15, "ISA08="},
        {&Envelope::isa13, "ICNUMBER", "ISA13", 9, "ISA13="},
        {&Envelope::isa15, "PRODTEST", "ISA15", 1, "ISA15="},
        {&Envelope::gs01, "FUNCTIONID", "GS01", 0, "GS1="},
        {&Envelope::gs02, "APPSENDERCODE", "GS02", 0, "GS2="},
        {&Envelope::gs03, "APPRECEIVERCODE", "GS03", 0, "GS3="},
        {&Envelope::gs06, "GROUPCTLNUM", "GS06", 0, "GS6="},
        {&Envelope::gs08, "VERSION", "GS08", 0, "GS8="},
        {&Envelope::st02, "TRANSACTIONSETCTLNUM", "ST02", 0, "ST2="},
        {&Envelope::st03, "IMPLEMENTATIONREF", "ST03", 0, "ST3="},
    }};
    return s;
}

std::string fitted(std::string v, std::size_t width)
{
    // Pads with blanks or cuts to the width: "AB" at width 4 becomes "AB  ".
    v.resize(width, ' ');
    return v;
}

// A map value of the fixed-width ISA elements: filled to the width when it fits, the
// element's fallback when it does not.
std::string preparedMapValue(const EnvelopeSlot& slot, const std::string& v)
{
    // A qualifier longer than two characters, such as "ZZZ", falls back to "ZZ"; IDs and the
    // control number that are too long become blanks.
    if (slot.member == &Envelope::isa05 || slot.member == &Envelope::isa07)
        return v.size() <= 2 ? fitted(v, 2) : "ZZ";
    if (slot.member == &Envelope::isa06 || slot.member == &Envelope::isa08)
        return v.size() <= 15 ? fitted(v, 15) : std::string(15, ' ');
    if (slot.member == &Envelope::isa13)
        return v.size() <= 9 ? fitted(v, 9) : std::string(9, ' ');
    return v;
}

// Joins elements with '*' and ends with '~'. With dropTrailingEmpty, empty elements at the end are
// left out but the ID stays, so {"ST","837","0001",""} gives "ST*837*0001~"; ISA and IEA keep
// every position.
std::string segment(std::initializer_list<std::string_view> elements, bool dropTrailingEmpty, bool crlf)
{
    std::vector<std::string_view> e(elements);
    if (dropTrailingEmpty)
        while (e.size() > 1 && e.back().empty())
            e.pop_back();
    std::string s;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (i)
            s += '*';
        s += e[i];
    }
    s += '~';
    if (crlf)
        s += "\r\n";
    return s;
}

} // namespace

long blankDelimiters(std::string& value, bool withComponent, char repetition)
{
    long n = 0;
    for (char& c : value) {
        // A repetition of 0 turns that check off.
        if (c == '~' || c == '*' || (withComponent && c == ':') || (repetition && c == repetition)) {
            c = ' ';
            ++n;
        }
    }
    return n;
}

Envelope envelopeValues(std::string_view mapText, std::optional<std::string_view> batch)
{
    Envelope e;
    for (const EnvelopeSlot& slot : slots()) {
        std::string& v = e.*slot.member;
        bool supplied = false;
        // A BATCH value counts as supplied only when it is not blank after trimming and width
        // fitting.
        if (batch) {
            v = base::trimBlanks(firstTagValue(*batch, {slot.tag1, slot.tag2}).value_or(std::string()));
            if (slot.width)
                v = fitted(v.substr(0, slot.width), slot.width);
            supplied = !base::isBlank(v);
        }
        // The start values "ZZ" of ISA05 and ISA07 are defaults like the others: a map that
        // names its qualifiers must win over them whenever the BATCH element gave none.
        if (!supplied && !slot.mapKey.empty()) {
            std::string m = base::trimBlanks(envelopeValue(mapText, slot.mapKey));
            if (!m.empty())
                v = preparedMapValue(slot, m);
        }
    }
    // ISA11 comes only from the map; it feeds repetitionSeparator.
    e.isa11 = base::trimBlanks(envelopeValue(mapText, "ISA11="));
    // Fills the four ISA values that have fixed defaults when they are still blank.
    auto orDefault = [](std::string& v, std::string_view d) {
        if (base::isBlank(v))
            v = std::string(d);
    };
    orDefault(e.isa03, "00");
    orDefault(e.isa05, "ZZ");
    orDefault(e.isa07, "ZZ");
    orDefault(e.isa15, "T");
    // A final pass fits every fixed-width value to its width and blanks '~' and '*' in every
    // value, whichever source it came from.
    for (const EnvelopeSlot& slot : slots()) {
        std::string& v = e.*slot.member;
        if (slot.width)
            v = fitted(v.substr(0, slot.width), slot.width);
        blankDelimiters(v, false);
    }
    return e;
}

std::string interchangeVersion(std::string_view mapVersion)
{
    // A map that gives the whole version code (00501 or 005010X222A1) already starts with
    // the ISA12 form; prefixing "00" again would give 00005.
    if (mapVersion.size() >= 5 && mapVersion.substr(0, 2) == "00")
        return std::string(mapVersion.substr(0, 5));
    // For example "5010" gives "00501", while a version under three characters gives "00000".
    if (mapVersion.size() < 3)
        return "00000";
    std::string v = "00";
    v += mapVersion.substr(0, 3);
    return v;
}

void blankRepetition(Envelope& e, char repetition)
{
    if (!repetition)
        return;
    for (const EnvelopeSlot& slot : slots())
        blankDelimiters(e.*slot.member, false, repetition);
}

char repetitionSeparator(const Envelope& e, std::string_view mapVersion)
{
    // A plain string comparison, which orders these five-digit forms correctly: "00401" gives 0,
    // "00501" and later give a separator.
    if (interchangeVersion(mapVersion) < "00501")
        return 0;
    // A 5010 reader splits every value at this character, so it must be one no value needs.
    if (e.isa11.size() == 1) {
        const char c = e.isa11[0];
        // Delimiters, the blank, digits and letters could all appear in values, so none of them is
        // used.
        const bool usable = c != '~' && c != '*' && c != ':' && c != ' ' && !(c >= '0' && c <= '9') &&
                            !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z');
        if (usable)
            return c;
    }
    return '^';
}

std::string transactionSetId(std::string_view transactionType)
{
    // Only three digits followed by letters lose the letters: "837P" gives "837", while "837",
    // "837-P" and "8370" stay as they are.
    std::size_t digits = 0;
    while (digits < transactionType.size() && transactionType[digits] >= '0' && transactionType[digits] <= '9')
        ++digits;
    if (digits != 3 || digits == transactionType.size())
        return std::string(transactionType);
    for (char c : transactionType.substr(digits))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return std::string(transactionType);
    return std::string(transactionType.substr(0, digits));
}

std::string envelopeHeader(const Envelope& given, std::string_view transactionType, std::string_view mapVersion,
                           std::time_t now, bool crlf)
{
    // Worked out again from the envelope passed in and applied to a copy, so the caller's envelope
    // is left unchanged.
    const char repetition = repetitionSeparator(given, mapVersion);
    Envelope e = given;
    blankRepetition(e, repetition);
    // Before 00501 ISA11 is "U".
    const std::string isa11 = repetition ? std::string(1, repetition) : std::string("U");
    std::tm t{};
    // Local time: ISA09 takes the six-digit date and GS04 the eight-digit one; both take the same
    // HHMM time.
    localtime_r(&now, &t);
    char ccyymmdd[16], hhmm[16];
    std::strftime(ccyymmdd, sizeof ccyymmdd, "%Y%m%d", &t);
    std::strftime(hhmm, sizeof hhmm, "%H%M", &t);
    const std::string_view yymmdd = std::string_view(ccyymmdd).substr(2);
    const std::string blanks10(10, ' ');
    const std::string isa12 = interchangeVersion(mapVersion);
    std::string type = transactionSetId(transactionType);
    blankDelimiters(type, false, repetition);
    std::string h = segment({"ISA", "00", blanks10, e.isa03, e.isa04, e.isa05, e.isa06, e.isa07, e.isa08, yymmdd,
                             hhmm, isa11, isa12, e.isa13, "1", e.isa15, ":"},
                            false, crlf);
    h += segment({"GS", e.gs01, e.gs02, e.gs03, ccyymmdd, hhmm, e.gs06, "X", e.gs08}, true, crlf);
    h += segment({"ST", type, e.st02, e.st03}, true, crlf);
    return h;
}

std::string envelopeTrailer(const Envelope& e, long segments, bool crlf)
{
    // SE01 counts ST and SE as well, hence the 2: ten segments written between them give "12".
    const std::string count = std::to_string(segments + 2);
    std::string t = segment({"SE", count, e.st02}, true, crlf);
    // GE and IEA each report one enclosed group or set.
    t += segment({"GE", "1", e.gs06}, true, crlf);
    t += segment({"IEA", "1", e.isa13}, false, crlf);
    return t;
}

} // namespace parser
