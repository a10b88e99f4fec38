/*
 * Checks the data elements of one segment against its rule from an implementation guide, and
 * reports each problem with its X12 element error code through a callback. checkSegmentElements
 * first reports an undefined element that holds a value. It then splits each defined element into
 * repetitions and, for composites, components, and passes each value to checkValue, which checks
 * usage, data type, length and code list in that order. After that it checks date periods against
 * the qualifier before them, then the segment's syntax rules, with checkSyntax shared between
 * element and component positions. validDate and validTime serve both the type checks and the
 * date-period check.
 */
#include "validate/element_check.h"

#include <algorithm>

namespace validate {

namespace {

constexpr std::size_t kCopyLimit = 99; // IK404 holds at most 99 characters

// A value cut to its first 99 bytes, for the copy a problem carries; shorter values stay whole.
std::string copyOf(std::string_view v) { return std::string(v.substr(0, kCopyLimit)); }

// True only for a non-empty run of ASCII digits, so an empty number is invalid.
bool digits(std::string_view v)
{
    if (v.empty())
        return false;
    for (const char c : v)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The caller must ensure two leading digits: "07" gives 7.
int number2(std::string_view v) { return (v[0] - '0') * 10 + (v[1] - '0'); }

// Characters no element may hold: control characters.
bool validCharacters(std::string_view v)
{
    for (const char c : v) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes 0x80 and up pass; only 0x00–0x1F and DEL are refused.
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

bool holds(std::string_view v, char c)
{
    for (const char x : v)
        if (x == c)
            return true;
    return false;
}

// An empty code means nothing is wrong; rejects false marks a finding a receiver notes but
// accepts.
struct ValueCheck {
    std::string code;
    std::string text;
    bool rejects = true;
};

// The first thing wrong with a present value, or nothing.
ValueCheck checkValue(const ElementRule& r, std::string_view v, std::size_t& externalCodes, char component)
{
    auto label = [&r] { return elementLabel(r); };
    // A present NotUsed element gets I10, not rejecting, before its type or length is looked at.
    if (r.usage == Usage::NotUsed)
        return {"I10", "Data element " + label() + " is not used in this guide but is present", false};
    // Bytes by default; for N and R it is recomputed so a sign or decimal point does not count: R
    // "-12.5" has length 3.
    std::size_t length = v.size();
    switch (r.type) {
    // N: an optional leading minus, then digits; "-" alone fails because nothing is left.
    case DataType::N: {
        std::string_view d = v;
        if (!d.empty() && d[0] == '-')
            d.remove_prefix(1);
        if (!digits(d))
            return {"6", "Data element " + label() + " holds an invalid character: \"" + copyOf(v) + "\" is not a whole number"};
        length = d.size();
        break;
    }
    case DataType::R: {
        std::string_view d = v;
        if (!d.empty() && d[0] == '-')
            d.remove_prefix(1);
        const std::size_t point = d.find('.');
        // point is the first '.', so any later point fails: "1.2.3" is refused, while ".5" and
        // "5." pass; a lone "." or "-" is refused.
        bool ok = !d.empty() && d != ".";
        for (std::size_t i = 0; ok && i < d.size(); ++i)
            ok = (d[i] >= '0' && d[i] <= '9') || (d[i] == '.' && i == point);
        if (!ok)
            return {"6", "Data element " + label() + " holds an invalid character: \"" + copyOf(v) + "\" is not a number"};
        length = d.size() - (point == std::string_view::npos ? 0 : 1);
        break;
    }
    // DT: CCYYMMDD or YYMMDD, reported as code 8 rather than an invalid character.
    case DataType::DT:
        if (!digits(v) || (v.size() != 8 && v.size() != 6) || !validDate(v))
            return {"8", "Data element " + label() + " holds an invalid date \"" + copyOf(v) + "\""};
        break;
    // TM: HHMM up to eight digits, reported as code 9.
    case DataType::TM:
        if (!digits(v) || v.size() < 4 || v.size() > 8 || !validTime(v))
            return {"9", "Data element " + label() + " holds an invalid time \"" + copyOf(v) + "\""};
        break;
    // Any other type: control characters give code 6, and a component separator inside a simple
    // element gives code 13.
    default:
        if (!validCharacters(v))
            return {"6", "Data element " + label() + " holds an invalid character"};
        if (!r.composite && holds(v, component))
            return {"13", "Data element " + label() + " is not a composite but has components"};
        break;
    }
    // Length is checked only after the type passed, so one value yields at most one finding.
    if (length < static_cast<std::size_t>(r.minLength))
        return {"4", "Data element " + label() + " is too short: \"" + copyOf(v) + "\" has " + std::to_string(length) +
                         (length == 1 ? " character" : " characters") + ", at least " + std::to_string(r.minLength)};
    if (length > static_cast<std::size_t>(r.maxLength))
        return {"5", "Data element " + label() + " is too long: " + std::to_string(length) + " characters, at most " +
                         std::to_string(r.maxLength)};
    // A value with an external code list is counted and not checked; an empty codes list accepts
    // any value.
    if (!r.external.empty()) {
        ++externalCodes;
    } else if (!r.codes.empty() && !r.allows(v)) {
        return {"7", "Data element " + label() + " has the invalid code value \"" + copyOf(v) + "\""};
    }
    return {};
}

// present(i) says whether position i holds a value, report(i, code, text) files a problem, and
// name(i) labels a position; the same logic serves element positions of a segment and component
// positions of a composite. P: all or none; R: at least one; E: at most one; C: if the first, then
// all others; L: if the first, then at least one other.
template <class Present, class Report, class Name>
void checkSyntax(const std::vector<SyntaxRule>& rules, const Present& present, const Report& report, const Name& name)
{
    for (const SyntaxRule& s : rules) {
        const std::vector<int>& p = s.positions;
        std::size_t count = 0;
        for (const int i : p)
            count += present(i) ? 1 : 0;
        // Names from index from, comma-separated with " and " before the last: three names give
        // "A, B and C".
        auto list = [&](std::size_t from) {
            std::string out;
            for (std::size_t k = from; k < p.size(); ++k)
                out += (out.empty() ? "" : (k + 1 == p.size() ? " and " : ", ")) + name(p[k]);
            return out;
        };
        switch (s.kind) {
        case 'P':
            // Each missing member of a partly filled pair is reported with code 2: of positions 1
            // and 2 with only 1 present, 2 is reported.
            if (count > 0 && count < p.size())
                for (const int i : p)
                    if (!present(i))
                        report(i, "2", "Conditional data element " + name(i) + " is missing: " + list(0) +
                                           " are present together or not at all");
            break;
        case 'R':
            // The finding sits at the first listed position.
            if (count == 0)
                report(p.front(), "2", "Conditional data element missing: at least one of " + list(0) + " is required");
            break;
        case 'E':
            // Only the second present position is reported (code 10), then the loop stops.
            if (count > 1) {
                bool first = true;
                for (const int i : p)
                    if (present(i)) {
                        if (!first) {
                            report(i, "10", "Exclusion condition violated: only one of " + list(0) + " may be present");
                            break;
                        }
                        first = false;
                    }
            }
            break;
        case 'C':
            if (present(p.front()))
                for (std::size_t k = 1; k < p.size(); ++k)
                    if (!present(p[k]))
                        report(p[k], "2", "Conditional data element " + name(p[k]) + " is missing: it is required when " +
                                              name(p.front()) + " is present");
            break;
        case 'L':
            // count 1 with the first present means none of the others is; the finding sits at the
            // second listed position.
            if (present(p.front()) && count == 1)
                report(p[1], "2", "Conditional data element missing: when " + name(p.front()) +
                                      " is present, at least one of " + list(1) + " is required");
            break;
        default:
            break;
        }
    }
}

// Linear search by sequence number; nullptr when no rule has it, and callers then build a fallback
// name.
const ElementRule* ruleAt(const std::vector<ElementRule>& rules, int seq)
{
    for (const ElementRule& r : rules)
        if (r.seq == seq)
            return &r;
    return nullptr;
}

// The nth field (from 1) of text split at sep: part("A:B:C", 2, ':') is "B"; past the last field
// it is empty.
std::string_view part(std::string_view text, std::size_t n, char sep)
{
    std::size_t from = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t at = text.find(sep, from);
        if (at == std::string_view::npos)
            return {};
        from = at + 1;
    }
    const std::size_t end = text.find(sep, from);
    return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

// Separators plus one, so empty text counts as one part.
std::size_t partCount(std::string_view text, char sep)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), sep)) + 1;
}

} // namespace

// name "Date" with ref "DTP03" gives "Date (DTP03)".
std::string elementLabel(const ElementRule& rule) { return rule.name + " (" + rule.ref + ")"; }

// Eight digits are CCYYMMDD; six are YYMMDD read as 20YY. Gregorian leap rule: "20240229" passes,
// "19000229" fails (divisible by 100, not 400); day 00 and month 13 fail.
bool validDate(std::string_view v)
{
    if (!digits(v) || (v.size() != 8 && v.size() != 6))
        return false;
    int year = 0;
    std::size_t i = 0;
    if (v.size() == 8) {
        year = number2(v) * 100 + number2(v.substr(2));
        i = 4;
    } else {
        year = 2000 + number2(v);
        i = 2;
    }
    const int month = number2(v.substr(i)), day = number2(v.substr(i + 2));
    if (month < 1 || month > 12 || day < 1)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// HH up to 23 and MM up to 59; SS is checked only with six digits or more, and digits after SS
// only need to be digits: "2360" fails.
bool validTime(std::string_view v)
{
    if (!digits(v) || v.size() < 4 || v.size() > 8)
        return false;
    if (number2(v) > 23 || number2(v.substr(2)) > 59)
        return false;
    return v.size() < 6 || number2(v.substr(4)) <= 59;
}

void checkSegmentElements(const SegmentRule& rule, const x12::ElementList& elements, const SeparatorSet& sep,
                          const std::function<void(ElementProblem&&)>& report, std::size_t& externalCodes)
{
    // elements[0] is not an element position; given is the count of positions from 1 that were
    // written.
    const int given = static_cast<int>(elements.size()) - 1;
    // Positions past the written ones read as empty, so omitted trailing elements count as absent.
    auto value = [&](int seq) { return seq <= given ? elements[static_cast<std::size_t>(seq)] : std::string_view(); };
    // Empty trailing positions are allowed; only the first filled one past the rule's last is
    // reported (code 3): with a rule ending at 03 and 05 filled, "05 is not defined".
    int lastDefined = rule.elements.empty() ? 0 : rule.elements.back().seq;
    for (int seq = lastDefined + 1; seq <= given; ++seq)
        if (!value(seq).empty()) {
            report({seq, 0, 0, nullptr, "3", copyOf(value(seq)),
                    "Segment " + rule.id + " has too many data elements: " + rule.id + (seq < 10 ? "0" : "") +
                        std::to_string(seq) + " is not defined"});
            break;
        }
    // Checks one simple value or component; an empty one is an error (code 1) only when Required.
    // I10 findings carry no copy of the value.
    auto one = [&](const ElementRule& r, std::string_view v, int seq, int comp, int rep) {
        if (v.empty()) {
            if (r.usage == Usage::Required)
                report({seq, comp, rep, &r, "1", {}, "Mandatory data element " + elementLabel(r) + " is missing"});
            return;
        }
        ValueCheck c = checkValue(r, v, externalCodes, sep.component);
        if (!c.code.empty())
            report({seq, comp, rep, &r, std::move(c.code), c.code == "I10" ? std::string() : copyOf(v),
                    std::move(c.text), c.rejects});
    };
    for (const ElementRule& r : rule.elements) {
        const std::string_view whole = value(r.seq);
        // Repetitions, where the element may repeat and the interchange has a separator.
        const bool repeats = r.repeat != 1 && sep.repetition != 0;
        const std::size_t reps = repeats && !whole.empty() ? partCount(whole, sep.repetition) : 1;
        // Too many repetitions is reported once, at repetition repeat + 1, yet every repetition is
        // still checked.
        if (repeats && r.repeat > 0 && reps > static_cast<std::size_t>(r.repeat))
            report({r.seq, 0, r.repeat + 1, &r, "12", {},
                    "Data element " + elementLabel(r) + " repeats " + std::to_string(reps) + " times, at most " +
                        std::to_string(r.repeat)});
        for (std::size_t k = 1; k <= reps; ++k) {
            const std::string_view v = repeats ? part(whole, k, sep.repetition) : whole;
            // rep stays 0 for a single value, so its findings name no repetition.
            const int rep = repeats && reps > 1 ? static_cast<int>(k) : 0;
            if (!r.composite) {
                one(r, v, r.seq, 0, rep);
                continue;
            }
            // An empty or NotUsed composite is judged as a whole; its components are not looked
            // at.
            if (v.empty()) {
                if (r.usage == Usage::Required)
                    report({r.seq, 0, rep, &r, "1", {}, "Mandatory data element " + elementLabel(r) + " is missing"});
                continue;
            }
            if (r.usage == Usage::NotUsed) {
                report({r.seq, 0, rep, &r, "I10", {},
                        "Data element " + elementLabel(r) + " is not used in this guide but is present", false});
                continue;
            }
            const std::size_t comps = partCount(v, sep.component);
            const int lastComp = r.components.empty() ? 0 : r.components.back().seq;
            // The first filled component past the last defined one gets code 13.
            for (std::size_t c = static_cast<std::size_t>(lastComp) + 1; c <= comps; ++c)
                if (!part(v, c, sep.component).empty()) {
                    report({r.seq, static_cast<int>(c), rep, &r, "13", copyOf(v),
                            "Data element " + elementLabel(r) + " has too many components"});
                    break;
                }
            for (const ElementRule& cr : r.components)
                one(cr, part(v, static_cast<std::size_t>(cr.seq), sep.component), r.seq, cr.seq, rep);
            // Positions in a composite's syntax rules are component numbers; findings carry the
            // element's sequence and the component.
            if (!r.syntax.empty()) {
                auto present = [&](int c) { return !part(v, static_cast<std::size_t>(c), sep.component).empty(); };
                auto name = [&](int c) {
                    const ElementRule* cr = ruleAt(r.components, c);
                    return cr ? elementLabel(*cr) : r.ref + "-" + std::to_string(c);
                };
                checkSyntax(r.syntax, present,
                            [&](int c, const char* code, const std::string& text) {
                                report({r.seq, c, rep, ruleAt(r.components, c), code, {}, text});
                            },
                            name);
            }
        }
    }
    // A date period is written in the form its qualifier names (DTP02 D8, RD8, ...).
    for (std::size_t i = 0; i + 1 < rule.elements.size(); ++i) {
        const ElementRule& q = rule.elements[i];
        const ElementRule& d = rule.elements[i + 1];
        if (!d.datePeriod)
            continue;
        const std::string_view format = value(q.seq), v = value(d.seq);
        if (v.empty())
            continue;
        bool ok = true;
        if (format == "D8")
            ok = v.size() == 8 && validDate(v);
        else if (format == "RD8")
            ok = v.size() == 17 && v[8] == '-' && validDate(v.substr(0, 8)) && validDate(v.substr(9));
        else if (format == "DT")
            ok = v.size() == 12 && validDate(v.substr(0, 8)) && validTime(v.substr(8));
        else if (format == "TM")
            ok = validTime(v);
        if (!ok)
            report({d.seq, 0, 0, &d, "8", copyOf(v),
                    "Data element " + elementLabel(d) + " holds an invalid date \"" + copyOf(v) + "\" for format " +
                        std::string(format)});
    }
    // Only exclusion findings (code 10) carry a copy of the value; an element without a rule is
    // named by segment ID plus unpadded sequence, so N1 position 5 is "N15".
    if (!rule.syntax.empty()) {
        auto present = [&](int seq) { return !value(seq).empty(); };
        auto name = [&](int seq) {
            const ElementRule* r = ruleAt(rule.elements, seq);
            return r ? elementLabel(*r) : rule.id + std::to_string(seq);
        };
        checkSyntax(rule.syntax, present,
                    [&](int seq, const char* code, const std::string& text) {
                        std::string bad;
                        if (std::string_view(code) == "10")
                            bad = copyOf(value(seq));
                        report({seq, 0, 0, ruleAt(rule.elements, seq), code, bad, text});
                    },
                    name);
    }
}

} // namespace validate
