/*
 * Splits a loaded 270 or 271 segment table into items, one per start row from itemStartRows. It
 * answers named fields of an item and of its EB segments, translating codes through the EB row of
 * dictionary table 5. For each item the constructor fixes its rows and three range sets: family,
 * subscriber and dependent. It also fixes the repetition separator of the interchange above the
 * item and its chosen information receiver. field and benefit choose the range set a name needs
 * and read one element through SegmentScope, and eligibilityListing and eligibilityDetail turn
 * those fields into text lines.
 */
#include "sets/eligibility/elig_view.h"

#include "base/text.h"
#include "sets/codes/segment_dictionary.h"
#include "sets/segment_scope.h"

#include <cctype>
#include <charconv>
#include <unordered_map>

namespace sets {

namespace {

// The 270/271 table of the segment dictionary and its EB row, which holds every list the
// view translates with, at the element numbers below.
constexpr int kTable = 5, kEbRow = 24;
// These are positions of the lists on the dictionary's EB row, not the EB elements read:
// TIMEPERIOD reads EB06 but translates with list 7. The reference and reject-reason lists serve
// the REF and AAA fields.
enum ListElement : int {
    kBenefitList = 1,
    kCoverageList = 2,
    kServiceTypeList = 3,
    kInsuranceList = 4,
    kTimePeriodList = 7,
    kReferenceList = 11,
    kRejectReasonList = 12,
};

// One plain field. The anchor is the first segment with this id and qualifier in the item's
// ranges, or, when thenId is set, the thenId segment that findThen locates from that anchor.
// element is the number read from the segment found.
struct Source {
    std::string_view name;
    std::string_view id, qualifier;
    std::string_view thenId; // the segment after the anchor, when given
    std::size_t element;
};

// Names match exactly and the first entry wins. An NM1 with qualifier IL reads the subscriber set,
// 03 the dependent set, and every other entry the family set.
constexpr Source kSources[] = {
    {"SUBLNAME", "NM1", "IL", "", 3},
    {"SUBFNAME", "NM1", "IL", "", 4},
    {"SUBMI", "NM1", "IL", "", 5},
    {"SUBID", "NM1", "IL", "", 9},
    {"SUBIDQUAL", "NM1", "IL", "", 8},
    {"SUBADDR1", "NM1", "IL", "N3", 1},
    {"SUBADDR2", "NM1", "IL", "N3", 2},
    {"SUBCITY", "NM1", "IL", "N4", 1},
    {"SUBST", "NM1", "IL", "N4", 2},
    {"SUBZIP", "NM1", "IL", "N4", 3},
    {"SUBADDIDCODE", "NM1", "IL", "REF", 1},
    {"SUBADDID", "NM1", "IL", "REF", 2},
    {"SUBDOB", "NM1", "IL", "DMG", 2},
    {"SUBGENDER", "NM1", "IL", "DMG", 3},
    {"DEPLNAME", "NM1", "03", "", 3},
    {"DEPFNAME", "NM1", "03", "", 4},
    {"DEPMI", "NM1", "03", "", 5},
    {"DEPID", "NM1", "03", "", 9},
    {"SERVICEPROVIDER", "NM1", "82", "", 3},
    {"SERVICEPROVIDERID", "NM1", "82", "", 9},
    {"XOVERCARRIER", "NM1", "TT", "", 3},
    {"SERVICEDATE", "DTP", "472", "", 3},
    {"ISSUEDATE", "DTP", "102", "", 3},
    {"ELIGIBILITYDATE", "DTP", "307", "", 3},
    {"ADMISSIONSERVICEDATE", "DTP", "435", "", 3},
    {"INQUIRYCODE", "EQ", "", "", 1},
    {"REQVALRESPONSECODE", "AAA", "", "", 1},
    {"REQVALREJECTREASONCODE", "AAA", "", "", 3},
    {"REQVALFOLLOWUPCODE", "AAA", "", "", 4},
    {"TRACEREFID", "TRN", "", "", 2},
    {"TRACEORGID", "TRN", "", "", 3},
    {"TRACEREFRENCEID", "TRN", "", "", 4},
};

// Benefit fields: the EB element, and the dictionary list of its text (0 for the code itself).
struct BenefitSource {
    std::string_view name;
    std::size_t element;
    int list;
};
constexpr BenefitSource kBenefitSources[] = {
    {"BENEFITCODE", 1, 0},   {"BENEFIT", 1, kBenefitList},
    {"COVERAGECODE", 2, 0},  {"COVERAGELEVEL", 2, kCoverageList},
    {"SERVICECODE", 3, 0},   {"SERVICETYPE", 3, kServiceTypeList},
    {"INSURANCECODE", 4, 0}, {"INSURANCETYPE", 4, kInsuranceList},
    {"DESCRIPTION", 5, 0},   {"TIMEPERIOD", 6, kTimePeriodList},
    {"AMOUNT", 7, 0},
};

// The entities that name the information receiver, weakest first: a later one present wins.
constexpr std::string_view kReceiverEntities[] = {"2B", "36", "80", "FA", "GP", "P5"};

// Linear search of a fixed list; any other code, empty included, gives "Code Error = " followed by
// the code.
std::string receiverTypeText(const std::string& code)
{
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {"24", "Employer Identification Number"},
        {"34", "Social Security Number"},
        {"FI", "Federal Taxpayer Identification Number"},
        {"PI", "Payor Identification"},
        {"PP", "Pharmacy Processor Number"},
        {"SV", "Service Provider Number"},
        {"XX", "National Provider Identifier"},
    };
    for (const auto& [c, text] : kTypes)
        if (code == c)
            return std::string(text);
    return "Code Error = " + code;
}

// An amount is shown only when it is a number above zero.
bool positiveAmount(std::string_view v)
{
    // Blanks are trimmed, then the whole rest must parse. "12.50" passes, while "0", "", "12.5x"
    // and "-3" do not, and from_chars also refuses a leading '+'.
    const std::string t = base::trimBlanks(v);
    double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    return ec == std::errc() && end == t.data() + t.size() && d > 0;
}

// The repetition separator may be the component separator too: the elements that repeat
// here (EB03, EQ01) are simple ones, so the character can only mean a repetition in them.
bool usableSeparator(char c, const x12::Delimiters& d)
{
    // Besides the element and segment separators, a blank, letters, digits and control characters
    // are refused, and repetitionOf then gives 0.
    const auto u = static_cast<unsigned char>(c);
    return c != d.element && c != d.segment && c != ' ' && std::isalnum(u) == 0 && std::iscntrl(u) == 0;
}

} // namespace

// Without a separator, or when the code does not contain it, the whole code is looked up once.
// Otherwise each piece is looked up and unlisted pieces are dropped. With '^', "30^ZZ^1" gives the
// texts of 30 and 1 joined by ", " when those two are listed and ZZ is not, and "" when no piece
// is listed.
std::string benefitCodeText(int element, std::string_view code, char repetition)
{
    if (repetition == 0 || code.find(repetition) == std::string_view::npos)
        return dictionaryCodeText(kTable, kEbRow, element, 0, code);
    std::string joined;
    for (const std::string& one : base::splitAt(code, repetition)) {
        const std::string text = dictionaryCodeText(kTable, kEbRow, element, 0, one);
        if (text.empty())
            continue;
        joined += (joined.empty() ? "" : ", ") + text;
    }
    return joined;
}

// Rows are walked once in order, with next indexing starts, and the walk ends after the last start
// row. Every ISA passed updates repetition, so each item takes the separator of the latest
// interchange header above it.
EligibilityView::EligibilityView(const viewer::SegmentTable& table, std::string setType)
    : table_(table), setType_(std::move(setType)), levels_(table)
{
    const std::vector<std::size_t> starts = viewer::itemStartRows(table);
    const table::LoopTree& tree = levels_.tree();
    std::vector<bool> startsItem(tree.size(), false);
    for (std::size_t r : starts)
        if (const std::uint32_t n = levels_.levelAt(r); n != table::kNoLoop)
            startsItem[n] = true;
    // A level below a subscriber that starts an item of its own, or a payer, receiver or
    // provider level, is not the subscriber's.
    const auto notTheItems = [&](std::uint32_t c) {
        return tree.node(c).role == table::LoopRole::Hierarchy && (startsItem[c] || opensLevel(levels_.code(c)));
    };
    const RowRanges everything = levels_.loadedRanges(0, table.size());
    // Keyed by the level with code 21, this holds the chosen NM1 row, which may be absent, and the
    // person flag.
    std::unordered_map<std::uint32_t, std::pair<std::optional<std::size_t>, bool>> receiverOf;
    char repetition = 0;
    std::size_t next = 0;
    for (std::size_t r = 0; r < table.size() && next < starts.size(); ++r) {
        if (table.id(r) == "ISA")
            repetition = repetitionOf(r);
        if (r != starts[next])
            continue;
        // A subscriber's item holds its dependents, not the payer or receiver levels after it.
        const std::size_t end = levelItemEnd(table, r, next + 1 < starts.size() ? starts[next + 1] : table.size());
        Item it{r, end, repetition, {}, {}, {}, std::nullopt, false};
        const std::uint32_t level = levels_.levelAt(r);
        // Without a level, all three sets are the item's own rows, but the receiver is chosen from
        // the whole table.
        if (level == table::kNoLoop) {
            it.family = it.subscriber = it.dependent = levels_.loadedRanges(r, end);
            chooseReceiver(it, everything);
        } else {
            // With a level, family is its rows minus the excluded levels below it, and subscriber
            // is its own scope. dependent is the scopes of the kept lower levels followed by the
            // subscriber's scope.
            it.family = levels_.rowsWithout(level, notTheItems);
            it.subscriber = tree.scope(level);
            for (std::uint32_t below : levels_.levelsBelow(level, notTheItems)) {
                const RowRanges own = tree.scope(below);
                it.dependent.insert(it.dependent.end(), own.begin(), own.end());
            }
            it.dependent.insert(it.dependent.end(), it.subscriber.begin(), it.subscriber.end());
            // The subscribers of one receiver share its choice; a receiver may hold thousands.
            if (const std::uint32_t receiverLevel = levels_.ancestor(level, "21"); receiverLevel != table::kNoLoop) {
                auto known = receiverOf.find(receiverLevel);
                if (known == receiverOf.end()) {
                    Item choice{};
                    chooseReceiver(choice, tree.scope(receiverLevel));
                    known = receiverOf.emplace(receiverLevel, std::make_pair(choice.receiver, choice.receiverIsPerson))
                                .first;
                }
                it.receiver = known->second.first;
                it.receiverIsPerson = known->second.second;
            }
        }
        items_.push_back(std::move(it));
        ++next;
    }
    // whole_ covers the entire table and answers for item 1 when there are no items. Its separator
    // comes from the first ISA, or is 0 when there is none.
    const auto isa = SegmentScope(table_, 0, table_.size()).find("ISA");
    whole_ =
        Item{0, table.size(), isa ? repetitionOf(*isa) : '\0', everything, everything, everything, std::nullopt, false};
    chooseReceiver(whole_, everything);
}

// Every entity in kReceiverEntities is tried and each hit overwrites the last, so with 2B and FA
// both present, FA wins. When none is found, the first NM1 1P is taken and the person flag is set,
// even if that search also fails.
void EligibilityView::chooseReceiver(Item& it, const RowRanges& rows) const
{
    const SegmentScope scope(levels_.loaded(), rows);
    for (std::string_view entity : kReceiverEntities)
        if (const auto r = scope.find("NM1", entity))
            it.receiver = r;
    if (!it.receiver) {
        it.receiver = scope.find("NM1", "1P");
        it.receiverIsPerson = true;
    }
}

bool EligibilityView::isResponse() const { return base::prefixTest(setType_, "271"); }

// ISA11 is the repetition separator from version 00501 on; before, it is a standards code.
char EligibilityView::repetitionOf(std::size_t isa) const
{
    if (base::leadingNumber(table_.element(isa, 12)) < 501)
        return 0;
    const std::string_view sep = table_.element(isa, 11);
    // A separator longer or shorter than one character, or one that usableSeparator refuses, gives
    // 0, which means no repetition to benefitCodeText.
    return sep.size() == 1 && usableSeparator(sep[0], table_.delimiters()) ? sep[0] : 0;
}

// Items are numbered from 1. With no items, number 1 still gives whole_, so field(1, ...) answers
// from the whole table; 0 or any number past the count gives nullptr.
const EligibilityView::Item* EligibilityView::item(std::size_t k) const
{
    if (items_.empty() && k == 1)
        return &whole_;
    if (k == 0 || k > items_.size())
        return nullptr;
    return &items_[k - 1];
}

std::optional<std::pair<std::size_t, std::size_t>> EligibilityView::itemRows(std::size_t k) const
{
    const Item* it = item(k);
    if (!it)
        return std::nullopt;
    return std::make_pair(it->first, it->end);
}

std::string EligibilityView::receiver(const Item& it, std::string_view name) const
{
    const std::optional<std::size_t> chosen = it.receiver;
    // Every element reads as "" when no receiver was chosen, so each receiver field is then empty,
    // the type text included.
    auto el = [&](std::size_t n) { return chosen ? std::string(levels_.loaded().element(*chosen, n)) : std::string(); };
    if (name == "INFORMATIONRECEIVERNAME") {
        if (!chosen || !it.receiverIsPerson)
            return el(3);
        // The name parts keep the blank between them even where a part is empty.
        return el(3) + " " + el(4) + " " + el(5);
    }
    if (name == "INFORMATIONRECEIVERIDCODE")
        return el(9);
    if (name == "INFORMATIONRECEIVERIDTYPECODE")
        return el(8);
    if (name == "INFORMATIONRECEIVERIDTYPEDESC")
        return chosen ? receiverTypeText(el(8)) : std::string();
    return {};
}

// The checks run in order: the INFORMATIONRECEIVER prefix is routed first, so an unknown name with
// it gives "". Then come LINE and the source table. The three derived descriptions come last, each
// reading its code through a nested field call on the same item.
std::string EligibilityView::field(std::size_t k, std::string_view name) const
{
    const Item* it = item(k);
    if (!it)
        return {};
    if (base::prefixTest(name, "INFORMATIONRECEIVER"))
        return receiver(*it, name);
    if (name == "LINE")
        return std::string(90, '-');
    for (const Source& s : kSources) {
        if (s.name != name)
            continue;
        const RowRanges& rows = s.id != "NM1"         ? it->family
                                : s.qualifier == "IL" ? it->subscriber
                                : s.qualifier == "03" ? it->dependent
                                                      : it->family;
        const SegmentScope scope(levels_.loaded(), rows);
        const auto row = s.thenId.empty() ? scope.find(s.id, s.qualifier) : scope.findThen(s.id, s.qualifier, s.thenId);
        return scope.element(row, s.element);
    }
    if (name == "SUBADDIDCODEDESC")
        return dictionaryCodeText(kTable, kEbRow, kReferenceList, 0, field(k, "SUBADDIDCODE"));
    if (name == "INQUIRYDESC") // EQ01 repeats as EB03 does
        return benefitCodeText(kServiceTypeList, field(k, "INQUIRYCODE"), it->repetition);
    if (name == "REQVALREJECTREASONDESC")
        return dictionaryCodeText(kTable, kEbRow, kRejectReasonList, 0, field(k, "REQVALREJECTREASONCODE"));
    return {};
}

const std::vector<std::size_t>& EligibilityView::benefitRows(std::size_t k) const
{
    // One item's EB rows are cached in members. A call for another item refills them, so a
    // returned reference holds only until a call with a different k, and a missing item caches an
    // empty list.
    if (k != cachedItem_) {
        cachedItem_ = k;
        cachedRows_.clear();
        if (const Item* it = item(k))
            cachedRows_ = SegmentScope(levels_.loaded(), it->family).rows("EB");
    }
    return cachedRows_;
}

std::size_t EligibilityView::benefitCount(std::size_t k) const { return benefitRows(k).size(); }

std::string EligibilityView::benefit(std::size_t k, std::size_t n, std::string_view name) const
{
    const Item* it = item(k);
    const std::vector<std::size_t>& rows = benefitRows(k);
    // Benefits are numbered from 1 within the item; an absent item has an empty list, so every n
    // fails here.
    if (!it || n == 0 || n > rows.size())
        return {};
    for (const BenefitSource& s : kBenefitSources) {
        if (s.name != name)
            continue;
        const std::string code(levels_.loaded().element(rows[n - 1], s.element));
        if (s.list == 0)
            return code;
        // Only the service type repeats; a repetition separator elsewhere is part of the code.
        return benefitCodeText(s.list, code, s.list == kServiceTypeList ? it->repetition : 0);
    }
    return {};
}

// With no items, a request reports that none were found. A response reports the reject reason read
// through field(1) from whole_, with its text on a second line. Otherwise each item gives its last
// name, middle initial with a period, and first name: parts A, B and C give "A B. C", and "A C"
// when the initial is empty.
std::vector<std::string> eligibilityListing(const EligibilityView& view)
{
    std::vector<std::string> rows;
    if (view.itemCount() == 0) {
        if (!view.isResponse())
            return {"No Requests Detected"};
        const std::string reason = view.field(1, "REQVALREJECTREASONCODE");
        if (reason.empty())
            return {"Reject Reason Code Blank "};
        return {"Reject Reason = " + reason, "  " + view.field(1, "REQVALREJECTREASONDESC")};
    }
    rows.reserve(view.itemCount());
    for (std::size_t k = 1; k <= view.itemCount(); ++k) {
        const std::string mi = view.field(k, "SUBMI");
        rows.push_back(view.field(k, "SUBLNAME") + " " + (mi.empty() ? "" : mi + ". ") + view.field(k, "SUBFNAME"));
    }
    return rows;
}

// Lines are gathered per group and moved out by close, which puts one empty line before every
// group but the first. The Request or Response group is never empty, so the output always begins
// with it.
std::vector<std::string> eligibilityDetail(const EligibilityView& view, std::size_t k)
{
    std::vector<std::string> lines;
    std::vector<std::string> group;
    auto f = [&](std::string_view name) { return view.field(k, name); };
    auto add = [&](std::string line) { group.push_back(std::move(line)); };
    auto addIf = [&](const std::string& label, const std::string& value) {
        if (!value.empty())
            add(label + value);
    };
    // Groups are separated by one blank line; a group with nothing to show leaves no trace.
    auto close = [&] {
        if (group.empty())
            return;
        if (!lines.empty())
            lines.emplace_back();
        lines.insert(lines.end(), group.begin(), group.end());
        group.clear();
    };
    const std::string five(5, ' '), ten(10, ' ');

    add(view.isResponse() ? "Response" : "Request");
    close();

    const std::string last = f("SUBLNAME"), first = f("SUBFNAME"), mi = f("SUBMI");
    if (!last.empty() || !first.empty()) {
        add("Subscriber:");
        add(five + last + " " + (mi.empty() ? "" : mi + ". ") + first);
    }
    addIf(five, f("SUBADDR1"));
    addIf(five, f("SUBADDR2"));
    // The city line appears when any of its three parts is present, and it keeps the comma and
    // blank around empty parts.
    if (!f("SUBCITY").empty() || !f("SUBST").empty() || !f("SUBZIP").empty())
        add(five + f("SUBCITY") + ", " + f("SUBST") + " " + f("SUBZIP"));
    const std::string qualifier = f("SUBIDQUAL");
    // MI and ZZ get their own labels and any other qualifier the plain ID label; the line appears
    // only when SUBID is present.
    addIf(ten + (qualifier == "MI"   ? "Member Number : "
                 : qualifier == "ZZ" ? "Mutually Defined : "
                                     : "ID : "),
          f("SUBID"));
    // The label is SUBADDIDCODE's text in the reference list, so an unlisted code leaves a bare "
    // : " label.
    addIf(ten + f("SUBADDIDCODEDESC") + " : ", f("SUBADDID"));
    addIf("          Date of Birth : ", f("SUBDOB"));
    const std::string gender = f("SUBGENDER");
    if (gender == "M" || gender == "F")
        add(std::string("          Gender : ") + (gender == "M" ? "Male" : "Female"));
    close();

    const std::string depLast = f("DEPLNAME"), depFirst = f("DEPFNAME");
    if (!depLast.empty() || !depFirst.empty()) {
        add("Dependent:");
        add(five + depLast + " " + depFirst);
    }
    addIf(five + "Dependent " + " :  ", f("DEPID"));
    close();

    addIf("Information Receiver  : ", f("INFORMATIONRECEIVERNAME"));
    const std::string receiverId = f("INFORMATIONRECEIVERIDCODE");
    // The ID line needs an ID code. Its label is the type text, which reads "Code Error = ..." for
    // unlisted types.
    if (!receiverId.empty())
        add(std::string(7, ' ') + f("INFORMATIONRECEIVERIDTYPEDESC") + " : " + receiverId);
    close();

    addIf("Requested Valid Response Code  : ", f("REQVALRESPONSECODE"));
    addIf("Requested Valid Reject Reason Code  : ", f("REQVALREJECTREASONCODE"));
    addIf("  ", f("REQVALREJECTREASONDESC"));
    addIf("Requested Valid Follow Up Action Code  : ", f("REQVALFOLLOWUPCODE"));
    close();

    addIf("Trace Reference ID  : ", f("TRACEREFID"));
    addIf("Trace Original ID  : ", f("TRACEORGID"));
    addIf("Trace Reference ID  : ", f("TRACEREFRENCEID"));
    close();

    addIf(" Eligibility Benefit Inqury Code  : ", f("INQUIRYCODE"));
    addIf(" Eligibility Benefit Inqury Description  : ", f("INQUIRYDESC"));
    addIf(" Service Date : ", f("SERVICEDATE"));
    addIf(" Issue Date : ", f("ISSUEDATE"));
    addIf(" Eligibility Date : ", f("ELIGIBILITYDATE"));
    addIf(" Admission Date : ", f("ADMISSIONSERVICEDATE"));
    close();

    // Each benefit closes its own group, so benefits are split by blank lines and an EB with
    // nothing to show adds no lines.
    const std::size_t benefits = view.benefitCount(k);
    for (std::size_t n = 1; n <= benefits; ++n) {
        auto b = [&](std::string_view name) { return view.benefit(k, n, name); };
        addIf("Benefit Eligability Information :", b("BENEFIT"));
        addIf("Coverage Level  : ", b("COVERAGELEVEL"));
        const std::string serviceCode = b("SERVICECODE");
        if (!serviceCode.empty())
            add("Service Type  : " + b("SERVICETYPE") + "  Service Type Code : " + serviceCode);
        addIf("Insurance Type  : ", b("INSURANCETYPE"));
        addIf("Plan Description : ", b("DESCRIPTION"));
        addIf("Time Period : ", b("TIMEPERIOD"));
        const std::string amount = b("AMOUNT");
        if (positiveAmount(amount))
            add("Monetary Amount : " + amount);
        close();
    }
    return lines;
}

} // namespace sets
