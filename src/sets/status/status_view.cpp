/*
 * Finds the items of claim status sets and reads named fields for them. `statusItemStarts` picks
 * item start rows. The `StatusView` constructor then turns each start into row ranges of the load
 * through `LevelTree`: the item's family, its subscriber level, its patient levels and its payer.
 * `field` resolves a name through `kSources`, the payer, the status code texts or the numbered
 * service-line sources, and searches the matching ranges with `SegmentScope`. The listing, the
 * fixed detail and the settings-driven screen layout are all built from `field` for items numbered
 * from 1.
 */
#include "sets/status/status_view.h"

#include "base/text.h"
#include "kinds/kinds.h"
#include "sets/codes/code_tables.h"
#include "sets/codes/segment_dictionary.h"
#include "sets/segment_scope.h"
#include "sets/claims/claim_lookup.h"

#include <algorithm>
#include <unordered_map>

namespace sets {

namespace {

// Chooses the formatting in `shownValue`: Money through `moneyText`, Date through
// `dateOrRangeText`, and Plain unchanged.
enum class Shown { Plain, Money, Date };

// Fields read from one segment, or from the segment following an anchor.
struct Source {
    std::string_view name;
    std::string_view id, qualifier;         // the segment, or the anchor when thenId is given
    std::string_view thenId, thenQualifier; // the segment after the anchor
    // Component 0 reads the whole element.
    std::size_t element, component;
    Shown shown;
};

// The NM1 entries with IL and QC are searched in the subscriber and patient levels by `field`,
// while every other entry is searched over the item's family. Empty qualifiers match any element
// 01, and CLAIMSTATUSCODE1 to 3 are components 1 to 3 of STC01.
constexpr Source kSources[] = {
    {"SUBLNAME", "NM1", "IL", "", "", 3, 0, Shown::Plain},
    {"SUBFNAME", "NM1", "IL", "", "", 4, 0, Shown::Plain},
    {"SUBMI", "NM1", "IL", "", "", 5, 0, Shown::Plain},
    {"SUBIDCODE", "NM1", "IL", "", "", 9, 0, Shown::Plain},
    {"SUBADDR1", "NM1", "IL", "N3", "", 1, 0, Shown::Plain},
    {"SUBADDR2", "NM1", "IL", "N3", "", 2, 0, Shown::Plain},
    {"SUBCITY", "NM1", "IL", "N4", "", 1, 0, Shown::Plain},
    {"SUBST", "NM1", "IL", "N4", "", 2, 0, Shown::Plain},
    {"SUBZIP", "NM1", "IL", "N4", "", 3, 0, Shown::Plain},
    {"SUBDOB", "NM1", "IL", "DMG", "", 2, 0, Shown::Plain},
    {"SUBSEX", "NM1", "IL", "DMG", "", 3, 0, Shown::Plain},
    {"SUBPAYERCLAIMID", "NM1", "IL", "REF", "1K", 2, 0, Shown::Plain},
    {"SUBBILLTYPEID", "NM1", "IL", "REF", "BLT", 2, 0, Shown::Plain},
    {"SUBMRNO", "NM1", "IL", "REF", "EA", 2, 0, Shown::Plain},
    {"PATLNAME", "NM1", "QC", "", "", 3, 0, Shown::Plain},
    {"PATFNAME", "NM1", "QC", "", "", 4, 0, Shown::Plain},
    {"PATMI", "NM1", "QC", "", "", 5, 0, Shown::Plain},
    {"PATADDR1", "NM1", "QC", "N3", "", 1, 0, Shown::Plain},
    {"PATADDR2", "NM1", "QC", "N3", "", 2, 0, Shown::Plain},
    {"PATCITY", "NM1", "QC", "N4", "", 1, 0, Shown::Plain},
    {"PATST", "NM1", "QC", "N4", "", 2, 0, Shown::Plain},
    {"PATZIP", "NM1", "QC", "N4", "", 3, 0, Shown::Plain},
    {"PATPAYERCLAIMID", "NM1", "QC", "REF", "1K", 2, 0, Shown::Plain},
    {"PATBILLTYPEID", "NM1", "QC", "REF", "BLT", 2, 0, Shown::Plain},
    {"PATMRNO", "NM1", "QC", "REF", "EA", 2, 0, Shown::Plain},
    {"TRACEID", "TRN", "", "", "", 2, 0, Shown::Plain},
    {"DATEOFSERVICE", "DTP", "472", "", "", 3, 0, Shown::Date},
    {"CLAIMPERIODDATESTART", "DTP", "232", "", "", 3, 0, Shown::Date},
    {"DATERECEIVED", "DTP", "050", "", "", 3, 0, Shown::Date},
    {"CLAIMTOTALAMOUNT", "STC", "", "", "", 4, 0, Shown::Money},
    {"CLAIMPAYMENTAMOUNT", "STC", "", "", "", 5, 0, Shown::Money},
    {"CLAIMPAYMENTMETHODCODE", "STC", "", "", "", 7, 0, Shown::Plain},
    {"CLAIMCHECKDATE", "STC", "", "", "", 8, 0, Shown::Plain},
    {"CLAIMCHECKNUMBER", "STC", "", "", "", 9, 0, Shown::Plain},
    {"CLAIMSTATUSCODE1", "STC", "", "", "", 1, 1, Shown::Plain},
    {"CLAIMSTATUSCODE2", "STC", "", "", "", 1, 2, Shown::Plain},
    {"CLAIMSTATUSCODE3", "STC", "", "", "", 1, 3, Shown::Plain},
};

// The service-line fields, each followed by the line's number: SVC element and component.
struct LineSource {
    std::string_view name;
    std::size_t element, component;
};
// Each name is a prefix that `field` expects followed by digits. Example: "SERVICELINEAMT2" reads
// SVC02 of the item's second SVC row.
constexpr LineSource kLineSources[] = {
    {"SERVICELINECODE", 1, 2},
    {"SERVICELINEAMT", 2, 0},
    {"SERVICELINEPAYAMT", 3, 0},
    {"SERVICELINEREVENUECODE", 4, 0},
};

// A date, or a range of two ("20050831-20050906", as DTP*...*RD8 writes it) as "from - to".
std::string dateOrRangeText(std::string_view v)
{
    // Seventeen characters with a hyphen at index 8 are two eight-character dates. Example:
    // "20050831-20050906" gives "08/31/2005 - 09/06/2005". Anything else goes to `dateText`, which
    // gives "" unless the value has eight characters.
    if (v.size() == 17 && v[8] == '-') {
        const std::string from = dateText(v.substr(0, 8)), to = dateText(v.substr(9));
        return from + " - " + to;
    }
    return dateText(v);
}

std::string shownValue(std::string v, Shown shown)
{
    switch (shown) {
    case Shown::Money: return viewer::moneyText(v);
    case Shown::Date: return dateOrRangeText(v);
    case Shown::Plain: break;
    }
    return v;
}

// For each start row: the last NM1*PR before it in its set, in one pass.
std::vector<std::optional<std::size_t>> lastPayerBefore(const viewer::SegmentTable& table,
                                                        const std::vector<std::size_t>& starts)
{
    // The starts are matched in the order given as the row number climbs. A start is recorded
    // before its own row can update the payer, so an NM1*PR on a start row is not its own payer.
    // An ST clears the payer, so a payer from an earlier set is never carried over. Starts the
    // walk never reaches get nothing from the final `resize`.
    std::vector<std::optional<std::size_t>> out;
    std::optional<std::size_t> payer;
    for (std::size_t r = 0; r < table.size() && out.size() < starts.size(); ++r) {
        const std::string_view id = table.id(r);
        if (id == "ST")
            payer.reset();
        while (out.size() < starts.size() && starts[out.size()] == r)
            out.push_back(payer);
        if (id == "NM1" && table.element(r, 1) == "PR")
            payer = r;
    }
    out.resize(starts.size());
    return out;
}

} // namespace

std::vector<std::size_t> statusItemStarts(const viewer::SegmentTable& table)
{
    // The loading numbers only sets spelled "277"; the other set types that open this view
    // ("1276") carry the same levels and are counted here by the same rule.
    const std::vector<std::size_t> loaded = viewer::itemStartRows(table);
    std::vector<std::size_t> starts;
    // True while the current ST names a claim status kind; an ISA clears it until the next ST.
    bool claimStatus = false;
    std::string subscriber; // HL01 of the subscriber level that started the current item
    std::size_t nextLoaded = 0;
    // The last row is never examined, so it cannot start an item.
    for (std::size_t r = 0; r + 1 < table.size(); ++r) {
        const std::string_view id = table.id(r);
        if (id == "ISA") {
            claimStatus = false;
        } else if (id == "ST") {
            const kinds::KindRow* kind = kinds::viewedKind(table.element(r, 1));
            claimStatus = kind && kind->view == kinds::View::ClaimStatus;
            subscriber.clear();
        }
        // The index only moves forward, so a loaded start matches only while the loaded starts
        // come in ascending order.
        while (nextLoaded < loaded.size() && loaded[nextLoaded] < r)
            ++nextLoaded;
        if (!claimStatus) {
            if (nextLoaded < loaded.size() && loaded[nextLoaded] == r)
                starts.push_back(r);
            continue;
        }
        if (!base::prefixTest(id, "HL"))
            continue;
        const std::string_view hl03 = table.element(r, 3);
        // A subscriber level always starts an item. Its HL01 is kept so that a patient whose HL02
        // points back to it stays part of the same item.
        if (base::prefixTest(hl03, "22")) {
            subscriber = std::string(table.element(r, 1));
            starts.push_back(r);
        } else if (base::prefixTest(hl03, "PT")) {
            // The claim acknowledgement form has no subscriber level: its patients are items,
            // except a patient under the subscriber that started the current item.
            if (subscriber.empty() || table.element(r, 2) != subscriber) {
                subscriber.clear();
                starts.push_back(r);
            }
        } else if (base::prefixTest(hl03, "20") || base::prefixTest(hl03, "21") || base::prefixTest(hl03, "19")) {
            // An information source, receiver or provider level ends the subscriber's hold, so a
            // later patient starts an item of its own. HL codes not named here leave it unchanged.
            subscriber.clear();
        }
    }
    return starts;
}

StatusView::StatusView(const viewer::SegmentTable& table) : table_(table), levels_(table)
{
    const std::vector<std::size_t> starts = statusItemStarts(table);
    const table::LoopTree& tree = levels_.tree();
    // One flag per loop of the tree, set for the levels that start items; `notTheItems` uses it to
    // keep one item's rows out of another's.
    std::vector<bool> startsItem(tree.size(), false);
    for (std::size_t r : starts)
        if (const std::uint32_t n = levels_.levelAt(r); n != table::kNoLoop)
            startsItem[n] = true;
    // A level below an item that is an item itself, or a level of a payer, receiver,
    // provider or subscriber, is not the item's.
    const auto notTheItems = [&](std::uint32_t c) {
        return tree.node(c).role == table::LoopRole::Hierarchy && (startsItem[c] || opensLevel(levels_.code(c)));
    };
    std::unordered_map<std::uint32_t, RowRanges> payerOf;
    std::vector<std::optional<std::size_t>> payersBefore; // filled for the levels the tree does not know
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Each item is bounded by the next start, or by the table's end for the last one, and then
        // ended earlier by `levelItemEnd`.
        const std::size_t limit = i + 1 < starts.size() ? starts[i + 1] : table.size();
        Item it{starts[i], levelItemEnd(table, starts[i], limit), {}, {}, {}, {}};
        const std::uint32_t level = levels_.levelAt(starts[i]);
        if (level == table::kNoLoop) {
            // A level the tree does not know (a set type the catalogue opens no loops for):
            // the item's rows, and the last payer named before it in its set.
            it.family = levels_.loadedRanges(it.first, it.end);
            it.subscriber = it.patient = {it.family};
            // Built once, on the first level the tree does not know, for every start, and then
            // indexed by the item's position i.
            if (payersBefore.empty())
                payersBefore = lastPayerBefore(table, starts);
            if (const std::optional<std::size_t> r = payersBefore[i])
                it.payer = levels_.loadedRanges(*r, *r + 1);
        } else {
            // The family is the level and everything below it, less the levels that are items
            // themselves or open levels of their own.
            it.family = levels_.rowsWithout(level, notTheItems);
            it.subscriber = {levels_.ownRows(level)};
            // The patient is the item's own level in the claim acknowledgement form, else a
            // dependent level below the subscriber.
            it.patient = {it.subscriber.front()};
            for (std::uint32_t below : levels_.levelsBelow(level, notTheItems))
                it.patient.push_back(levels_.ownRows(below));
            // The payer is named by the information source the item hangs under; the items of
            // one parent share it, and a parent may hold thousands.
            const std::uint32_t parent = tree.node(level).parent;
            auto known = payerOf.find(parent);
            // A missing payer is cached as empty ranges too, so each parent's scope chain is
            // searched once at most.
            if (known == payerOf.end()) {
                const RowRanges chain = table::scopeChain(tree, parent);
                const SegmentScope source(levels_.loaded(), chain);
                RowRanges payer;
                if (const std::optional<std::size_t> r = source.find("NM1", "PR"))
                    payer.emplace_back(*r, *r + 1);
                known = payerOf.emplace(parent, std::move(payer)).first;
            }
            it.payer = known->second;
        }
        items_.push_back(std::move(it));
    }
    // Used only when there are no items: every range is the whole loaded table, so `item(1)` can
    // still read fields across the table.
    whole_ = Item{0, table.size(), levels_.loadedRanges(0, table.size()), {}, {}, {}};
    whole_.subscriber = whole_.patient = {whole_.family};
    whole_.payer = whole_.family;
}

const StatusView::Item* StatusView::item(std::size_t k) const
{
    // Items count from 1; with none, k = 1 gives the whole table, and k = 0 or any k past the
    // count gives null.
    if (items_.empty() && k == 1)
        return &whole_;
    if (k == 0 || k > items_.size())
        return nullptr;
    return &items_[k - 1];
}

std::optional<std::pair<std::size_t, std::size_t>> StatusView::itemRows(std::size_t k) const
{
    const Item* it = item(k);
    if (!it)
        return std::nullopt;
    return std::make_pair(it->first, it->end);
}

std::optional<std::size_t> StatusView::findIn(const std::vector<RowRanges>& levels, std::string_view id,
                                              std::string_view qualifier, std::string_view thenId,
                                              std::string_view thenQualifier) const
{
    // Only the first level that holds the anchor is used. If the segment after the anchor is
    // missing there, later levels are not tried. Example: an NM1*QC without an N3 in the item's
    // own level gives "" for PATADDR1 even when a dependent level has one.
    for (const RowRanges& rows : levels) {
        const SegmentScope scope(levels_.loaded(), rows);
        if (!scope.find(id, qualifier))
            continue;
        return thenId.empty() ? scope.find(id, qualifier) : scope.findThen(id, qualifier, thenId, thenQualifier);
    }
    return std::nullopt;
}

const std::vector<std::size_t>& StatusView::serviceRows(std::size_t k) const
{
    // Only the last item asked for is cached. The reference returned stays valid until a call with
    // another k refills it, and an item that does not exist caches an empty list.
    if (k != cachedItem_) {
        cachedItem_ = k;
        cachedRows_.clear();
        if (const Item* it = item(k))
            cachedRows_ = SegmentScope(levels_.loaded(), it->family).rows("SVC");
    }
    return cachedRows_;
}

std::size_t StatusView::serviceLineCount(std::size_t k) const { return serviceRows(k).size(); }

std::string StatusView::field(std::size_t k, std::string_view name) const
{
    const Item* it = item(k);
    if (!it)
        return {};
    const SegmentScope scope(levels_.loaded(), it->family);
    for (const Source& s : kSources) {
        if (s.name != name)
            continue;
        std::optional<std::size_t> row;
        // Subscriber and patient names are looked up level by level through `findIn`; every other
        // source is searched over the item's whole family.
        if (s.id == "NM1" && (s.qualifier == "IL" || s.qualifier == "QC"))
            row = findIn(s.qualifier == "IL" ? it->subscriber : it->patient, s.id, s.qualifier, s.thenId,
                         s.thenQualifier);
        else
            row = s.thenId.empty() ? scope.find(s.id, s.qualifier)
                                   : scope.findThen(s.id, s.qualifier, s.thenId, s.thenQualifier);
        // The first source with the name wins, and its value is formatted by its `shown` kind; a
        // missing row reads as "" before formatting.
        return shownValue(scope.element(row, s.element, s.component), s.shown);
    }
    if (name == "PAYER") {
        const SegmentScope source(levels_.loaded(), it->payer);
        // Element 3 of the first NM1*PR in the payer ranges, or "" when the item has no payer.
        return source.element(source.find("NM1", "PR"), 3);
    }
    // A composite without its category or status gives no text rather than "not found".
    if (name == "CLAIMSTATUS1") {
        const std::string code = field(k, "CLAIMSTATUSCODE1");
        return code.empty() ? code : statusCategoryText(code);
    }
    if (name == "CLAIMSTATUS2") {
        const std::string code = field(k, "CLAIMSTATUSCODE2");
        return code.empty() ? code : statusText(code);
    }
    // Unlike the first two, the entity code goes to `entityText` even when it is empty.
    if (name == "CLAIMSTATUS3")
        return entityText(field(k, "CLAIMSTATUSCODE3"));
    for (const LineSource& s : kLineSources) {
        if (!base::prefixTest(name, s.name) || name.size() == s.name.size())
            continue;
        const std::string_view number = name.substr(s.name.size());
        if (number.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const auto line = static_cast<std::size_t>(base::leadingNumber(number));
        const std::vector<std::size_t>& rows = serviceRows(k);
        if (line == 0 || line > rows.size())
            return {};
        return scope.element(rows[line - 1], s.element, s.component);
    }
    return {};
}

std::vector<std::string> statusListing(const StatusView& view, const std::vector<viewer::ListingField>& columns)
{
    // An empty view lists a single `kNoResponse` row.
    if (view.itemCount() == 0)
        return {kNoResponse};
    std::vector<std::string> rows;
    rows.reserve(view.itemCount());
    for (std::size_t k = 1; k <= view.itemCount(); ++k) {
        auto f = [&](std::string_view name) { return view.field(k, name); };
        std::string row;
        if (!columns.empty()) {
            for (const viewer::ListingField& c : columns) {
                const std::string v = f(c.name);
                // Width 0 adds the value and a blank. A longer value is cut to the width and
                // followed by a blank, while a shorter one is padded to the width with no blank
                // after it. Example width 5: "AB" gives "AB   " and "ABCDEFG" gives "ABCDE ".
                if (c.width == 0)
                    row += v + " ";
                else if (v.size() > c.width)
                    row += v.substr(0, c.width) + " ";
                else
                    row += padTo(v, c.width);
            }
        } else {
            // The claim acknowledgement form names only the patient: its rows show the
            // patient the way a subscriber is shown.
            const char* who = !f("SUBLNAME").empty() ? "SUB" : !f("PATLNAME").empty() ? "PAT" : nullptr;
            if (!who) {
                row = " Health Level Error";
            } else {
                const std::string p(who);
                const std::string mi = f(p + "MI");
                // The name is padded to 32 characters. Example: "DOE JOHN Q." plus blanks to 32,
                // then, for a subscriber, the total amount, with the whole padded to 42.
                row = padTo(f(p + "LNAME") + " " + f(p + "FNAME") + " " + (mi.empty() ? "" : mi + "."), 32);
                // A row that names only the patient carries the name alone.
                if (p == "SUB")
                    row = padTo(row + f("CLAIMTOTALAMOUNT"), 42);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> statusDetail(const StatusView& view, std::size_t k)
{
    std::vector<std::string> lines;
    auto f = [&](std::string_view name) { return view.field(k, name); };
    auto add = [&](std::string line) { lines.push_back(std::move(line)); };
    auto addIf = [&](const std::string& label, const std::string& value) {
        if (!value.empty())
            add(label + value);
    };
    auto name = [&](const std::string& p) {
        const std::string mi = f(p + "MI");
        return f(p + "FNAME") + " " + (mi.empty() ? "" : mi + ". ") + f(p + "LNAME");
    };
    // The prefixes indent the detail lines: six blanks for names and patient addresses, seven for
    // subscriber addresses.
    const std::string six(6, ' '), seven(7, ' ');

    add("Subscriber:");
    addIf("      Subscriber ID Code : ", f("SUBIDCODE"));
    if (!f("SUBLNAME").empty() || !f("SUBFNAME").empty())
        add(six + name("SUB"));
    // The address block appears only when the first address line has text. Its second line and its
    // city line are added even when they are empty.
    if (!f("SUBADDR1").empty()) {
        add(seven + f("SUBADDR1"));
        add(seven + f("SUBADDR2"));
        add(seven + f("SUBCITY") + ", " + f("SUBST") + " " + f("SUBZIP"));
    }
    addIf("      Subscriber Date of Birth : ", f("SUBDOB"));
    addIf(std::string(9, ' '), f("PAYER"));

    if (!f("PATLNAME").empty()) {
        add("");
        add("  Patient:");
        add(six + name("PAT"));
        if (!f("PATADDR1").empty()) {
            add(six + f("PATADDR1"));
            add(six + f("PATADDR2"));
            add(six + f("PATCITY") + ", " + f("PATST") + " " + f("PATZIP"));
        }
    }

    add("");
    // The check and payment lines are always added, with an empty value after the label when the
    // field is missing.
    add("      Check Number : " + f("CLAIMCHECKNUMBER"));
    add("      Check Date: " + f("CLAIMCHECKDATE"));
    add("      Payment Method : " + f("CLAIMPAYMENTMETHODCODE"));
    add("      Total Claim Amount : " + f("CLAIMTOTALAMOUNT"));
    const std::string c1 = f("CLAIMSTATUSCODE1"), c2 = f("CLAIMSTATUSCODE2"), c3 = f("CLAIMSTATUSCODE3");
    if (!c1.empty() || !c2.empty() || !c3.empty())
        add("      Claim Status Codes: " + c1 + " " + c2 + " " + c3 + " ");

    const std::string status1 = f("CLAIMSTATUS1");
    // The status block needs a category text; without one, the status and entity texts are not
    // shown either.
    if (!status1.empty()) {
        add("      Claim Status : ");
        add(six + status1);
        addIf(six, f("CLAIMSTATUS2"));
        addIf("      Claim Status Entity : ", f("CLAIMSTATUS3"));
    }

    addIf("      Claim Trace Reference ID : ", f("TRACEID"));
    addIf("      Claim Period Start : ", f("CLAIMPERIODDATESTART"));
    addIf("      Date Received : ", f("DATERECEIVED"));
    addIf("      Date of Service : ", f("DATEOFSERVICE"));

    const std::size_t lineCount = view.serviceLineCount(k);
    // Service lines are numbered from 1 to the item's SVC count, which matches the numbering
    // `field` reads them by.
    for (std::size_t n = 1; n <= lineCount; ++n) {
        const std::string s = std::to_string(n);
        addIf("      Service Line Code " + s + ": ", f("SERVICELINECODE" + s));
        addIf("      Service Line Amount " + s + " : ", f("SERVICELINEAMT" + s));
        addIf("      Service Line Payment Amount " + s + " : ", f("SERVICELINEPAYAMT" + s));
        addIf("      Service Line Revenue Code " + s + " : ", f("SERVICELINEREVENUECODE" + s));
    }
    return lines;
}

std::vector<ScreenField> screenLayout(const std::vector<base::FieldSetting>& settings)
{
    std::vector<ScreenField> layout;
    for (const base::FieldSetting& s : settings) {
        // A setting is kept only when it has at least four parts and a name in the first. The
        // parts give the name, length, row and column, and the key "TITLE=" makes the name literal
        // text instead of a field.
        if (s.parts.size() < 4 || s.parts[0].empty())
            continue;
        ScreenField f;
        f.name = s.parts[0];
        f.title = s.key == "TITLE=";
        f.length = static_cast<std::size_t>(base::leadingNumber(s.parts[1]));
        f.row = static_cast<std::size_t>(base::leadingNumber(s.parts[2]));
        f.column = static_cast<std::size_t>(base::leadingNumber(s.parts[3]));
        layout.push_back(std::move(f));
    }
    return layout;
}

std::vector<std::string> statusScreen(const StatusView& view, std::size_t k, const std::vector<ScreenField>& layout)
{
    constexpr std::size_t kPageRows = 64, kLastRow = 60;
    std::vector<std::string> page(kPageRows);
    std::size_t used = 0;
    for (const ScreenField& f : layout) {
        // Fields with a zero length, row or column, or placed below row 60, are dropped; the page
        // has spare rows past the last one used.
        if (f.length == 0 || f.row == 0 || f.column == 0 || f.row > kLastRow)
            continue;
        std::string value = f.title ? f.name : view.field(k, f.name);
        if (value.size() > f.length)
            value.resize(f.length);
        // A field placed left of text already on its row follows that text.
        std::string& line = page[f.row - 1];
        // The row is padded to the column less one, then the value is appended. Example: row 3,
        // column 10, "ABC" fills index 2 with nine blanks followed by "ABC".
        line = padTo(std::move(line), f.column - 1) + value;
        used = std::max(used, f.row);
    }
    // The page is cut after the last row a field used, and empty rows above it stay as empty
    // lines.
    page.resize(used);
    return page;
}

std::vector<std::string> statusDetailLines(const StatusView& view, std::size_t k,
                                           const std::vector<ScreenField>& layout)
{
    // With no screen settings the fixed detail is used.
    return layout.empty() ? statusDetail(view, k) : statusScreen(view, k, layout);
}

} // namespace sets
