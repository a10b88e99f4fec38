#include "sets/claims/claim_lookup.h"

#include "base/text.h"
#include "sets/codes/code_list_data.h"
#include "sets/codes/segment_dictionary.h"

#include <algorithm>
#include <cstdint>

namespace viewer {

namespace {

using S = ClaimSearch;
using F = ClaimFormat;

constexpr std::size_t kNone = SIZE_MAX;

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string_view> alternatives(std::string_view q)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = q.find('|', start);
        out.push_back(q.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            return out;
        start = bar + 1;
    }
}

struct CodeText {
    const char* code;
    const char* text;
};

std::string translate(std::string_view v, std::initializer_list<CodeText> list, bool errorDefault)
{
    const std::string up = base::upperCase(v);
    for (const CodeText& c : list)
        if (!up.empty() && base::prefixTest(up, c.code))
            return c.text;
    return errorDefault ? "Error = " + std::string(v) : std::string(v);
}

std::string patientStatus(std::string_view v)
{
    static const std::pair<long, const char*> list[] = {
        {1, "Discharged to home or self care (routine discharge)"},
        {2, "Discharged/transfered to another short-term general hospital"},
        {3, "Discharged/transfered to SNF"},
        {4, "Discharged/transfered to an ICF"},
        {5, "Discharged/transfered to another type of institution"},
        {6, "Discharged/transfered to home under care of Home Health Service "},
        {7, "Left against advice or dicontinued care"},
        {8, "Discharged/transfered to home under care of IV drug therapy provider"},
        {9, "Admitted as an inpatient to this hospital"},
        {20, "Expired (Christian Science Patient"},
        {30, "Still patient or or expected to return to outpatient services"},
        {40, "Expired at home (Hospice Only)"},
        {41, "Expired in medical facility"},
        {42, "Expired place unknown (Hospice Only)"},
        {50, "Hospice - home"},
        {51, "Hospice - medical facility"},
    };
    const long n = base::leadingNumber(v);
    for (const auto& [code, text] : list)
        if (n == code)
            return text;
    return "Error = " + std::string(v);
}

// Reference qualifiers compare as numbers only when both are numbers: "EI" is not "0B".
bool sameQualifier(std::string_view a, std::string_view b)
{
    if (allDigits(a) && allDigits(b))
        return base::leadingNumber(a) == base::leadingNumber(b);
    return a == b;
}

std::size_t numberAfter(std::string_view rest)
{
    return allDigits(rest) ? static_cast<std::size_t>(base::leadingNumber(rest)) : 0;
}

} // namespace

// --- formats -----------------------------------------------------------------------------

std::string dollarsAndCents(std::string_view v)
{
    std::string s(v);
    if (s.find('.') == std::string::npos)
        return s + " 00";
    // "80." has no cents written; they are 00, not nothing.
    if (s.back() == '.' && s.find('.') == s.size() - 1)
        return s.substr(0, s.size() - 1) + " 00";
    std::replace(s.begin(), s.end(), '.', ' ');
    return s;
}

std::string moneyText(std::string_view v)
{
    const std::size_t dot = v.find('.');
    if (dot == std::string_view::npos)
        return std::string(v) + ".00";
    if (dot == v.size() - 1)
        return std::string(v) + "00";
    return std::string(v);
}

std::string sumAmounts(const std::vector<std::string>& amounts, std::size_t minDecimals)
{
    // Exact decimal arithmetic: the totals are money and must not pick up binary fractions.
    std::size_t decimals = minDecimals;
    for (const std::string& a : amounts) {
        const std::string t = base::trimBlanks(a);
        const std::size_t dot = t.find('.');
        if (dot != std::string::npos)
            decimals = std::max(decimals, std::min<std::size_t>(t.size() - dot - 1, 6));
    }
    long long scale = 1;
    for (std::size_t i = 0; i < decimals; ++i)
        scale *= 10;
    long long total = 0;
    for (const std::string& a : amounts) {
        const std::string t = base::trimBlanks(a);
        std::size_t i = 0;
        bool negative = false;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            negative = t[i++] == '-';
        long long whole = 0, frac = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            whole = whole * 10 + (t[i] - '0');
        long long fscale = scale;
        if (i < t.size() && t[i] == '.') {
            ++i;
            for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && fscale > 1; ++i) {
                fscale /= 10;
                frac += (t[i] - '0') * fscale;
            }
        }
        const long long v = whole * scale + frac;
        total += negative ? -v : v;
    }
    const bool negative = total < 0;
    const unsigned long long a = negative ? static_cast<unsigned long long>(-total) : static_cast<unsigned long long>(total);
    std::string out = std::to_string(a / static_cast<unsigned long long>(scale));
    if (decimals > 0) {
        std::string f = std::to_string(a % static_cast<unsigned long long>(scale));
        out += "." + std::string(decimals - f.size(), '0') + f;
    }
    return negative ? "-" + out : out;
}

std::string shortDate(std::string_view v, bool to)
{
    auto pick = [&](std::size_t mm, std::size_t dd, std::size_t yy) {
        return std::string(v.substr(mm - 1, 2)) + " " + std::string(v.substr(dd - 1, 2)) + " " +
               std::string(v.substr(yy - 1, 2));
    };
    if (to)
        return v.size() == 17 ? pick(14, 16, 12) : std::string();
    if (v.size() == 17 || v.size() == 8)
        return pick(5, 7, 3);
    if (v.size() == 6)
        return pick(5, 3, 1);
    return {};
}

// --- the lookup --------------------------------------------------------------------------

ClaimLookup::ClaimLookup(const SegmentTable& table, std::vector<std::size_t> itemIndex,
                         std::vector<base::UserDefinedField> userFields)
    : table_(table), itemIndex_(std::move(itemIndex)), userFields_(std::move(userFields))
{
    tableEnd_ = table_.size() > 0 ? table_.size() - 1 : 0;
    if (itemIndex_.empty())
        itemIndex_.push_back(0);
    for (std::size_t r = 0; r < table_.size(); ++r)
        if (table_.id(r) == "ISA") {
            is5010_ = table_.element(r, 12) == "00501";
            break;
        }
    for (std::size_t r = 0; r < table_.size(); ++r) {
        if (r < tableEnd_ && table_.id(r) == "NM1" && base::prefixTest(table_.element(r, 1), "85"))
            ++billingProviderNames_;
        const std::int32_t b = table_.row(r).billingProviders;
        if (b < 0)
            continue;
        if (static_cast<std::size_t>(b) >= blockStart_.size())
            blockStart_.resize(static_cast<std::size_t>(b) + 1, kNone);
        if (blockStart_[static_cast<std::size_t>(b)] == kNone)
            blockStart_[static_cast<std::size_t>(b)] = r;
    }
}

ClaimLookup::Rows ClaimLookup::itemRows(std::size_t item) const
{
    Rows rows;
    if (item == 0 || table_.empty())
        return rows;
    item = std::min(item, itemIndex_.size());
    rows.first = std::min(itemIndex_[item - 1], tableEnd_);
    rows.end = item < itemIndex_.size() ? std::min(itemIndex_[item], tableEnd_) : tableEnd_;
    rows.subscriber = rows.end;
    for (std::size_t r = rows.first; r < rows.end; ++r)
        if (base::prefixTest(table_.id(r), "HL") && base::prefixTest(table_.element(r, 3), "22")) {
            rows.subscriber = r;
            break;
        }
    return rows;
}

std::size_t ClaimLookup::claimCount(std::size_t item) const
{
    const Rows rows = itemRows(item);
    std::size_t n = 0;
    for (std::size_t r = rows.first; r < rows.end; ++r)
        n += base::prefixTest(table_.id(r), "CLM");
    return n;
}

std::string ClaimLookup::part(std::size_t row, int e, int c) const
{
    if (e < 0)
        return {};
    if (c > 0)
        return std::string(table_.component(row, static_cast<std::size_t>(e), static_cast<std::size_t>(c)));
    return std::string(table_.element(row, static_cast<std::size_t>(e)));
}

const std::vector<std::size_t>& ClaimLookup::rowsWithId(const Rows& rows, std::string_view id) const
{
    if (cachedFrom_ != rows.subscriber || cachedEnd_ != rows.end) {
        rowsById_.clear();
        cachedFrom_ = rows.subscriber;
        cachedEnd_ = rows.end;
    }
    auto it = rowsById_.find(std::string(id));
    if (it != rowsById_.end())
        return it->second;
    std::vector<std::size_t> found;
    for (std::size_t r = rows.subscriber; r < rows.end; ++r)
        if (base::prefixTest(table_.id(r), id))
            found.push_back(r);
    return rowsById_.emplace(std::string(id), std::move(found)).first->second;
}

std::string ClaimLookup::claimSearch(const Rows& rows, std::size_t k, std::string_view a, std::string_view q,
                                     std::string_view follow, std::string_view q2, int e, int c, std::size_t m) const
{
    if (rows.subscriber >= rows.end || k == 0)
        return {};
    // The first k-1 rows with the anchor's ID are passed over, whatever their qualifier.
    const std::vector<std::size_t>& anchors = rowsWithId(rows, a);
    std::size_t matches = 0, anchor = kNone;
    for (std::size_t i = k - 1; i < anchors.size(); ++i)
        if (base::prefixTest(table_.element(anchors[i], 1), q) && ++matches == m) {
            anchor = anchors[i];
            break;
        }
    if (anchor == kNone)
        return {};
    if (follow.empty())
        return part(anchor, e, c);
    for (std::size_t r = anchor + 1; r < rows.end; ++r) {
        const std::string_view id = table_.id(r);
        if (!q.empty() && base::prefixTest(id, a))
            return {};
        if (base::prefixTest(id, follow) && base::prefixTest(table_.element(r, 1), q2))
            return part(r, e, c);
    }
    return {};
}

std::size_t ClaimLookup::claimRow(const Rows& rows, std::size_t k) const
{
    if (rows.subscriber >= rows.end || k == 0)
        return kNone;
    const std::vector<std::size_t>& claims = rowsWithId(rows, "CLM");
    return k <= claims.size() ? claims[k - 1] : kNone;
}

std::size_t ClaimLookup::lineRow(const Rows& rows, std::size_t k, std::string_view n, std::size_t* end) const
{
    const std::size_t clm = claimRow(rows, k);
    if (clm == kNone)
        return kNone;
    std::size_t claimEnd = clm + 1;
    while (claimEnd < rows.end && !base::prefixTest(table_.id(claimEnd), "CLM"))
        ++claimEnd;
    // Lines are found by their LX01; files that number lines on across claims have no LX 1
    // in later claims, and there line n is the claim's n-th LX.
    bool numbered = false;
    std::vector<std::size_t> lxRows;
    for (std::size_t r = clm + 1; r < claimEnd; ++r)
        if (base::prefixTest(table_.id(r), "LX")) {
            lxRows.push_back(r);
            numbered = numbered || base::leadingNumber(table_.element(r, 1)) == 1;
        }
    std::size_t anchor = kNone;
    if (n.empty()) {
        if (!lxRows.empty())
            anchor = lxRows.front();
    } else {
        const long want = base::leadingNumber(n);
        if (numbered) {
            for (std::size_t r : lxRows)
                if (base::leadingNumber(table_.element(r, 1)) == want && allDigits(base::trimBlanks(table_.element(r, 1)))) {
                    anchor = r;
                    break;
                }
        } else if (want >= 1 && static_cast<std::size_t>(want) <= lxRows.size()) {
            anchor = lxRows[static_cast<std::size_t>(want) - 1];
        }
    }
    if (anchor == kNone)
        return kNone;
    // A line's segments end at the next line, claim or hierarchy.
    std::size_t e = anchor + 1;
    while (e < rows.end) {
        const std::string_view id = table_.id(e);
        if ((!n.empty() && base::prefixTest(id, "LX")) || base::prefixTest(id, "CLM") || base::prefixTest(id, "HL"))
            break;
        ++e;
    }
    *end = e;
    return anchor;
}

std::string ClaimLookup::lineSearch(const Rows& rows, std::size_t k, std::string_view n, std::string_view follow,
                                    std::string_view q2, int e, int c) const
{
    std::size_t end = 0;
    const std::size_t lx = lineRow(rows, k, n, &end);
    if (lx == kNone)
        return {};
    for (std::size_t r = lx + 1; r < end; ++r)
        if (base::prefixTest(table_.id(r), follow) && base::prefixTest(table_.element(r, 1), q2))
            return e == 0 ? std::string(table_.id(r)) : part(r, e, c);
    return {};
}

std::size_t ClaimLookup::claimProviderRow(const Rows& rows, std::size_t k, std::string_view q) const
{
    const std::size_t clm = claimRow(rows, k);
    if (clm == kNone)
        return kNone;
    std::size_t anchor = kNone;
    for (std::size_t r = clm + 1; r < rows.end && !base::prefixTest(table_.id(r), "CLM"); ++r)
        if (base::prefixTest(table_.id(r), "HL")) {
            anchor = r;
            break;
        }
    // The next HL 20 opens another billing provider's loop: its provider is not this claim's.
    for (std::size_t r = anchor; anchor != kNone && r < rows.end; ++r) {
        const std::string_view id = table_.id(r);
        if (base::prefixTest(id, "HL") && base::prefixTest(table_.element(r, 3), "20"))
            return kNone;
        if (r > anchor && base::prefixTest(id, "NM1") && base::prefixTest(table_.element(r, 1), q))
            return r;
    }
    return kNone;
}

std::string ClaimLookup::referenceAfter(std::size_t nm1, std::size_t end, std::size_t r, int e, bool needsValue) const
{
    if (nm1 == kNone || r == 0)
        return {};
    // A party's identifiers end where the next party, line, claim or hierarchy begins.
    for (std::size_t row = nm1 + 1; row < end; ++row) {
        const std::string_view id = table_.id(row);
        if (base::prefixTest(id, "NM1") || base::prefixTest(id, "HL") || base::prefixTest(id, "LX") ||
            base::prefixTest(id, "CLM"))
            return {};
        if (base::prefixTest(id, "REF") && --r == 0) {
            if (needsValue && table_.element(row, 2).empty())
                return {};
            return part(row, e, 0);
        }
    }
    return {};
}

std::string ClaimLookup::headerSearch(int scope, std::string_view a, std::string_view q, std::string_view follow,
                                      std::string_view q2, int e, int c) const
{
    std::size_t end = table_.size(), hls = 0;
    for (std::size_t r = 0; r < table_.size(); ++r)
        if (base::prefixTest(table_.id(r), "HL") && ++hls == static_cast<std::size_t>(scope)) {
            end = r;
            break;
        }
    std::size_t anchor = kNone;
    for (std::size_t r = 0; r < end; ++r)
        if (base::prefixTest(table_.id(r), a) && base::prefixTest(table_.element(r, 1), q)) {
            anchor = r;
            break;
        }
    if (anchor == kNone)
        return {};
    if (follow.empty())
        return part(anchor, e, c);
    for (std::size_t r = anchor + 1; r < end; ++r) {
        const std::string_view id = table_.id(r);
        if (!q.empty() && base::prefixTest(id, a))
            return {};
        if (base::prefixTest(id, follow) && base::prefixTest(table_.element(r, 1), q2))
            return part(r, e, c);
    }
    return {};
}

std::size_t ClaimLookup::blockNm1(std::size_t item, std::string_view q, std::size_t* blockEnd) const
{
    const Rows rows = itemRows(item);
    if (rows.first >= tableEnd_ || blockStart_.empty())
        return kNone;
    const std::int32_t b = table_.row(rows.first).billingProviders;
    if (b < 0 || static_cast<std::size_t>(b) >= blockStart_.size() || blockStart_[static_cast<std::size_t>(b)] == kNone)
        return kNone;
    const std::size_t start = blockStart_[static_cast<std::size_t>(b)];
    std::size_t end = tableEnd_;
    for (std::size_t next = static_cast<std::size_t>(b) + 1; next < blockStart_.size(); ++next)
        if (blockStart_[next] != kNone) {
            end = std::min(end, blockStart_[next]);
            break;
        }
    *blockEnd = end;
    std::size_t hl = kNone;
    for (std::size_t r = start; r < end; ++r)
        if (base::prefixTest(table_.id(r), "HL")) {
            hl = r;
            break;
        }
    if (hl == kNone)
        return kNone;
    // The provider's own segments stand between its HL and the next HL.
    for (std::size_t r = hl + 1; r < end && !base::prefixTest(table_.id(r), "HL"); ++r)
        if (base::prefixTest(table_.id(r), "NM1") && base::prefixTest(table_.element(r, 1), q))
            return r;
    return kNone;
}

std::string ClaimLookup::format(const ClaimField& f, std::string v) const
{
    switch (f.format) {
    case F::None:
    case F::SegmentId:
        return v;
    case F::YesNo:
        return translate(v, {{"Y", "Yes"}, {"N", "No"}}, false);
    case F::Assignment:
        return translate(v, {{"A", "Assigned"}, {"N", "Not Assigned"}, {"P", "Patient Refuses to Assign Benefits"}},
                         false);
    case F::RelatedCause:
        return translate(v, {{"AA", "Auto Accident"}, {"AB", "Auto Abuse"}, {"EM", "Employment"}, {"OA", "Other Accident"}},
                         false);
    case F::ToothSurface:
        return translate(v, {{"B", "Buccal"}, {"D", "Distal"}, {"F", "Facial"}, {"I", "Incisal"}, {"L", "Lingual"},
                             {"M", "Mesial"}, {"O", "Occlusal"}},
                         false);
    case F::UnitType:
        return translate(v, {{"DA", "Days"}, {"UN", "Unit"}, {"F2", "International Unit"}}, false);
    case F::AdmissionType:
        return translate(v, {{"1", "Emergency"}, {"2", "Urgent"}, {"3", "Elective"}, {"4", "Newborn"},
                             {"7", "Emergency Room"}, {"9", "Information Not Available"}},
                         true);
    case F::AdmissionSource:
        return translate(v, {{"1", "Physician Referal"}, {"2", "Clinic Referal"}, {"3", "HMO Referal"},
                             {"4", "Transfer form a Hospital"}, {"5", "Transfer form SNF"},
                             {"6", "Transfer form Another care Facility"}, {"7", "Emergency Room"},
                             {"8", "Court/Law Enforcement"}, {"9", "Information Not Available"},
                             {"A", "Transfer form a Rural Primary Care Hospital"}},
                         true);
    case F::PatientStatus:
        return patientStatus(v);
    case F::DictSbr01:
        return sets::dictionaryCodeText(2, 25, 1, 0, v);
    case F::DictSbr02:
        return sets::dictionaryCodeText(2, 25, 2, 0, v);
    case F::DictSbr09:
        return sets::dictionaryCodeText(2, 25, 9, 0, v);
    case F::DictPat01:
        return sets::dictionaryCodeText(2, 47, 1, 0, v);
    case F::DictNm108:
        return sets::dictionaryCodeText(2, 13, 8, 0, v);
    case F::DictRef01:
        return sets::dictionaryCodeText(2, 111, 2, 0, v);
    case F::DictClm051:
        return sets::dictionaryCodeText(2, 55, 5, 1, v);
    }
    return v;
}

std::string ClaimLookup::special(const ClaimField& f, std::string_view rest, std::size_t k, std::size_t item) const
{
    const Rows rows = itemRows(item);
    const std::string& n = f.name;
    if (n == "CLAIMAMTDDDDDD_CC")
        return dollarsAndCents(claimSearch(rows, k, "CLM", "", "", "", 2, 0));
    if (n == "MULTICLAIMTOTAL") {
        std::vector<std::string> amounts;
        const std::size_t count = claimCount(item);
        for (std::size_t j = 1; j <= count; ++j)
            amounts.push_back(claimSearch(rows, j, "CLM", "", "", "", 2, 0));
        return sumAmounts(amounts, 2);
    }
    if (n == "DISCHARGEDATE") {
        std::string v = claimSearch(rows, k, "CR6", "", "", "", 5, 0);
        return v.empty() ? claimSearch(rows, k, "DTP", "096", "", "", 3, 0) : v;
    }
    if (n == "TYPEOFBILL")
        return claimSearch(rows, k, "CLM", "", "", "", 5, 1) + claimSearch(rows, k, "CLM", "", "", "", 5, 3);
    if (n == "K3DATA") {
        const std::string v = claimSearch(rows, k, "K3", "", "", "", 1, 1);
        if (rest.empty())
            return v;
        // "_start_length", both counted from 1.
        if (rest.front() != '_')
            return {};
        const std::size_t bar = rest.find('_', 1);
        if (bar == std::string_view::npos)
            return {};
        const std::size_t start = numberAfter(rest.substr(1, bar - 1));
        const std::size_t length = numberAfter(rest.substr(bar + 1));
        if (start == 0 || length == 0 || start > v.size())
            return {};
        return v.substr(start - 1, length);
    }
    if (n == "SUBCLMTYPECODE") {
        const std::string v = claimSearch(rows, 1, "SBR", "", "", "", 9, 0);
        return sets::dictionaryCodeText(2, 25, 9, 0, v).empty() ? std::string() : v;
    }
    if (n == "DDDDDD_CC") {
        if (rest.empty())
            return {};
        const std::string v = lineSearch(rows, k, rest, "SV1", "", 2, 0);
        return v.empty() ? v : dollarsAndCents(v);
    }
    if (n == "MM_DD_YY_DOSF" || n == "MM_DD_YY_DOST") {
        if (rest.empty())
            return {};
        return shortDate(lineSearch(rows, k, rest, "DTP", "472", 3, 0), n.back() == 'T');
    }
    if (n == "TOOTHSURFACE") {
        const std::size_t c = numberAfter(rest);
        if (c == 0)
            return {};
        const std::string v = lineSearch(rows, k, "", "TOO", "", 3, static_cast<int>(c));
        return v.empty() ? v : format(f, v);
    }
    if (n == "CLAIMTYPE") {
        if (!lineSearch(rows, k, "1", "SV1", "", 0, 0).empty())
            return "Professional";
        if (!lineSearch(rows, k, "1", "SV2", "", 0, 0).empty())
            return "Institutional";
        if (!lineSearch(rows, k, "1", "SV3", "", 0, 0).empty())
            return "Dental";
        return "Claim Type Error";
    }
    return {};
}

std::string ClaimLookup::value(const ClaimField& f, std::string_view rest, std::size_t k, std::size_t item) const
{
    const Rows rows = f.search == S::Special ? Rows{} : itemRows(item);
    // Facilities are NM1*77 in 5010 interchanges and NM1*FA before.
    const std::string_view partyQualifier =
        is5010_ && f.followQualifier == "FA" ? std::string_view("77") : std::string_view(f.followQualifier);
    const std::string_view anchorQualifier =
        is5010_ && f.qualifier == "FA" ? std::string_view("77") : std::string_view(f.qualifier);
    std::string v;
    switch (f.search) {
    case S::Unsupported:
        return {};
    case S::Special:
        return special(f, rest, k, item);
    case S::Claim:
    case S::Subscriber: {
        const std::size_t occurrence = f.search == S::Subscriber ? 1 : k;
        for (std::string_view q : alternatives(anchorQualifier)) {
            v = claimSearch(rows, occurrence, f.segment, q, f.follow, f.followQualifier, f.element, f.component);
            if (!v.empty())
                break;
        }
        break;
    }
    case S::Family: {
        // "01".."12": the first HI with the qualifier; a letter first: the letter's HI.
        std::size_t m = 1;
        std::string_view digits = rest;
        std::string_view qualifiers = f.qualifier;
        if (!rest.empty() && rest.front() >= 'A' && rest.front() <= 'Z') {
            m = static_cast<std::size_t>(rest.front() - 'A' + 1);
            digits = rest.substr(1);
            qualifiers = f.letterQualifiers;
        }
        const std::size_t position = numberAfter(digits);
        if (position == 0 || position > 12)
            return {};
        for (std::string_view q : alternatives(qualifiers)) {
            v = claimSearch(rows, k, f.segment, q, "", "", static_cast<int>(position), f.component, m);
            if (!v.empty())
                break;
        }
        break;
    }
    case S::Line:
        if (rest.empty() || !allDigits(rest))
            return {};
        v = lineSearch(rows, k, rest, f.follow, f.followQualifier, f.element, f.component);
        break;
    case S::ClaimProvider: {
        const std::size_t nm1 = claimProviderRow(rows, k, f.followQualifier);
        v = nm1 == kNone ? std::string() : part(nm1, f.element, 0);
        break;
    }
    case S::ClaimProviderAddress: {
        const std::size_t nm1 = claimProviderRow(rows, k, f.followQualifier);
        for (std::size_t r = nm1 == kNone ? rows.end : nm1 + 1; r < rows.end; ++r) {
            const std::string_view id = table_.id(r);
            if (base::prefixTest(id, "NM1") || base::prefixTest(id, "HL"))
                break;
            if (base::prefixTest(id, f.segment)) {
                v = part(r, f.element, 0);
                break;
            }
        }
        break;
    }
    case S::ClaimProviderReference: {
        const std::size_t r = rest.empty() ? 1 : numberAfter(rest);
        v = referenceAfter(claimProviderRow(rows, k, f.followQualifier), rows.end, r, f.element, false);
        break;
    }
    case S::Address: {
        // anchor, then the party's NM1, then its N3 or N4
        if (k == 0)
            return {};
        const std::vector<std::size_t>& anchors = rowsWithId(rows, f.segment);
        std::size_t anchor = kNone, r = 0;
        for (std::size_t i = k - 1; i < anchors.size(); ++i)
            if (base::prefixTest(table_.element(anchors[i], 1), f.qualifier)) {
                anchor = anchors[i];
                break;
            }
        std::size_t nm1 = kNone;
        for (r = anchor == kNone ? rows.end : anchor + 1; r < rows.end; ++r) {
            if (base::prefixTest(table_.id(r), f.segment) && !f.qualifier.empty())
                break;
            if (base::prefixTest(table_.id(r), "NM1") && base::prefixTest(table_.element(r, 1), partyQualifier)) {
                nm1 = r;
                break;
            }
        }
        for (r = nm1 == kNone ? rows.end : nm1 + 1; r < rows.end; ++r) {
            if (base::prefixTest(table_.id(r), "NM1"))
                break;
            if (base::prefixTest(table_.id(r), f.follow)) {
                v = part(r, f.element, 0);
                break;
            }
        }
        break;
    }
    case S::Reference: {
        const std::size_t r = numberAfter(rest);
        if (r == 0 || rows.subscriber >= rows.end)
            return {};
        // The item's first k NM1 rows are passed over (the first is the subscriber's own).
        const std::vector<std::size_t>& names = rowsWithId(rows, "NM1");
        std::size_t nm1 = kNone;
        for (std::size_t i = k; i < names.size(); ++i)
            if (base::prefixTest(table_.element(names[i], 1), partyQualifier)) {
                nm1 = names[i];
                break;
            }
        v = referenceAfter(nm1, rows.end, r, f.element, f.needsValue);
        break;
    }
    case S::Header1:
    case S::Header2:
        v = headerSearch(f.search == S::Header1 ? 1 : 2, f.segment, f.qualifier, f.follow, f.followQualifier, f.element,
                         f.component);
        break;
    case S::HeaderReference: {
        const std::size_t r = numberAfter(rest);
        std::size_t nm1 = kNone;
        for (std::size_t row = 0; row < tableEnd_; ++row)
            if (base::prefixTest(table_.id(row), "NM1") && base::prefixTest(table_.element(row, 1), f.followQualifier)) {
                nm1 = row;
                break;
            }
        v = referenceAfter(nm1, tableEnd_, r, f.element, false);
        break;
    }
    case S::Block: {
        std::size_t end = 0;
        const std::size_t nm1 = blockNm1(item, f.qualifier, &end);
        if (nm1 == kNone)
            return {};
        if (f.follow.empty()) {
            v = part(nm1, f.element, 0);
            break;
        }
        for (std::size_t r = nm1 + 1; r < end; ++r) {
            const std::string_view id = table_.id(r);
            if (base::prefixTest(id, "NM1") || base::prefixTest(id, "HL"))
                break;
            if (base::prefixTest(id, f.follow)) {
                v = part(r, f.element, 0);
                break;
            }
        }
        break;
    }
    case S::BlockReference: {
        std::size_t end = 0;
        const std::size_t nm1 = blockNm1(item, f.followQualifier, &end);
        v = referenceAfter(nm1, end, rest.empty() ? 1 : numberAfter(rest), f.element, false);
        break;
    }
    case S::BlockSecondary: {
        // The identifiers in the order of the reference-qualifier list, each qualifier's first REF.
        std::size_t end = 0;
        const std::size_t nm1 = blockNm1(item, f.followQualifier, &end);
        if (nm1 == kNone)
            return {};
        std::vector<std::size_t> refs;
        for (std::size_t r = nm1 + 1; r < end; ++r) {
            const std::string_view id = table_.id(r);
            if (base::prefixTest(id, "NM1") || base::prefixTest(id, "HL"))
                break;
            if (base::prefixTest(id, "REF"))
                refs.push_back(r);
        }
        std::size_t want = rest.empty() ? 1 : numberAfter(rest);
        if (want == 0)
            return {};
        for (const auto& [code, text] : sets::dictionaryCodes(111, 2, 0, 2)) {
            const std::string c = base::trimBlanks(code);
            for (std::size_t r : refs)
                if (sameQualifier(base::trimBlanks(table_.element(r, 1)), c)) {
                    if (--want == 0)
                        v = part(r, f.element, 0);
                    break;
                }
            if (want == 0)
                break;
        }
        break;
    }
    }
    return v.empty() && f.format != F::AdmissionType && f.format != F::AdmissionSource && f.format != F::PatientStatus
               ? v
               : format(f, std::move(v));
}

std::string ClaimLookup::userField(std::string_view name, std::size_t k, std::size_t item, bool claimLevel) const
{
    const std::string up = base::upperCase(name);
    for (const base::UserDefinedField& u : userFields_) {
        if (u.name.empty() || !base::prefixTest(up, base::upperCase(u.name)))
            continue;
        const bool isClaim = base::prefixTest(u.loop, "23") || base::prefixTest(u.loop, "24");
        if (isClaim != claimLevel)
            continue;
        const long ret = base::leadingNumber(u.returns);
        if (ret < 1)
            continue;
        const int e = static_cast<int>(ret - 1);
        std::string v;
        if (claimLevel) {
            Rows rows = itemRows(item);
            for (std::size_t r = rows.first; r < rows.end && v.empty(); ++r)
                if (base::prefixTest(table_.id(r), "HL") && base::prefixTest(table_.element(r, 3), "22")) {
                    Rows from = rows;
                    from.subscriber = r;
                    v = claimSearch(from, k, u.segment, u.qualifier, "", "", e, 0);
                }
        } else {
            for (std::size_t r = 0; r < tableEnd_; ++r)
                if (base::prefixTest(table_.id(r), u.segment) && base::prefixTest(table_.element(r, 1), u.qualifier)) {
                    v = part(r, e, 0);
                    break;
                }
        }
        if (!v.empty())
            return v;
    }
    return {};
}

std::string ClaimLookup::claimField(std::size_t k, std::size_t item, std::string_view name) const
{
    if (item == 0)
        return {};
    const ResolvedField found = resolveClaimField(name);
    if (found.field)
        return found.field->header ? std::string() : value(*found.field, found.rest, k, item);
    return userField(name, k, item, true);
}

std::string ClaimLookup::headerField(std::size_t item, std::string_view name) const
{
    if (item == 0)
        return {};
    const ResolvedField found = resolveClaimField(name);
    if (found.field)
        return found.field->header ? value(*found.field, found.rest, 1, item) : std::string();
    return userField(name, 1, item, false);
}

std::string ClaimLookup::field(std::size_t k, std::size_t item, std::string_view name) const
{
    if (item == 0)
        return {};
    const ResolvedField found = resolveClaimField(name);
    if (found.field)
        return value(*found.field, found.rest, found.field->header ? 1 : k, item);
    const std::string v = userField(name, k, item, true);
    return v.empty() ? userField(name, k, item, false) : v;
}

} // namespace viewer
