/*
 * Turns field names such as CLAIMTOTALPAID or PROCADJAMT1.2.6 into text read from a remittance's
 * segments, at three levels: the remittance header with its provider adjustments, a claim, and a
 * claim's service line. Claims are numbered from 1 through itemIndex. Each one's shown CLP row is
 * mapped to a loaded row, and every segment read then goes to the loaded table, with the loop tree
 * giving set, claim and party bounds. Header rows are gathered once per set, and once per claim in
 * a one-entry cache. A claim's rows and SVC lines sit in another one-entry cache. Fixed tables map
 * most names to a segment, qualifier and element, and the free functions format amounts, dates and
 * totals.
 */
#include "sets/remittance/remit_fields.h"

#include "base/text.h"
#include "sets/claims/claim_lookup.h"
#include "sets/codes/code_tables.h"

#include <algorithm>
#include <array>

namespace sets {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number of at most nine digits; anything else gives 0 (no such line, CAS or PLB).
std::size_t smallNumber(std::string_view s)
{
    // Rejects empty text, more than nine characters and any non-digit, so "007" gives 7 while "",
    // "7a" and "1234567890" all give 0. Nine digits stay below 10^9, so the sum cannot overflow
    // size_t.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), isDigit))
        return 0;
    std::size_t n = 0;
    for (char c : s)
        n = n * 10 + static_cast<std::size_t>(c - '0');
    return n;
}

// "PROCADJCODE2.1.6" -> "PROCADJCODE" and {2, 1, 6}; a name without a suffix gives no numbers.
std::pair<std::string_view, std::vector<std::size_t>> splitSuffix(std::string_view name)
{
    // Walks back over trailing digits and dots: for "PROCADJCODE2.1.6" cut stops at 11, leaving
    // the base "PROCADJCODE" and the suffix "2.1.6".
    std::size_t cut = name.size();
    while (cut > 0 && (isDigit(name[cut - 1]) || name[cut - 1] == '.'))
        --cut;
    std::vector<std::size_t> numbers;
    std::string_view rest = name.substr(cut);
    // Reads at most three dot-separated numbers, and an empty or unreadable piece counts as 0, so
    // "A2..5" gives {2, 0, 5} and "A.." gives {0, 0}.
    while (!rest.empty() && numbers.size() < 3) {
        const std::size_t dot = rest.find('.');
        numbers.push_back(smallNumber(rest.substr(0, dot)));
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    return {name.substr(0, cut), numbers};
}

// One claim-level field: the first segment in the claim with this ID, and with this qualifier if
// one is given, supplies the element, optionally turned into dictionary text.
struct Rule {
    std::string_view name;
    std::string_view id;
    std::string_view qualifier; // element 01 must equal it; "" any
    // Counted from 1, as element(r, 1) is the one the qualifier is compared with.
    std::size_t element;
    std::size_t component; // 0 = the whole element
    // When set, the element's code is passed to dictionaryText and that text is returned instead
    // of the code.
    std::optional<DictionaryList> list = std::nullopt;
};

using DL = DictionaryList;

// Claim-level fields that are one segment's element: the first segment of the claim wins.
constexpr std::array kClaimRules = {
    Rule{"CLAIMPATCTL", "CLP", "", 1, 0},
    Rule{"CLAIMSTATUSCODE", "CLP", "", 2, 0},
    Rule{"CLAIMSTATUS", "CLP", "", 2, 0, DL::Clp02ClaimStatus},
    Rule{"CLAIMSTATUSDESC", "CLP", "", 2, 0, DL::Clp02ClaimStatus},
    Rule{"CLAIMTOTALCHARGE", "CLP", "", 3, 0},
    Rule{"CLAIMTOTALPAID", "CLP", "", 4, 0},
    Rule{"PATRESPONSIBLE", "CLP", "", 5, 0},
    Rule{"FILIND", "CLP", "", 6, 0},
    Rule{"FILINDDESC", "CLP", "", 6, 0, DL::Clp06FilingIndicator},
    Rule{"PAYERCLAIMCODE", "CLP", "", 7, 0},
    Rule{"FACILITYTYPECODE", "CLP", "", 8, 0},
    Rule{"CLAIMFREQ", "CLP", "", 9, 0},
    Rule{"PATSTATCODE", "CLP", "", 10, 0},
    Rule{"DRGCODE", "CLP", "", 11, 0},
    Rule{"DRGQTY", "CLP", "", 12, 0},
    Rule{"DISCHGPCT", "CLP", "", 13, 0},
    Rule{"CLMADJGRPCODE", "CAS", "", 1, 0},
    Rule{"CLMADJCODE", "CAS", "", 2, 0},
    Rule{"CLMADJAMT", "CAS", "", 3, 0},
    Rule{"CLMADJQTY", "CAS", "", 4, 0},
    Rule{"CLMADJGRPDESC", "CAS", "", 1, 0, DL::Cas01Group},
    Rule{"CLMREMARKCODE", "LQ", "", 2, 0},
    Rule{"CLMCODELISTQUALIFIER", "LQ", "", 1, 0},
    Rule{"CLAIMDATEEXP", "DTM", "036", 2, 0},
    Rule{"CLAIMDATEREC", "DTM", "050", 2, 0},
    Rule{"CLAIMMSTATEMENTPERIODSTART", "DTM", "232", 2, 0},
    Rule{"CLAIMMSTATEMENTPERIODEND", "DTM", "233", 2, 0},
    Rule{"XOVERCARRIER", "NM1", "TT", 3, 0},
    Rule{"PATLNAME", "NM1", "QC", 3, 0},
    Rule{"PATFNAME", "NM1", "QC", 4, 0},
    Rule{"PATMI", "NM1", "QC", 5, 0},
    Rule{"PATIDQUALCODE", "NM1", "QC", 8, 0},
    Rule{"PATID", "NM1", "QC", 9, 0},
    Rule{"PATIDQUAL", "NM1", "QC", 8, 0, DL::PatientNm108},
    Rule{"SUBLNAME", "NM1", "IL", 3, 0},
    Rule{"SUBFNAME", "NM1", "IL", 4, 0},
    Rule{"SUBMI", "NM1", "IL", 5, 0},
    Rule{"SUBIDQUALCODE", "NM1", "IL", 8, 0},
    Rule{"SUBID", "NM1", "IL", 9, 0},
    Rule{"SUBIDQUAL", "NM1", "IL", 8, 0, DL::PatientNm108},
    Rule{"SERVICEPROVIDER", "NM1", "82", 3, 0},
    Rule{"SERVICEPROVIDERID", "NM1", "82", 9, 0},
    Rule{"SERVICEPROVIDERIDQUAL", "NM1", "82", 8, 0, DL::ServiceProviderNm108},
    Rule{"MEDICALRECORDIDNUMBER", "REF", "EA", 2, 0},
    Rule{"GROUPPOLICYNUMBER", "REF", "1L", 2, 0},
    Rule{"MEMBERIDNUMBER", "REF", "1W", 2, 0},
    Rule{"REPRICECLAIMREFNUMBER", "REF", "9A", 2, 0},
    Rule{"ADJREPRICECLAIMREFNUMBER", "REF", "9C", 2, 0},
    Rule{"EMPLOYEEIDNUMBER", "REF", "A6", 2, 0},
    Rule{"AUTHORIZATIONNUMBER", "REF", "BB", 2, 0},
    Rule{"CLASSCONTRACTCODE", "REF", "CE", 2, 0},
    Rule{"ORIGINALREFNUMBER", "REF", "F8", 2, 0},
    Rule{"PRIORAUTHORIZATIONMUMBER", "REF", "G1", 2, 0},
    Rule{"BENEFITIDNUMBER", "REF", "G3", 2, 0},
    Rule{"INSURANCEPOLICYNUMBER", "REF", "IG", 2, 0},
    Rule{"SSN", "REF", "SY", 2, 0},
    Rule{"RENPROVBLUECROSSID", "REF", "1A", 2, 0},
    Rule{"RENPROVBULESHIELDDID", "REF", "1B", 2, 0},
    Rule{"RENPROVMEDICAREID", "REF", "1C", 2, 0},
    Rule{"RENPROVMEDICAIDID", "REF", "1D", 2, 0},
    Rule{"RENPROVUPINID", "REF", "1G", 2, 0},
    Rule{"RENPROVCHAMPUSID", "REF", "1H", 2, 0},
    Rule{"RENPROVFACILITYID", "REF", "1J", 2, 0},
    Rule{"RENPROVNPIID", "REF", "HPI", 2, 0},
    Rule{"RENPROVTAXID", "REF", "TJ", 2, 0},
    Rule{"MOAPERCENT", "MOA", "", 1, 0},
    Rule{"MOAMOUNTPAYABLE", "MOA", "", 2, 0},
    Rule{"MOAREMARK1", "MOA", "", 3, 0},
    Rule{"MOAREMARK2", "MOA", "", 4, 0},
    Rule{"MOAREMARK3", "MOA", "", 5, 0},
    Rule{"MOAREMARK4", "MOA", "", 6, 0},
    Rule{"MOAREMARK5", "MOA", "", 7, 0},
    Rule{"MOAPAYMENT", "MOA", "", 8, 0},
    Rule{"MOANONPAYABLE", "MOA", "", 9, 0},
};

// MIA01 .. MIA23 in element order.
constexpr std::array<std::string_view, 23> kMiaNames = {
    "MIACOVDVC",      "MIAOPOUTAMT",    "MIALIFPSYDAYS",   "MIADRGAMT",     "MIAREMARK1",        "MIASHAREAMT",
    "MIAMSPPASSAMT",  "MIAPPSCAPAMT",   "MIAFSPDRGAMT",    "MIAHSPDRGAMT",  "MIADHSDRGAMT",      "MIAOLDCAPAMT",
    "MIAIMEAMT",      "MIAOHSDRG",      "MIACOSTRPTDATCNT", "MIAOFSDRG",    "MIAPPSCAPOUTAMT",   "MIAINDTEACHAMT",
    "MIANONPAYPROAMT", "MIAREMARK2",    "MIAREMARK3",      "MIAREMARK4",    "MIACAPEXCPAMT",
};

// The fields PRIMARY, SECONDARY and TERTIARY can be put in front of; the last four only
// count for claims processed as primary, secondary or tertiary without forwarding.
constexpr std::array<std::string_view, 13> kOrderFields = {
    "CLAIMPATCTL", "CLAIMTOTALCHARGE", "CLAIMTOTALPAID", "PATRESPONSIBLE", "FILINDDESC", "FILIND",    "PAYERCLAIMCODE",
    "FACILITYTYPECODE", "CLAIMFREQ",   "PATSTATCODE",    "DRGCODE",        "DRGQTY",     "DISCHGPCT",
};

// Qualifiers that a CLAIMSUPPLEMENTALAMT name (and, in the next list, a CLAIMSUPPLEMENTALQTY name)
// may end with; any other ending gives an empty field without a lookup.
constexpr std::array<std::string_view, 13> kAmountQualifiers = {"AU", "D8", "DY", "F5", "I",  "NL", "T2",
                                                                "ZK", "ZL", "ZM", "ZN", "ZO", "ZZ"};
constexpr std::array<std::string_view, 15> kQuantityQualifiers = {"CA", "CD", "LA", "LE", "NA", "NE", "NR", "OU",
                                                                  "PS", "VS", "ZK", "ZL", "ZM", "ZN", "ZO"};

// Linear membership test over a short fixed list.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Service-line fields that are an element of the SVC itself or of the first segment after it.
struct LineRule {
    std::string_view name;
    std::string_view id; // "SVC": the anchor itself
    std::string_view qualifier;
    std::size_t element;
    // 0 reads the whole element; for the SVC rules a nonzero value picks a part of composite
    // SVC01, e.g. component 2 for the procedure code.
    std::size_t component;
};

// Matched against the name with its numeric suffix removed. Each non-SVC rule takes the first
// matching segment between the line's SVC and the next SVC or the claim's end.
constexpr std::array kLineRules = {
    LineRule{"PROCEDURE", "SVC", "", 1, 2},
    LineRule{"PROCEDURECODE", "SVC", "", 1, 2},
    LineRule{"PROCEDUREMODA", "SVC", "", 1, 3},
    LineRule{"PROCEDUREMODB", "SVC", "", 1, 4},
    LineRule{"PROCEDUREMODC", "SVC", "", 1, 5},
    LineRule{"PROCEDUREMODD", "SVC", "", 1, 6},
    LineRule{"PROCEDUREDESCRIPTION", "SVC", "", 1, 7},
    LineRule{"PROCBILLEDAMT", "SVC", "", 2, 0},
    LineRule{"PROCPAYAMT", "SVC", "", 3, 0},
    LineRule{"PROCREVENUECODE", "SVC", "", 4, 0},
    LineRule{"PROCUNITSPAID", "SVC", "", 5, 0},
    LineRule{"PROCUNITS", "SVC", "", 7, 0},
    LineRule{"DATEOFSERVICE", "DTM", "472", 2, 0},
    LineRule{"SERVICEDATEFROM", "DTM", "150", 2, 0},
    LineRule{"SERVICEDATETO", "DTM", "151", 2, 0},
    LineRule{"PROCPRIORAUTHNUMBER", "REF", "G1", 2, 0},
    LineRule{"PROCCTLNUMBER", "REF", "6R", 2, 0},
    LineRule{"PROCALLOWEDAMT", "AMT", "B6", 2, 0},
    LineRule{"PROCPERDAYLIMITAMT", "AMT", "DY", 2, 0},
    LineRule{"PROCDEDUCTIONAMT", "AMT", "KH", 2, 0},
    LineRule{"PROCNETBILLEDAMT", "AMT", "NE", 2, 0},
    LineRule{"PROCTAXAMT", "AMT", "T", 2, 0},
    LineRule{"PROCTOTALBEFORETAXESAMT", "AMT", "T2", 2, 0},
    LineRule{"PROCCOADJAMT", "CAS", "CO", 3, 0},
    LineRule{"PROCCODELISTQUALIFIER", "LQ", "", 1, 0},
    LineRule{"PROCREMARKCODE", "LQ", "", 2, 0},
};

} // namespace

// Pads to two decimals without rounding or checking digits: "12" gives "12.00", "12." gives
// "12.00", "12.5" gives "12.50", and "12.345" stays as it is.
std::string remitAmountText(std::string_view v)
{
    // An absent amount is written ".00" wherever an amount is written at all; lines that are
    // only written for a value ask whether the value is there before they ask for its text.
    if (v.empty())
        return ".00";
    const std::size_t dot = v.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(v) + ".00";
    const std::size_t decimals = v.size() - dot - 1;
    // A trailing point ("12.") is read as no decimals, not as text to put ".00" behind.
    if (decimals == 0)
        return std::string(v) + "00";
    if (decimals == 1)
        return std::string(v) + "0";
    return std::string(v);
}

// Rewrites an eight-character CCYYMMDD value as MM/DD/CCYY by position alone, without checking
// digits; any other length comes back unchanged.
std::string remitDateText(std::string_view v)
{
    if (v.size() != 8)
        return std::string(v);
    return std::string(v.substr(4, 2)) + "/" + std::string(v.substr(6, 2)) + "/" + std::string(v.substr(0, 4));
}

std::string remitDateRangeText(std::string_view v)
{
    // Only CCYYMMDD-CCYYMMDD, 17 characters with digits on both sides of a hyphen at index 8, is a
    // range; it becomes "MM/DD/CCYY - MM/DD/CCYY", and anything else is formatted as one date.
    const bool range = v.size() == 17 && v[8] == '-' &&
                       std::all_of(v.begin(), v.begin() + 8, isDigit) && std::all_of(v.begin() + 9, v.end(), isDigit);
    if (!range)
        return remitDateText(v);
    return remitDateText(v.substr(0, 8)) + " - " + remitDateText(v.substr(9));
}

// Sums amount strings after removing spaces, dropping any that is not a signed decimal; e.g.
// {"1.50", " 2 ", "", "x"} passes only {"1.50", "2"} on.
std::string remitTotal(const std::vector<std::string>& amounts)
{
    std::vector<std::string> numbers;
    numbers.reserve(amounts.size());
    for (const std::string& a : amounts) {
        std::string t;
        for (char c : a)
            if (c != ' ')
                t += c;
        // [+-]digits[.digits], at least one digit: anything else is no amount.
        std::size_t i = t.empty() || (t[0] != '-' && t[0] != '+') ? 0 : 1;
        std::size_t digits = 0;
        for (; i < t.size() && isDigit(t[i]); ++i)
            ++digits;
        // A point may follow with more digits. Digits on both sides are counted together, so ".5"
        // and "5." both qualify.
        if (i < t.size() && t[i] == '.')
            for (++i; i < t.size() && isDigit(t[i]); ++i)
                ++digits;
        // The whole text must be consumed, so "1.2.3" or "5-" is dropped.
        if (digits > 0 && i == t.size())
            numbers.push_back(std::move(t));
    }
    return viewer::sumAmounts(numbers, 0);
}

// The loaded table and loop tree are taken from the shown table, and tree row numbers index load_.
// itemIndex_ holds, for claim k, the shown row at position k-1.
RemitFields::RemitFields(const viewer::SegmentTable& table, std::vector<std::size_t> itemIndex)
    : shown_(table), load_(table.loadedTable()), tree_(table.loopTree()), itemIndex_(std::move(itemIndex))
{
}

// Maps a 1-based claim number to its CLP row in the loaded table. Claim 0 gives nullopt, as does a
// number past itemIndex_, a shown row that is not CLP, or one whose loaded row is missing or not
// CLP.
std::optional<std::size_t> RemitFields::loadedClp(std::size_t claim) const
{
    if (claim == 0 || claim > itemIndex_.size())
        return std::nullopt;
    const std::size_t r = itemIndex_[claim - 1];
    if (r >= shown_.size() || shown_.id(r) != "CLP")
        return std::nullopt;
    const std::optional<std::size_t> l = shown_.loadedRow(r);
    if (!l || *l >= load_.size() || load_.id(*l) != "CLP")
        return std::nullopt;
    return l;
}

// A claim's set is the Set loop enclosing its CLP. Without such a claim, the first set that
// encloses any shown row is used; it is found once, kept in firstSet_, and is kNoLoop when there
// is none.
std::uint32_t RemitFields::setOf(std::size_t claim) const
{
    if (const std::optional<std::size_t> clp = loadedClp(claim))
        return tree_.enclosingRow(*clp, table::LoopRole::Set);
    if (!firstSet_) {
        firstSet_ = table::kNoLoop;
        // Shown rows are tried in order; rows without a loaded counterpart are skipped.
        for (std::size_t r = 0; r < shown_.size(); ++r) {
            const std::optional<std::size_t> l = shown_.loadedRow(r);
            const std::uint32_t set = l ? tree_.enclosingRow(*l, table::LoopRole::Set) : table::kNoLoop;
            if (set != table::kNoLoop) {
                firstSet_ = set;
                break;
            }
        }
    }
    return *firstSet_;
}

namespace {

// Notes the rows of the ranges the remittance level reads, the first of each kind.
void surveyRows(const viewer::SegmentTable& t, const std::vector<table::RowRange>& ranges,
                std::optional<std::size_t>* slots[7])
{
    auto first = [](std::optional<std::size_t>* slot, std::size_t r) {
        if (!*slot)
            *slot = r;
    };
    // Ranges are scanned in the order given, so a row in an earlier range beats one in a later
    // range, and within a range the lowest row wins. The scan stops at the table's end even if a
    // range runs past it.
    for (const auto& [begin, end] : ranges)
        for (std::size_t r = begin; r < end && r < t.size(); ++r) {
            const std::string_view id = t.id(r);
            if (id == "ST")
                first(slots[0], r);
            else if (id == "BPR")
                first(slots[1], r);
            else if (id == "TRN")
                first(slots[2], r);
            else if (id == "REF" && t.element(r, 1) == "EV")
                first(slots[3], r);
            else if (id == "DTM" && t.element(r, 1) == "405")
                first(slots[4], r);
            else if (id == "N1" && t.element(r, 1) == "PR")
                first(slots[5], r);
            else if (id == "N1" && t.element(r, 1) == "PE")
                first(slots[6], r);
        }
}

} // namespace

// Memoized per set in surveys_. A missing set (kNoLoop) gets an empty survey with no rows, which
// is cached as well.
const RemitFields::Survey& RemitFields::setSurvey(std::uint32_t set) const
{
    auto it = surveys_.find(set);
    if (it != surveys_.end())
        return it->second;
    // One pass over the set's ST, header and name loops (and its envelope), so that a
    // detail's few dozen header requests do not each walk them; the provider adjustments
    // are the PLB loops of the set.
    Survey s;
    if (set != table::kNoLoop) {
        // The slot order must match surveyRows: ST, BPR, TRN, REF*EV, DTM*405, N1*PR, N1*PE.
        std::optional<std::size_t>* slots[7] = {&s.st, &s.bpr, &s.trn, &s.refEv, &s.dtm405, &s.n1pr, &s.n1pe};
        surveyRows(load_, table::scopeChain(tree_, set), slots);
        const table::LoopNode& node = tree_.node(set);
        // Every PLB within the set node's rows, in row order, so plb[0] is the first provider
        // adjustment.
        for (std::size_t r = node.first; r < node.end && r < load_.size(); ++r)
            if (load_.id(r) == "PLB")
                s.plb.push_back(r);
    }
    return surveys_.emplace(set, std::move(s)).first->second;
}

const RemitFields::Survey& RemitFields::survey(std::size_t claim) const
{
    // Without a claim named, the remittance is seen as its first claim sees it.
    if (claim == 0 && hasClaim(1))
        claim = 1;
    // The set survey is built first so its slots can fill what the claim's own rows lack; a claim
    // whose CLP lies in no loop simply gets the set's survey.
    const Survey& set = setSurvey(setOf(claim));
    const std::optional<std::size_t> clp = loadedClp(claim);
    const std::uint32_t n = clp ? tree_.loopOf(*clp) : table::kNoLoop;
    if (n == table::kNoLoop)
        return set;
    // One-entry cache keyed by claim number: asking for different claims in turn rebuilds it each
    // time, while repeated requests for one claim do not.
    if (claimSurvey_ && claimSurvey_->first == claim)
        return claimSurvey_->second;
    // The claim's own loop and the rows of its group of claims come before the set's: a
    // value there is the claim's, and another claim's never is.
    std::vector<table::RowRange> own = tree_.scope(n);
    const std::uint32_t parent = tree_.node(n).parent;
    // Only a parent of role Other contributes, and only its ownRows range; a parent of another
    // role adds nothing.
    if (parent != table::kNoLoop && tree_.node(parent).role == table::LoopRole::Other)
        own.push_back(tree_.ownRows(parent));
    Survey s;
    std::optional<std::size_t>* slots[7] = {&s.st, &s.bpr, &s.trn, &s.refEv, &s.dtm405, &s.n1pr, &s.n1pe};
    surveyRows(load_, own, slots);
    std::optional<std::size_t> Survey::*const members[7] = {&Survey::st,    &Survey::bpr,    &Survey::trn,
                                                             &Survey::refEv, &Survey::dtm405, &Survey::n1pr,
                                                             &Survey::n1pe};
    // Each slot that the claim's rows left empty takes the set's row, so a claim without its own
    // N1*PR still reports the set's payer.
    for (auto m : members)
        if (!(s.*m))
            s.*m = set.*m;
    // Provider adjustments are set-wide and are never taken from the claim's rows.
    s.plb = set.plb;
    claimSurvey_ = std::make_pair(claim, std::move(s));
    return claimSurvey_->second;
}

// Counts only the item indices that resolve to a CLP in both tables, so the count can be lower
// than itemIndex_.size().
std::size_t RemitFields::claimCount() const
{
    std::size_t n = 0;
    for (std::size_t k = 1; k <= itemIndex_.size(); ++k)
        n += loadedClp(k).has_value();
    return n;
}

std::size_t RemitFields::providerAdjustmentCount(std::size_t claim) const { return survey(claim).plb.size(); }

// Returns a copy of the survey's row list.
std::vector<std::size_t> RemitFields::providerAdjustmentRows(std::size_t claim) const { return survey(claim).plb; }

bool RemitFields::hasClaim(std::size_t claim) const { return loadedClp(claim).has_value(); }

// Single-entry cache. The returned pointer stays valid only until claimCache is next called for
// another claim, since cache_ is then overwritten, so callers holding a ClaimCache& must not ask
// for a different claim meanwhile.
const RemitFields::ClaimCache* RemitFields::claimCache(std::size_t claim) const
{
    const std::optional<std::size_t> clp = loadedClp(claim);
    if (!clp)
        return nullptr;
    // Checked after loadedClp, so an invalid claim, claim 0 included, never returns the cached
    // entry.
    if (cache_.claim == claim)
        return &cache_;
    ClaimCache c;
    c.claim = claim;
    c.first = *clp;
    const std::uint32_t n = tree_.loopOf(*clp);
    // The loop's bounds are used only when the CLP is the first row of a Claim-role loop;
    // otherwise the range is found by scanning.
    if (n != table::kNoLoop && tree_.node(n).role == table::LoopRole::Claim && tree_.node(n).first == *clp) {
        c.end = tree_.node(n).end;
    } else {
        // A CLP outside any set: up to the next claim, group of claims or envelope.
        c.end = *clp + 1;
        // The scan ends at the table's end if no boundary segment follows.
        while (c.end < load_.size()) {
            const std::string_view id = load_.id(c.end);
            if (id == "CLP" || id == "LX" || id == "PLB" || id == "SE" || id == "GE" || id == "IEA" || id == "ISA" ||
                id == "GS" || id == "ST")
                break;
            ++c.end;
        }
    }
    // SVC rows are the service lines, numbered from 1 in row order.
    for (std::size_t r = c.first; r < c.end; ++r)
        if (load_.id(r) == "SVC")
            c.lines.push_back(r);
    cache_ = std::move(c);
    return &cache_;
}

std::optional<std::pair<std::size_t, std::size_t>> RemitFields::claimRows(std::size_t claim) const
{
    const ClaimCache* c = claimCache(claim);
    if (!c)
        return std::nullopt;
    return std::make_pair(c->first, c->end);
}

std::vector<std::size_t> RemitFields::serviceLineRows(std::size_t claim) const
{
    const ClaimCache* c = claimCache(claim);
    return c ? c->lines : std::vector<std::size_t>();
}

std::size_t RemitFields::serviceLineCount(std::size_t claim) const
{
    const ClaimCache* c = claimCache(claim);
    return c ? c->lines.size() : 0;
}

std::optional<std::pair<std::size_t, std::size_t>> RemitFields::lineRows(const ClaimCache& c, std::size_t line) const
{
    if (line == 0 || line > c.lines.size())
        return std::nullopt;
    const std::size_t end = line < c.lines.size() ? c.lines[line] : c.end;
    return std::make_pair(c.lines[line - 1], end);
}

// Returns the first row in [first, end) with this segment ID whose element 1 equals the qualifier,
// or the first with the ID when the qualifier is empty; end is clipped to the table size.
std::optional<std::size_t> RemitFields::find(std::size_t first, std::size_t end, std::string_view id,
                                             std::string_view qualifier) const
{
    for (std::size_t r = first; r < end && r < load_.size(); ++r)
        if (load_.id(r) == id && (qualifier.empty() || load_.element(r, 1) == qualifier))
            return r;
    return std::nullopt;
}

std::optional<std::size_t> RemitFields::follow(std::optional<std::size_t> anchor, std::string_view id) const
{
    if (!anchor)
        return std::nullopt;
    // The payer's and payee's name loops end at the next name, group of claims, claim or
    // trailer, so a payer without an N3 never shows the payee's street, nor a payee without
    // a REF a claim's reference.
    const std::uint32_t n = tree_.loopOf(*anchor);
    // When the anchor heads its loop, the search covers that loop's rows after it. Otherwise end
    // is anchor + 1, the range is empty, and no segment is found.
    const bool party = n != table::kNoLoop && tree_.node(n).first == *anchor;
    const std::size_t end = party ? tree_.node(n).end : *anchor + 1;
    return find(*anchor + 1, end, id);
}

// An absent row gives an empty string. Component 0 reads the whole element; any other value reads
// that component of it.
std::string RemitFields::value(std::optional<std::size_t> row, std::size_t element, std::size_t component) const
{
    if (!row)
        return {};
    return std::string(component == 0 ? load_.element(*row, element) : load_.component(*row, element, component));
}

std::string RemitFields::dateValue(std::optional<std::size_t> row) const
{
    // DTM02, or a period written as a range (DTM05 "RD8", DTM06 "CCYYMMDD-CCYYMMDD").
    std::string v = value(row, 2);
    // DTM06 is read only when DTM02 is blank, so a filled DTM02 wins even when RD8 is present.
    if (row && base::isBlank(v) && load_.element(*row, 5) == "RD8")
        v = value(row, 6);
    return v;
}

// Unknown names give an empty string, and so do payee-only names asked with the PAYER prefix.
// Codes from BPR01, BPR03 and BPR04 are turned into dictionary text; the other fields are raw
// elements.
std::string RemitFields::remittanceField(std::size_t claim, std::string_view name) const
{
    const Survey& s = survey(claim);
    auto text = [](DictionaryList list, const std::string& code) { return dictionaryText(list, code); };
    if (name == "SETCONTROLNUMBER")
        return value(s.st, 2);
    if (name == "TRANSHANDCODE")
        return text(DL::Bpr01Handling, value(s.bpr, 1));
    if (name == "TRANSTOTALPAYAMT")
        return value(s.bpr, 2);
    if (name == "TRANSDC")
        return text(DL::Bpr03CreditDebit, value(s.bpr, 3));
    if (name == "TRANSPAYMETHOD")
        return text(DL::Bpr04PaymentMethod, value(s.bpr, 4));
    if (name == "TRANSDATE")
        return value(s.bpr, 16);
    if (name == "TRACEREFID")
        return value(s.trn, 2);
    if (name == "TRACEORGID")
        return value(s.trn, 3);
    if (name == "TRACEREFRENCEID")
        return value(s.trn, 4);
    if (name == "RECEIVERID")
        return value(s.refEv, 2);
    if (name == "PRODDATE")
        return value(s.dtm405, 2);
    // Payer and payee share their name, N3 and N4 fields; the street and city rows are the N3 and
    // N4 that follow finds inside the party's loop.
    for (const auto& [prefix, anchor] : {std::pair{std::string_view("PAYER"), s.n1pr}, {"PAYEE", s.n1pe}}) {
        if (!name.starts_with(prefix))
            continue;
        const std::string_view rest = name.substr(prefix.size());
        if (rest == "NAME")
            return value(anchor, 2);
        // ADDRESS1 reads N301 and ADDRESS2 reads N302.
        if (rest == "ADDRESS1" || rest == "ADDRESS2")
            return value(follow(anchor, "N3"), rest.back() == '1' ? 1 : 2);
        if (rest == "CITY")
            return value(follow(anchor, "N4"), 1);
        if (rest == "STATE")
            return value(follow(anchor, "N4"), 2);
        if (rest == "ZIPCODE")
            return value(follow(anchor, "N4"), 3);
        if (prefix == "PAYEE") {
            if (rest == "IDQUAL")
                return text(DL::PayeeN103, value(anchor, 3));
            if (rest == "ID")
                return value(anchor, 4);
            if (rest == "ADIDQUAL")
                return text(DL::PayeeRef01, value(follow(anchor, "REF"), 1));
            if (rest == "ADID")
                return value(follow(anchor, "REF"), 2);
        }
    }
    if (name.starts_with("PROVADJ"))
        return plbField(claim, name);
    return {};
}

// Reads the PLB rows of the claim's survey, which are always the set's. PLB numbers count from 1,
// and 0 or no number means the first PLB.
std::string RemitFields::plbField(std::size_t claim, std::string_view name) const
{
    const std::vector<std::size_t>& plb = survey(claim).plb;
    // at(0) means the first PLB; a number past the last PLB gives nullopt and so an empty value.
    auto at = [&](std::size_t i) -> std::optional<std::size_t> {
        if (i == 0)
            i = 1;
        return i <= plb.size() ? std::optional<std::size_t>(plb[i - 1]) : std::nullopt;
    };
    // Strips "PROVADJ"; this is only reached through names starting with it.
    const std::string_view rest = name.substr(7);
    for (const auto& [field, element] : {std::pair{std::string_view("REFID"), 1}, {"PERIOD", 2}}) {
        if (!rest.starts_with(field))
            continue;
        const std::string_view digits = rest.substr(field.size());
        // A suffix that is neither a number of at most nine digits nor all zeros gives an empty
        // field. "REFID2" reads PLB01 of the second PLB; "REFID" and "REFID0" read it from the
        // first.
        if (!digits.empty() && smallNumber(digits) == 0 && digits.find_first_not_of('0') != std::string_view::npos)
            return {};
        return value(at(smallNumber(digits)), static_cast<std::size_t>(element));
    }
    // REASONCODE<j>, REASONID<j>, AMT<j> of the first PLB; REASONCODE<A-F><i> ... of the i-th.
    for (const std::string_view field : {"REASONCODE", "REASONID", "AMT"}) {
        if (!rest.starts_with(field))
            continue;
        std::string_view tail = rest.substr(field.size());
        if (tail.empty())
            return {};
        std::size_t pair = 0, which = 1;
        // A letter A-F picks the reason pair (1-6), and the digits after it pick the PLB, so
        // "REASONCODEB3" is pair 2 of the third PLB. Without a letter, the digits are the pair and
        // the PLB is the first.
        if (tail.front() >= 'A' && tail.front() <= 'F') {
            pair = static_cast<std::size_t>(tail.front() - 'A') + 1;
            tail.remove_prefix(1);
            if (!tail.empty()) {
                which = smallNumber(tail);
                if (which == 0 && tail.find_first_not_of('0') != std::string_view::npos)
                    return {};
            }
        } else {
            pair = smallNumber(tail);
        }
        // PLB has six reason/amount pairs after PLB01 and PLB02, so any other pair number gives
        // nothing.
        if (pair < 1 || pair > 6)
            return {};
        const std::optional<std::size_t> row = at(which);
        // Pair k's composite reason is element 2k+1 and its amount is 2k+2: pair 2 reads PLB05
        // (component 1 the code, 2 the ID) and PLB06.
        if (field == "AMT")
            return value(row, 2 * pair + 2);
        return value(row, 2 * pair + 1, field == "REASONCODE" ? 1 : 2);
    }
    return {};
}

// Same lookup as remittanceField, so header names are answered here as well as PROVADJ ones.
std::string RemitFields::providerAdjustmentField(std::size_t claim, std::string_view name) const
{
    return remittanceField(claim, name);
}

// Reads the index-th CAS (from 1) before the claim's first SVC, or before the claim's end when it
// has no lines.
std::string RemitFields::claimAdjustment(const ClaimCache& c, std::string_view base, std::size_t index) const
{
    // The i-th CAS of the claim itself: those before its first service line.
    const std::size_t end = c.lines.empty() ? c.end : c.lines.front();
    std::optional<std::size_t> row;
    std::size_t seen = 0;
    for (std::size_t r = c.first; r < end && !row; ++r)
        if (load_.id(r) == "CAS" && ++seen == index)
            row = r;
    if (!row)
        return {};
    if (base == "CLMADJGRPCODE")
        return value(row, 1);
    if (base == "CLMADJGRPDESC")
        return dictionaryText(DL::Cas01Group, value(row, 1));
    if (base == "CLMADJCODE")
        return value(row, 2);
    if (base == "CLMADJAMT")
        return value(row, 3);
    if (base == "CLMADJQTY")
        return value(row, 4);
    std::vector<std::string> amounts;
    // X names sum one column across the six triples: elements 3, 6, ..., 18 for amounts and 4, 7,
    // ..., 19 for quantities.
    for (std::size_t e = base == "XCLMADJAMT" ? 3 : 4; e <= 19; e += 3)
        amounts.emplace_back(load_.element(*row, e));
    const std::string total = remitTotal(amounts);
    // A total made only of '-', '0' and '.' characters, the empty string included, counts as zero
    // and is shown as an empty field.
    const bool zero = total.find_first_not_of("-0.") == std::string::npos;
    return zero ? std::string() : total;
}

// A name like PRIMARYCLAIMTOTALPAID gives the field only when CLP02 matches that order. The field
// itself is fetched again through claimField, which reuses cache_ because the claim is the same.
std::string RemitFields::primaryField(const ClaimCache& c, std::string_view rest, std::string_view order) const
{
    if (!listed(kOrderFields, rest))
        return {};
    const std::string_view status = load_.element(c.first, 2);
    const bool forwardedToo = rest != "PATSTATCODE" && rest != "DRGCODE" && rest != "DRGQTY" && rest != "DISCHGPCT";
    const std::string_view processed = order == "PRIMARY" ? "1" : order == "SECONDARY" ? "2" : "3";
    const std::string_view forwarded = order == "PRIMARY" ? "19" : order == "SECONDARY" ? "20" : "21";
    // CLP02 "1", "2" or "3" admits any listed field; "19", "20" or "21" admits all but the last
    // four, so PRIMARYDRGCODE with CLP02 "19" is empty.
    if (status == processed || (forwardedToo && status == forwarded))
        return claimField(c.claim, rest);
    return {};
}

// Name lookups run in a fixed order, and exact names in kClaimRules come first. An unsuffixed
// CLMADJCODE therefore takes the first CAS anywhere in the claim's rows, while CLMADJCODE1 goes to
// claimAdjustment, which counts only CAS before the first SVC.
std::string RemitFields::claimField(std::size_t claim, std::string_view name) const
{
    const ClaimCache* cp = claimCache(claim);
    if (!cp)
        return {};
    const ClaimCache& c = *cp;
    for (const Rule& rule : kClaimRules) {
        if (rule.name != name)
            continue;
        const std::optional<std::size_t> row = find(c.first, c.end, rule.id, rule.qualifier);
        const std::string v = rule.id == "DTM" ? dateValue(row) : value(row, rule.element, rule.component);
        return rule.list ? dictionaryText(*rule.list, v) : v;
    }
    // MIA names are matched before splitSuffix runs, so MIAREMARK1 is read as MIA05 and never
    // split into a base and a suffix.
    for (std::size_t i = 0; i < kMiaNames.size(); ++i)
        if (kMiaNames[i] == name)
            return value(find(c.first, c.end, "MIA"), i + 1);
    // "O" when the claim has an MOA, else "I" when it has an MIA, else "N".
    if (name == "MOAMIATYPE")
        return find(c.first, c.end, "MOA") ? "O" : find(c.first, c.end, "MIA") ? "I" : "N";
    for (const std::string_view order : {"PRIMARY", "SECONDARY", "TERTIARY"})
        if (name.starts_with(order))
            return primaryField(c, name.substr(order.size()), order);
    // The rest of the name is the qualifier: CLAIMSUPPLEMENTALAMTAU reads AMT02 of the claim's
    // first AMT*AU.
    for (const auto& [prefix, id] :
         {std::pair{std::string_view("CLAIMSUPPLEMENTALAMT"), std::string_view("AMT")}, {"CLAIMSUPPLEMENTALQTY", "QTY"}}) {
        if (!name.starts_with(prefix))
            continue;
        const std::string_view q = name.substr(prefix.size());
        const bool known = id == "AMT" ? listed(kAmountQualifiers, q) : listed(kQuantityQualifiers, q);
        return known ? value(find(c.first, c.end, id, q), 2) : std::string();
    }
    const auto [base, suffix] = splitSuffix(name);
    if (base == "CLMADJGRPCODE" || base == "CLMADJGRPDESC" || base == "CLMADJCODE" || base == "CLMADJAMT" ||
        base == "CLMADJQTY" || base == "XCLMADJAMT" || base == "XCLMADJQTY") {
        // Claim adjustments take only one suffix number: CLMADJAMT2 is the second claim-level CAS,
        // while CLMADJAMT2.1 and CLMADJAMT0 give nothing.
        if (suffix.size() > 1)
            return {};
        const std::size_t index = suffix.empty() ? 1 : suffix.front();
        return index == 0 ? std::string() : claimAdjustment(c, base, index);
    }
    return {};
}

std::string RemitFields::serviceLineField(std::size_t claim, std::size_t line, std::string_view name) const
{
    const ClaimCache* c = claimCache(claim);
    if (!c)
        return {};
    const auto [base, suffix] = splitSuffix(name);
    if (!suffix.empty() && suffix.front() > 0)
        line = suffix.front();
    return lineField(*c, line, base, suffix);
}

// Tries, in order, the fixed line rules, the patient-responsibility amounts and the CAS adjustment
// fields. Other names, or a line that does not exist, give an empty string.
std::string RemitFields::lineField(const ClaimCache& c, std::size_t line, std::string_view base,
                                   const std::vector<std::size_t>& suffix) const
{
    const auto rows = lineRows(c, line);
    if (!rows)
        return {};
    const auto [svc, end] = *rows;
    for (const LineRule& rule : kLineRules) {
        if (rule.name != base)
            continue;
        if (rule.id == "SVC")
            return value(svc, rule.element, rule.component);
        const std::optional<std::size_t> row = find(svc + 1, end, rule.id, rule.qualifier);
        return rule.id == "DTM" ? dateValue(row) : value(row, rule.element, rule.component);
    }
    // Collects the line's CAS rows after its SVC, in row order.
    auto casRows = [&, svc = svc, end = end] {
        std::vector<std::size_t> out;
        for (std::size_t r = svc + 1; r < end; ++r)
            if (load_.id(r) == "CAS")
                out.push_back(r);
        return out;
    };
    // Looks for reason "1", "2" or "3" in a CAS whose CAS01 is PR. The first triple of every PR
    // CAS is checked before any second triple, and the first match's amount is returned raw.
    if (base == "PROCDEDUCTAMT" || base == "PROCCOINSAMT" || base == "PROCCOPAYAMT") {
        const std::string_view reason = base == "PROCDEDUCTAMT" ? "1" : base == "PROCCOINSAMT" ? "2" : "3";
        const std::vector<std::size_t> cas = casRows();
        for (const auto& [code, amount] : {std::pair<std::size_t, std::size_t>{2, 3}, {5, 6}})
            for (std::size_t r : cas)
                if (load_.element(r, 1) == "PR" && load_.element(r, code) == reason)
                    return std::string(load_.element(r, amount));
        return {};
    }
    const bool adjustment = base == "PROCADJGRPCODE" || base == "PROCADJCODE" || base == "PROCADJAMT" ||
                            base == "PROCADJQTY" || base == "XPROCADJAMT" || base == "XPROCADJQTY";
    if (!adjustment)
        return {};
    // <k>.<j>.<p>: the j-th CAS after the line's SVC and the triple at element position p
    // (the ID counted as position 1); without them the first CAS and its first triple.
    const std::size_t j = suffix.size() > 1 ? suffix[1] : 1;
    const std::size_t p = suffix.size() > 2 ? suffix[2] : 3;
    const std::vector<std::size_t> cas = casRows();
    if (j == 0 || j > cas.size())
        return {};
    const std::size_t row = cas[j - 1];
    if (base == "PROCADJGRPCODE")
        return std::string(load_.element(row, 1));
    // The summed X fields ignore p and are returned as remitTotal gives them, zero included.
    if (base == "XPROCADJAMT" || base == "XPROCADJQTY") {
        std::vector<std::string> amounts;
        for (std::size_t e = base == "XPROCADJAMT" ? 3 : 4; e <= 19; e += 3)
            amounts.emplace_back(load_.element(row, e));
        return remitTotal(amounts);
    }
    // Positions outside 2..19 give nothing.
    if (p < 2 || p > 19)
        return {};
    const std::size_t offset = base == "PROCADJCODE" ? 0 : base == "PROCADJAMT" ? 1 : 2;
    return std::string(load_.element(row, p - 1 + offset));
}

// Lists the PR reason codes of a line's CAS rows other than 1, 2 and 3, the ones PROCDEDUCTAMT,
// PROCCOINSAMT and PROCCOPAYAMT report. Codes are read from CAS02 and CAS05 after trimming blanks,
// and each occurrence adds one entry.
std::vector<RemitFields::OtherResponsibility> RemitFields::otherResponsibilities(std::size_t claim,
                                                                                 std::size_t line) const
{
    std::vector<OtherResponsibility> out;
    const ClaimCache* c = claimCache(claim);
    if (!c)
        return out;
    const auto rows = lineRows(*c, line);
    if (!rows)
        return out;
    std::vector<std::size_t> pr;
    for (std::size_t r = rows->first + 1; r < rows->second; ++r)
        if (load_.id(r) == "CAS" && load_.element(r, 1) == "PR")
            pr.push_back(r);
    for (std::size_t r : pr) {
        for (std::size_t e : {2u, 5u}) {
            const std::string code = base::trimBlanks(load_.element(r, e));
            if (code.empty() || code == "1" || code == "2" || code == "3")
                continue;
            OtherResponsibility o{code, {}};
            // The amount is CAS03 of the first PR CAS whose untrimmed CAS02 equals the code; when
            // there is none, the amount stays empty.
            for (std::size_t q : pr)
                if (load_.element(q, 2) == code) {
                    o.amount = std::string(load_.element(q, 3));
                    break;
                }
            out.push_back(std::move(o));
        }
    }
    return out;
}

} // namespace sets
