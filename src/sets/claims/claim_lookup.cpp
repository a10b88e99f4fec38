/*
 * Answers named field lookups for the items of an 837 set, reading a SegmentTable, its loaded rows
 * and its loop tree. itemOf turns an item number into its subscriber level, billing provider, set
 * and claim loops, and keeps the last item resolved. rangesOf turns a ClaimScope into row ranges
 * of the loop tree, cached per item and claim. scopeOf caches each loop's own ranges. value picks
 * the scope from the field's catalogue entry and runs one search strategy: an anchor segment found
 * by qualifier, an optional follow segment in the anchor's loop, a claim's service lines or a name
 * loop's REF rows. The result then goes through a code translation. claimField, headerField and
 * field are the entry points; names not in the catalogue fall back to the user-defined fields.
 * Free functions format money and dates and add decimal amounts as digit strings.
 */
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

// The row index that find and followOf return when nothing matches.
constexpr std::size_t kNone = SIZE_MAX;

// The empty string is not a number here, so numberAfter treats it as absent.
bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "AA|AB" gives "AA" and "AB". A string without a bar gives itself, and an empty string gives one
// empty view, so a field without qualifiers still searches once.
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

// The value is upper-cased and tested against each code in list order; the first code it starts
// with wins, so "aa" becomes "Auto Accident". An empty value never matches. Without a match the
// value comes back as it is, or as "Error = " plus the value when errorDefault is set.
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
    // Matching goes by the leading number, so "01" and "1" are both code 1. Empty or unlisted
    // values give "Error = " plus the value.
    const long n = base::leadingNumber(v);
    for (const auto& [code, text] : list)
        if (n == code)
            return text;
    return "Error = " + std::string(v);
}

// Reference qualifiers compare as numbers only when both are numbers: "EI" is not "0B".
bool sameQualifier(std::string_view a, std::string_view b)
{
    // "01" and "1" are the same qualifier, since both are all digits.
    if (allDigits(a) && allDigits(b))
        return base::leadingNumber(a) == base::leadingNumber(b);
    return a == b;
}

std::size_t numberAfter(std::string_view rest)
{
    // "12" gives 12, while "1a" and "" give 0. Callers treat 0 as absent or invalid.
    return allDigits(rest) ? static_cast<std::size_t>(base::leadingNumber(rest)) : 0;
}

} // namespace

// --- formats -----------------------------------------------------------------------------

std::string dollarsAndCents(std::string_view v)
{
    // "80" becomes "80 00", "80.25" becomes "80 25" and "80.5" becomes "80 5". Each dot becomes a
    // blank, so the paper form's dollar and cent boxes split on the blank.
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
    // "80" becomes "80.00", "80." becomes "80.00", and "80.5" is returned unchanged. An empty
    // value becomes ".00".
    const std::size_t dot = v.find('.');
    if (dot == std::string_view::npos)
        return std::string(v) + ".00";
    if (dot == v.size() - 1)
        return std::string(v) + "00";
    return std::string(v);
}

namespace {

// Digit strings without sign, most significant first, of one length.
std::string addDigits(const std::string& a, const std::string& b)
{
    // The result is one digit longer than the inputs to hold the final carry, for example "95" +
    // "07" = "102". Both inputs must already have the same length, which callers ensure with
    // widen.
    std::string out(a.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int d = (a[i] - '0') + (b[i] - '0') + carry;
        out[i + 1] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    out[0] = static_cast<char>('0' + carry);
    return out;
}

// a - b for a >= b, of one length.
std::string subtractDigits(const std::string& a, const std::string& b)
{
    // The result has the same length as the inputs, with leading zeros. A final borrow is dropped,
    // which is why callers pass the larger value first.
    std::string out(a.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int d = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = d < 0;
        out[i] = static_cast<char>('0' + (d + 10) % 10);
    }
    return out;
}

// Pads on the left with zeros; a longer string is left as it is.
void widen(std::string& s, std::size_t width)
{
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
}

} // namespace

// Each amount is read as an optional sign, whole digits and fraction digits after a dot. Anything
// after those is ignored, and text without digits counts as zero. The number of decimals is the
// larger of minDecimals and the longest fraction. Example: "10.00" and "-2.5" give 2 decimals,
// plus "1000" and minus "250", and a total of "7.50".
std::string sumAmounts(const std::vector<std::string>& amounts, std::size_t minDecimals)
{
    // Money is summed as decimal digits: no binary fractions and no limit on the size of a
    // total, so a wrong or huge amount in a file still adds up to what is written.
    struct Amount {
        bool negative = false;
        std::string whole, fraction;
    };
    std::vector<Amount> parsed;
    std::size_t decimals = minDecimals;
    for (const std::string& a : amounts) {
        const std::string t = base::trimBlanks(a);
        Amount v;
        std::size_t i = 0;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            v.negative = t[i++] == '-';
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            v.whole += t[i];
        if (i < t.size() && t[i] == '.')
            for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
                v.fraction += t[i];
        decimals = std::max(decimals, v.fraction.size());
        parsed.push_back(std::move(v));
    }
    // Every amount as one digit string scaled to the common decimals; positives and
    // negatives summed apart, then the smaller taken from the larger.
    std::string plus = "0", minus = "0";
    for (Amount& v : parsed) {
        // The fraction is scaled to the common decimals: "12.5" with 2 decimals becomes the digits
        // "1250".
        v.fraction.resize(decimals, '0');
        std::string digits = v.whole + v.fraction;
        std::string& sum = v.negative ? minus : plus;
        const std::size_t width = std::max(sum.size(), digits.size());
        widen(sum, width);
        widen(digits, width);
        sum = addDigits(sum, digits);
        // Keep the sum as long as its value: a total over many amounts stays short.
        const std::size_t lead = std::min(sum.find_first_not_of('0'), sum.size() - 1);
        sum.erase(0, lead);
    }
    const std::size_t width = std::max(plus.size(), minus.size());
    widen(plus, width);
    widen(minus, width);
    // Comparing strings gives the numeric order here only because both were widened to one length.
    const bool negative = minus > plus;
    std::string total = negative ? subtractDigits(minus, plus) : subtractDigits(plus, minus);
    // Padding to decimals + 1 digits leaves at least one whole digit: a total of "5" with 2
    // decimals becomes "005" and then "0.05".
    widen(total, decimals + 1);
    std::size_t lead = 0;
    while (lead + decimals + 1 < total.size() && total[lead] == '0')
        ++lead;
    std::string out = total.substr(lead, total.size() - lead - decimals);
    if (decimals > 0)
        out += "." + total.substr(total.size() - decimals);
    // A result that is all zeros never gains a minus sign, so no "-0.00" appears.
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    return negative && !zero ? "-" + out : out;
}

// Values of 8 characters, or the first half of a 17-character range, give the month from positions
// 5-6, the day from 7-8 and the year from 3-4, joined by blanks. A to-date exists only in a
// 17-character range, read from positions 14-15, 16-17 and 12-13. Any other length gives the empty
// string.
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

// --- the lookup ---------------------------------------------------------------------------

namespace {

using table::kNoLoop;
using table::LoopRole;

// Tests the level code in HL03 of the loop's first row.
bool levelCode(const SegmentTable& t, std::uint32_t first, std::string_view code)
{
    return base::prefixTest(t.element(first, 3), code);
}

} // namespace

// An empty item index gets a single 0, so item 1 starts at row 0. The first ISA's ISA12 sets the
// version used by items with no interchange loop.
ClaimLookup::ClaimLookup(const SegmentTable& table, std::vector<std::size_t> itemIndex,
                         std::vector<base::UserDefinedField> userFields)
    : table_(table), rows_(table.loadedTable()), tree_(table.loopTree()), itemIndex_(std::move(itemIndex)),
      userFields_(std::move(userFields))
{
    if (itemIndex_.empty())
        itemIndex_.push_back(0);
    // One entry per kind of scope at most: references into it stay valid for one claim.
    ranges_.reserve(8);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (rows_.id(r) == "ISA") {
            firstIs5010_ = rows_.element(r, 12) == "00501";
            break;
        }
}

// Item 0 or an empty table gives a static empty item. Larger numbers are clamped to the last item.
// The item last resolved is kept in item_, and resolving another item overwrites it, so a returned
// reference holds only until itemOf is called for a different item.
const ClaimLookup::Item& ClaimLookup::itemOf(std::size_t item) const
{
    if (item == 0 || table_.empty()) {
        static const Item none;
        return none;
    }
    item = std::min(item, itemIndex_.size());
    if (item_.number == item)
        return item_;
    Item it;
    it.number = item;
    it.is5010 = firstIs5010_;
    // The item's rows in the table shown; its first subscriber level is the item.
    const std::size_t tableEnd = table_.size() - 1; // the last row is never part of an item
    const std::size_t first = std::min(itemIndex_[item - 1], tableEnd);
    const std::size_t end = item < itemIndex_.size() ? std::min(itemIndex_[item], tableEnd) : tableEnd;
    std::uint32_t anyNode = kNoLoop;
    for (std::size_t r = first; r < end; ++r) {
        // Rows of the shown table that are not in the loaded table have no loop and are skipped.
        const std::optional<std::size_t> loaded = table_.loadedRow(r);
        if (!loaded)
            continue;
        // The first loaded row's loop stands in for the subscriber level when no level is found,
        // so set and version can still be resolved.
        if (anyNode == kNoLoop)
            anyNode = tree_.loopOf(*loaded);
        // Only the item's first subscriber HL is taken. It counts as the level only when that row
        // opens its loop; either way the scan stops there.
        if (base::prefixTest(table_.id(r), "HL") && base::prefixTest(table_.element(r, 3), "22")) {
            const std::uint32_t n = tree_.loopOf(*loaded);
            if (n != kNoLoop && tree_.node(n).first == *loaded)
                it.level = n;
            break;
        }
    }
    const std::uint32_t base = it.level != kNoLoop ? it.level : anyNode;
    if (base != kNoLoop) {
        it.set = tree_.enclosing(base, LoopRole::Set);
        const std::uint32_t interchange = tree_.enclosing(base, LoopRole::Interchange);
        // The item's own interchange overrides the first ISA's version.
        if (interchange != kNoLoop)
            it.is5010 = rows_.element(tree_.node(interchange).first, 12) == "00501";
    }
    if (it.level != kNoLoop) {
        // The billing provider whose level holds the subscriber; else the level above it.
        const std::uint32_t parent = tree_.node(it.level).parent;
        // Walks up through enclosing HL levels to the nearest level with code 20.
        for (std::uint32_t n = parent; n != kNoLoop && tree_.node(n).role == LoopRole::Hierarchy;
             n = tree_.node(n).parent)
            if (levelCode(rows_, tree_.node(n).first, "20")) {
                it.billing = n;
                break;
            }
        if (it.billing == kNoLoop && parent != kNoLoop && tree_.node(parent).role == LoopRole::Hierarchy)
            it.billing = parent;
        // A subscriber whose HL02 names no open level stands under the set: its billing
        // provider is then the one whose level the file puts before it (loops are numbered
        // in file order). The walk back is bounded: a file without billing levels ends it.
        for (std::uint32_t n = it.level, steps = 0; it.billing == kNoLoop && n-- > 0 && n != it.set && steps < 4096;
             ++steps)
            if (tree_.node(n).role == LoopRole::Hierarchy && levelCode(rows_, tree_.node(n).first, "20"))
                it.billing = n;
        // Its claims and its dependents' in file order; a subscriber level nested below it
        // is an item of its own.
        std::vector<std::uint32_t> pending{it.level};
        // Children are pushed in reverse so that popping visits them in file order. The later sort
        // by first row settles the order of claims found at different depths.
        while (!pending.empty()) {
            const std::uint32_t n = pending.back();
            pending.pop_back();
            std::vector<std::uint32_t> kids;
            for (std::uint32_t c = tree_.node(n).firstChild; c != kNoLoop; c = tree_.node(c).nextSibling) {
                const table::LoopNode& child = tree_.node(c);
                // Claims are CLM loops: other kinds' claim loops are not 837 claims.
                if (child.role == LoopRole::Claim && idIs(child.first, "CLM"))
                    it.claims.push_back(c);
                else if (child.role == LoopRole::Hierarchy && !levelCode(rows_, child.first, "22"))
                    kids.push_back(c);
            }
            pending.insert(pending.end(), kids.rbegin(), kids.rend());
        }
        std::sort(it.claims.begin(), it.claims.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return tree_.node(a).first < tree_.node(b).first; });
    }
    item_ = std::move(it);
    return item_;
}

std::uint32_t ClaimLookup::claimNode(const Item& it, std::size_t k) const
{
    // k counts from 1; any k outside the item's claims gives kNoLoop.
    return k >= 1 && k <= it.claims.size() ? it.claims[k - 1] : kNoLoop;
}

std::size_t ClaimLookup::claimCount(std::size_t item) const
{
    return item == 0 ? 0 : itemOf(item).claims.size();
}

// Counts the NM1*85 rows in the item's transaction set, cached per set. An item without a set
// counts the whole table each time, up to the row before the last.
std::size_t ClaimLookup::billingProviderNames(std::size_t item) const
{
    const Item& it = itemOf(item);
    auto count = [&](std::size_t first, std::size_t end) {
        std::size_t n = 0;
        for (std::size_t r = first; r < end && r + 1 < rows_.size(); ++r)
            n += rows_.id(r) == "NM1" && base::prefixTest(rows_.element(r, 1), "85");
        return n;
    };
    if (it.set == kNoLoop)
        return count(0, rows_.size());
    auto found = billingNames_.find(it.set);
    if (found == billingNames_.end())
        found = billingNames_.emplace(it.set, count(tree_.node(it.set).first, tree_.node(it.set).end)).first;
    return found->second;
}

const ClaimLookup::Ranges& ClaimLookup::scopeOf(std::uint32_t node) const
{
    // A level's scope walks all its children: a billing provider's level may hold a whole
    // file's subscribers, and every item asks for it.
    if (scopes_.size() > 4096)
        scopes_.clear();
    auto found = scopes_.find(node);
    if (found == scopes_.end())
        found = scopes_.emplace(node, tree_.scope(node)).first;
    return found->second;
}

const ClaimLookup::Ranges& ClaimLookup::rangesOf(ClaimScope where, std::size_t k, const Item& it) const
{
    // Cached ranges belong to one item and claim number. Changing either empties the cache and
    // invalidates references from earlier calls. The eight scopes in the switch fit in the
    // constructor's reserve of 8, so emplace_back never moves the entries already handed out.
    if (rangesK_ != k || rangesItem_ != it.number) {
        rangesK_ = k;
        rangesItem_ = it.number;
        ranges_.clear();
    }
    for (const auto& [w, r] : ranges_)
        if (w == where)
            return r;
    Ranges out;
    auto add = [&](std::uint32_t n) {
        if (n == kNoLoop)
            return;
        const Ranges& s = scopeOf(n);
        out.insert(out.end(), s.begin(), s.end());
    };
    // Adds the loop and then every enclosing loop up to the root.
    auto chain = [&](std::uint32_t n) {
        for (; n != kNoLoop; n = tree_.node(n).parent)
            add(n);
    };
    const std::uint32_t claim = claimNode(it, k);
    // The claim's direct child loops with role Other, in sibling order.
    auto otherPayers = [&] {
        if (claim == kNoLoop)
            return;
        for (std::uint32_t c = tree_.node(claim).firstChild; c != kNoLoop; c = tree_.node(c).nextSibling)
            if (tree_.node(c).role == LoopRole::Other)
                add(c);
    };
    switch (where) {
    case ClaimScope::Default:
    case ClaimScope::Claim:
        add(claim);
        break;
    case ClaimScope::OtherPayer:
        otherPayers();
        break;
    case ClaimScope::ClaimThenOtherPayer:
        add(claim);
        otherPayers();
        break;
    case ClaimScope::Subscriber:
        add(it.level);
        break;
    case ClaimScope::Patient:
        if (it.level == kNoLoop)
            break;
        if (claim != kNoLoop) {
            // Claim k's own level (a dependent's) up to the subscriber, then the subscriber's.
            for (std::uint32_t n = tree_.node(claim).parent;
                 n != kNoLoop && n != it.level && tree_.node(n).role == LoopRole::Hierarchy; n = tree_.node(n).parent)
                add(n);
            add(it.level);
            break;
        }
        // Without a claim k: the subscriber's level, then its dependents' in file order.
        add(it.level);
        for (std::uint32_t n : tree_.below(it.level, LoopRole::Hierarchy))
            add(n);
        break;
    case ClaimScope::PayerOrder:
        add(it.level);
        otherPayers();
        break;
    case ClaimScope::Header:
        if (it.billing != kNoLoop)
            chain(it.billing);
        else if (it.set != kNoLoop)
            chain(it.set);
        else if (!rows_.empty())
            out.emplace_back(0, rows_.size() - 1);
        break;
    }
    ranges_.emplace_back(where, std::move(out));
    return ranges_.back().second;
}

// A negative element gives nothing. A component of 0 or less reads the whole element.
std::string ClaimLookup::part(std::size_t row, int e, int c) const
{
    if (e < 0)
        return {};
    if (c > 0)
        return std::string(rows_.component(row, static_cast<std::size_t>(e), static_cast<std::size_t>(c)));
    return std::string(rows_.element(row, static_cast<std::size_t>(e)));
}

// Returns the m-th row, counting from 1 across the ranges in order, whose segment is a and whose
// first element starts with q.
std::size_t ClaimLookup::find(const Ranges& rows, std::string_view a, std::string_view q, std::size_t m) const
{
    for (const auto& [first, end] : rows)
        for (std::size_t r = first; r < end && r < rows_.size(); ++r)
            if (idIs(r, a) && base::prefixTest(rows_.element(r, 1), q) && --m == 0)
                return r;
    return kNone;
}

// The scan covers the whole loop, including rows before the anchor. When q is set, a later row
// with the anchor's segment ends the anchor's block, so a follow row that belongs to the next name
// is not returned.
std::size_t ClaimLookup::followOf(std::size_t anchor, std::string_view a, std::string_view q, std::string_view follow,
                                  std::string_view q2) const
{
    // The follow segment stands in the anchor's own loop: a name's N3, N4, DMG and REF in the
    // name loop it opens; an other subscriber's names in that subscriber's loop.
    const std::uint32_t node = tree_.loopOf(anchor);
    if (node == kNoLoop)
        return kNone;
    for (const auto& [first, end] : scopeOf(node))
        for (std::size_t r = first; r < end && r < rows_.size(); ++r) {
            if (r == anchor)
                continue;
            if (r > anchor && !q.empty() && idIs(r, a))
                return kNone;
            if (idIs(r, follow) && base::prefixTest(rows_.element(r, 1), q2))
                return r;
        }
    return kNone;
}

std::string ClaimLookup::search(const Ranges& rows, std::string_view a, std::string_view q, std::string_view follow,
                                std::string_view q2, int e, int c, std::size_t m) const
{
    const std::size_t anchor = find(rows, a, q, m);
    if (anchor == kNone)
        return {};
    if (follow.empty())
        return part(anchor, e, c);
    const std::size_t r = followOf(anchor, a, q, follow, q2);
    return r == kNone ? std::string() : part(r, e, c);
}

// REF rows are collected only when the NM1 opens its loop, from the row after the NM1 to the
// loop's end.
std::vector<std::size_t> ClaimLookup::referencesOf(std::size_t nm1) const
{
    std::vector<std::size_t> refs;
    if (nm1 == kNone)
        return refs;
    const std::uint32_t node = tree_.loopOf(nm1);
    if (node == kNoLoop || tree_.node(node).first != nm1)
        return refs;
    for (std::size_t r = nm1 + 1; r < tree_.node(node).end; ++r)
        if (idIs(r, "REF"))
            refs.push_back(r);
    return refs;
}

std::uint32_t ClaimLookup::lineNode(std::uint32_t claim, std::string_view n) const
{
    if (claim == kNoLoop)
        return kNoLoop;
    // Lines are found by their LX01; files that number lines on across claims have no LX 1
    // in later claims, and there line n is the claim's n-th LX.
    std::vector<std::uint32_t> lines;
    bool numbered = false;
    for (std::uint32_t c = tree_.node(claim).firstChild; c != kNoLoop; c = tree_.node(c).nextSibling)
        if (tree_.node(c).role == LoopRole::Line) {
            lines.push_back(c);
            // A single line numbered 1 anywhere in the claim switches all matching to LX01 values.
            numbered = numbered || base::leadingNumber(rows_.element(tree_.node(c).first, 1)) == 1;
        }
    if (lines.empty())
        return kNoLoop;
    // An empty line number means the first line.
    if (n.empty())
        return lines.front();
    const long want = base::leadingNumber(n);
    if (numbered) {
        for (std::uint32_t c : lines) {
            const std::string_view lx = rows_.element(tree_.node(c).first, 1);
            if (base::leadingNumber(lx) == want && allDigits(base::trimBlanks(lx)))
                return c;
        }
        return kNoLoop;
    }
    // Positional fallback: with lines numbered 4, 5 and 6, n "3" picks the third LX, the one
    // numbered 6.
    return want >= 1 && static_cast<std::size_t>(want) <= lines.size() ? lines[static_cast<std::size_t>(want) - 1]
                                                                         : kNoLoop;
}

std::string ClaimLookup::lineSearch(std::uint32_t claim, std::string_view n, std::string_view follow,
                                    std::string_view q2, int e, int c) const
{
    const std::uint32_t line = lineNode(claim, n);
    if (line == kNoLoop)
        return {};
    // The line's rows with its own loops (drug, adjudication): up to the next line or claim.
    for (std::size_t r = tree_.node(line).first + 1; r < tree_.node(line).end; ++r)
        if (idIs(r, follow) && base::prefixTest(rows_.element(r, 1), q2))
            return e == 0 ? std::string(rows_.id(r)) : part(r, e, c);
    return {};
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

// Handles fields that are computed rather than read from one element. Any name not handled here
// gives the empty string.
std::string ClaimLookup::special(const ClaimField& f, std::string_view rest, std::size_t k, const Item& it) const
{
    const std::string& n = f.name;
    const std::uint32_t claim = claimNode(it, k);
    const Ranges& inClaim = rangesOf(ClaimScope::Claim, k, it);
    if (n == "CLAIMAMTDDDDDD_CC")
        return dollarsAndCents(search(inClaim, "CLM", "", "", "", 2, 0));
    // Adds the CLM02 of every claim of the item, with at least two decimals: "100" and "50.5" give
    // "150.50".
    if (n == "MULTICLAIMTOTAL") {
        std::vector<std::string> amounts;
        for (std::uint32_t c : it.claims)
            amounts.push_back(part(tree_.node(c).first, 2, 0));
        return sumAmounts(amounts, 2);
    }
    if (n == "DISCHARGEDATE") {
        std::string v = search(inClaim, "CR6", "", "", "", 5, 0);
        // CR6 element 5 comes first; the claim's DTP with qualifier 096 is the fallback.
        return v.empty() ? search(inClaim, "DTP", "096", "", "", 3, 0) : v;
    }
    if (n == "TYPEOFBILL")
        return search(inClaim, "CLM", "", "", "", 5, 1) + search(inClaim, "CLM", "", "", "", 5, 3);
    if (n == "K3DATA") {
        const std::string v = search(inClaim, "K3", "", "", "", 1, 1);
        if (rest.empty())
            return v;
        // "_start_length", both counted from 1.
        if (rest.front() != '_')
            return {};
        const std::size_t bar = rest.find('_', 1);
        if (bar == std::string_view::npos)
            return {};
        // "_3_4" gives 4 characters from the 3rd character of the K3 data. substr shortens a
        // length that runs past the end, and a start past the end gives nothing.
        const std::size_t start = numberAfter(rest.substr(1, bar - 1));
        const std::size_t length = numberAfter(rest.substr(bar + 1));
        if (start == 0 || length == 0 || start > v.size())
            return {};
        return v.substr(start - 1, length);
    }
    if (n == "SUBCLMTYPECODE") {
        const std::string v = search(rangesOf(ClaimScope::Subscriber, k, it), "SBR", "", "", "", 9, 0);
        // The SBR09 code is returned only when the dictionary has text for it.
        return sets::dictionaryCodeText(2, 25, 9, 0, v).empty() ? std::string() : v;
    }
    if (n == "DDDDDD_CC") {
        if (rest.empty())
            return {};
        // rest is the service line number, and the value is that line's SV1 charge.
        const std::string v = lineSearch(claim, rest, "SV1", "", 2, 0);
        return v.empty() ? v : dollarsAndCents(v);
    }
    if (n == "MM_DD_YY_DOSF" || n == "MM_DD_YY_DOST") {
        if (rest.empty())
            return {};
        // A name ending in T asks for the to-date of the line's DTP*472 range.
        return shortDate(lineSearch(claim, rest, "DTP", "472", 3, 0), n.back() == 'T');
    }
    if (n == "TOOTHSURFACE") {
        // The surfaces of line n's tooth, each named: "M:O" is "Mesial, Occlusal".
        if (rest.empty() || !allDigits(rest))
            return {};
        const std::string whole = lineSearch(claim, rest, "TOO", "", 3, 0);
        std::string out;
        // Reads TOO03 components from 1 up to 16 and stops at the first empty one.
        for (std::size_t c = 1; !whole.empty(); ++c) {
            const std::string surface = lineSearch(claim, rest, "TOO", "", 3, static_cast<int>(c));
            if (surface.empty())
                break;
            out += (out.empty() ? "" : ", ") + format(f, surface);
            if (c >= 16)
                break;
        }
        return out;
    }
    if (n == "CLAIMTYPE") {
        // The first service line's segment decides the type: SV1, then SV2, then SV3.
        if (!lineSearch(claim, "1", "SV1", "", 0, 0).empty())
            return "Professional";
        if (!lineSearch(claim, "1", "SV2", "", 0, 0).empty())
            return "Institutional";
        if (!lineSearch(claim, "1", "SV3", "", 0, 0).empty())
            return "Dental";
        return "Claim Type Error";
    }
    return {};
}

std::string ClaimLookup::value(const ClaimField& f, std::string_view rest, std::size_t k, std::size_t item) const
{
    const Item& it = itemOf(item);
    // Facilities are NM1*77 in 5010 interchanges and NM1*FA before.
    const std::string_view partyQualifier =
        it.is5010 && f.followQualifier == "FA" ? std::string_view("77") : std::string_view(f.followQualifier);
    const std::string_view anchorQualifier =
        it.is5010 && f.qualifier == "FA" ? std::string_view("77") : std::string_view(f.qualifier);
    // Where the field is read when the catalogue does not say: claim rules in the claim,
    // subscriber rules at the subscriber's level, header rules above the item.
    ClaimScope where = f.where;
    if (where == ClaimScope::Default) {
        switch (f.search) {
        case S::Subscriber:
            where = ClaimScope::Subscriber;
            break;
        case S::Header1:
        case S::Header2:
        case S::HeaderReference:
        case S::Block:
        case S::BlockSecondary:
        case S::BlockReference:
            where = ClaimScope::Header;
            break;
        default:
            where = ClaimScope::Claim;
        }
    }
    // Claim fields of a subscriber without a subscriber level are empty, as before.
    if (it.level == kNoLoop && where != ClaimScope::Header && f.search != S::Special)
        return format(f, std::string());
    // Special fields compute their own scopes and always start from the claim's ranges.
    const Ranges& rows = f.search == S::Special ? rangesOf(ClaimScope::Claim, k, it) : rangesOf(where, k, it);
    const std::uint32_t claim = claimNode(it, k);
    std::string v;
    switch (f.search) {
    case S::Unsupported:
        return {};
    case S::Special:
        return special(f, rest, k, it);
    case S::Claim:
    case S::Subscriber:
    case S::Header1:
    case S::Header2:
        // The alternatives are tried in order, and the first one that gives a value wins.
        for (std::string_view q : alternatives(anchorQualifier)) {
            v = search(rows, f.segment, q, f.follow, f.followQualifier, f.element, f.component);
            if (!v.empty())
                break;
        }
        break;
    // rest "03" reads element 3 of the first HI with one of the field's qualifiers. rest "B03"
    // reads element 3 of the second such HI, using the letter qualifiers. Positions outside 1 to
    // 12 give nothing.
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
            v = search(rows, f.segment, q, "", "", static_cast<int>(position), f.component, m);
            if (!v.empty())
                break;
        }
        break;
    }
    case S::Line:
        if (rest.empty() || !allDigits(rest))
            return {};
        v = lineSearch(claim, rest, f.follow, f.followQualifier, f.element, f.component);
        break;
    case S::ClaimProvider:
    case S::Block: {
        // A provider named inside the claim (or the item's billing-provider level): its NM1,
        // or a segment of its own name loop.
        const std::string_view q = f.search == S::Block ? std::string_view(f.qualifier) : partyQualifier;
        const std::size_t nm1 = find(rows, "NM1", q);
        if (nm1 == kNone)
            return {};
        // ClaimProvider always reads the NM1 itself, even when a follow segment is named.
        if (f.follow.empty() || f.search == S::ClaimProvider) {
            v = part(nm1, f.element, 0);
            break;
        }
        const std::size_t r = followOf(nm1, "NM1", q, f.follow, "");
        v = r == kNone ? std::string() : part(r, f.element, 0);
        break;
    }
    case S::ClaimProviderAddress: {
        const std::size_t nm1 = find(rows, "NM1", partyQualifier);
        const std::size_t r = nm1 == kNone ? kNone : followOf(nm1, "NM1", partyQualifier, f.segment, "");
        v = r == kNone ? std::string() : part(r, f.element, 0);
        break;
    }
    case S::Address: {
        // The anchor, then the party's NM1 in the anchor's loop, then that name's own N3 or N4.
        const std::size_t anchor = find(rows, f.segment, anchorQualifier);
        // Each step searches within the loop of the row found before it, so a party's N3 or N4 is
        // never taken from a sibling name.
        const std::size_t nm1 = anchor == kNone ? kNone : followOf(anchor, f.segment, anchorQualifier, "NM1", partyQualifier);
        const std::size_t r = nm1 == kNone ? kNone : followOf(nm1, "NM1", partyQualifier, f.follow, "");
        v = r == kNone ? std::string() : part(r, f.element, 0);
        break;
    }
    case S::ClaimProviderReference:
    case S::Reference:
    case S::HeaderReference:
    case S::BlockReference: {
        // The r-th identifier of the party's own name loop.
        const std::size_t r = f.search == S::Reference || f.search == S::HeaderReference
                                  ? numberAfter(rest)
                                  : (rest.empty() ? 1 : numberAfter(rest));
        if (r == 0)
            return {};
        const std::vector<std::size_t> refs = referencesOf(find(rows, "NM1", partyQualifier));
        if (r > refs.size())
            return {};
        // With needsValue set, a REF whose REF02 is empty counts as missing instead of returning
        // its other elements.
        if (f.needsValue && rows_.element(refs[r - 1], 2).empty())
            return {};
        v = part(refs[r - 1], f.element, 0);
        break;
    }
    case S::BlockSecondary: {
        // The identifiers in the order of the reference-qualifier list, each qualifier's first REF.
        const std::vector<std::size_t> refs = referencesOf(find(rows, "NM1", f.followQualifier));
        std::size_t want = rest.empty() ? 1 : numberAfter(rest);
        if (want == 0 || refs.empty())
            return {};
        // Walks the dictionary's qualifier list in order. Each qualifier counts once, by its first
        // matching REF, and the want-th qualifier found supplies the value.
        for (const auto& [code, text] : sets::dictionaryCodes(111, 2, 0, 2)) {
            const std::string c = base::trimBlanks(code);
            for (std::size_t r : refs)
                if (sameQualifier(base::trimBlanks(rows_.element(r, 1)), c)) {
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
    // Empty values skip formatting, except for the three formats whose translation turns an empty
    // value into "Error = ".
    return v.empty() && f.format != F::AdmissionType && f.format != F::AdmissionSource && f.format != F::PatientStatus
               ? v
               : format(f, std::move(v));
}

std::string ClaimLookup::userField(std::string_view name, std::size_t k, std::size_t item, bool claimLevel) const
{
    const std::string up = base::upperCase(name);
    for (const base::UserDefinedField& u : userFields_) {
        // A user field matches when the requested name, upper-cased, starts with the field's name.
        // The first matching field that gives a value wins.
        if (u.name.empty() || !base::prefixTest(up, base::upperCase(u.name)))
            continue;
        // Loops starting with 23 or 24 make the field claim-level; all others are header-level.
        const bool isClaim = base::prefixTest(u.loop, "23") || base::prefixTest(u.loop, "24");
        if (isClaim != claimLevel)
            continue;
        const long ret = base::leadingNumber(u.returns);
        if (ret < 1)
            continue;
        // The returns number minus one is the element index passed to the search.
        const int e = static_cast<int>(ret - 1);
        const Item& it = itemOf(item);
        std::string v;
        if (claimLevel) {
            // Claim k with its lines and other subscribers, in file order.
            const std::uint32_t claim = claimNode(it, k);
            if (claim != kNoLoop)
                v = search({{tree_.node(claim).first, tree_.node(claim).end}}, u.segment, u.qualifier, "", "", e, 0);
        } else {
            // The levels claim k stands in, then the set, group and interchange.
            v = search(rangesOf(ClaimScope::Patient, k, it), u.segment, u.qualifier, "", "", e, 0);
            if (v.empty())
                v = search(rangesOf(ClaimScope::Header, k, it), u.segment, u.qualifier, "", "", e, 0);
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
    // A catalogue field marked header gives the empty string here. Names not in the catalogue go
    // to the claim-level user fields.
    if (found.field)
        return found.field->header ? std::string() : value(*found.field, found.rest, k, item);
    return userField(name, k, item, true);
}

std::string ClaimLookup::headerField(std::size_t item, std::string_view name) const
{
    if (item == 0)
        return {};
    const ResolvedField found = resolveClaimField(name);
    // Header fields are read with claim 1 as the occurrence, and non-header catalogue fields give
    // the empty string.
    if (found.field)
        return found.field->header ? value(*found.field, found.rest, 1, item) : std::string();
    return userField(name, 1, item, false);
}

std::string ClaimLookup::field(std::size_t k, std::size_t item, std::string_view name) const
{
    if (item == 0)
        return {};
    const ResolvedField found = resolveClaimField(name);
    // Header fields ignore k. Unknown names try the claim-level user fields first, then the
    // header-level ones.
    if (found.field)
        return value(*found.field, found.rest, found.field->header ? 1 : k, item);
    const std::string v = userField(name, k, item, true);
    return v.empty() ? userField(name, k, item, false) : v;
}

} // namespace viewer
