/*
 * Matches a 997/999 against a claim file's segment table. claimSets splits the claims into
 * ST-to-SE row ranges. walk then reads the acknowledgement once: AK1 selects the claims' group,
 * AK2 a held set, and AK3/IK3 a row by its position in that set. AK4/IK4 and CTX add to that row,
 * and counts and the status gather in a CrossCheck. annotateClaimFile walks twice, first read-only
 * to decide whether the acknowledgement applies, then, after clearing old notes, writing onto the
 * claims. loadAcknowledgement adds the file dialog, the messages and the rebuilt listing.
 */
#include "sets/acknowledgements/ack_cross_check.h"

#include "base/text.h"
#include "platform/ui.h"
#include "sets/acknowledgements/ack_codes.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace sets {

using viewer::SegmentTable;

bool sameControlNumber(std::string_view a, std::string_view b)
{
    const std::string x = base::trimBlanks(a), y = base::trimBlanks(b);
    const auto digits = [](const std::string& v) {
        return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
    };
    // An empty side, or one holding a non-digit, is compared as text after trimming, so "A01" and
    // "A1" differ.
    if (!digits(x) || !digits(y))
        return x == y;
    // Leading zeros are how a number is written, not a different number.
    const auto significant = [](const std::string& v) {
        const std::size_t first = v.find_first_not_of('0');
        // An all-zero number becomes "0", so "000" matches "0" and " 0001" matches "1".
        return first == std::string::npos ? std::string("0") : v.substr(first);
    };
    return significant(x) == significant(y);
}

namespace {

// Marks that no claim row is chosen; it is the largest size_t, which no row index reaches.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool isAny(std::string_view id, std::string_view a, std::string_view b) { return id == a || id == b; }

// A set of the claim file: its control number and the rows from its ST to its SE.
struct ClaimSet {
    std::string control;
    std::size_t st = 0, se = 0;
};

// Each ST opens a set whose se is first the last row, and the next SE closes it. An SE before any
// ST, or after the last set has closed, is ignored. For example, SE at row 5 and an ST at row 6
// with no SE in a 10-row table give {0,5} and {6,9}.
std::vector<ClaimSet> claimSets(const SegmentTable& t)
{
    std::vector<ClaimSet> sets;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const std::string_view id = t.id(r);
        if (id == "ST")
            sets.push_back({base::trimBlanks(t.element(r, 2)), r, t.size() - 1});
        else if (id == "SE" && !sets.empty() && sets.back().se == t.size() - 1)
            sets.back().se = r;
    }
    return sets;
}

bool namesGroup(const SegmentTable& ack, std::size_t r, const std::string& group)
{
    // A claim file with no GS has an empty group, which no AK1 names.
    return !group.empty() && sameControlNumber(ack.element(r, 2), group);
}

// One pass over the acknowledgement. With `attach` the notes go onto its rows; without, only
// the status and the counts are taken.
CrossCheck walk(const SegmentTable& ack, const SegmentTable& claims, SegmentTable* attach)
{
    CrossCheck out;
    out.groupControl = groupControlNumber(claims);
    const std::vector<ClaimSet> sets = claimSets(claims);
    bool inGroup = false;
    const ClaimSet* set = nullptr;
    std::size_t current = kNone; // the claim row named by the last AK3/IK3
    for (std::size_t r = 0; r < ack.size(); ++r) {
        const std::string_view id = ack.id(r);
        if (id == "AK1") {
            // Every AK1 decides again. Once any AK1 names the group, matched stays true, but rows
            // after an AK1 for another group are skipped.
            inGroup = namesGroup(ack, r, out.groupControl);
            out.matched = out.matched || inGroup;
            // An acknowledgement without AK2 counts from the claims' first set.
            set = sets.empty() ? nullptr : &sets.front();
            current = kNone;
            continue;
        }
        // Rows before the first AK1, and rows of other groups, are passed over.
        if (!inGroup)
            continue;
        if (id == "AK2") {
            const std::string control = base::trimBlanks(ack.element(r, 2));
            set = nullptr;
            for (const ClaimSet& s : sets)
                if (sameControlNumber(s.control, control)) {
                    set = &s;
                    break;
                }
            // An unheld set leaves set null, so its AK3s and AK5 are skipped. Each missing control
            // number is recorded only once.
            if (set)
                ++out.heldSets;
            else if (std::find(out.missingSets.begin(), out.missingSets.end(), control) == out.missingSets.end())
                out.missingSets.push_back(control);
            current = kNone;
        } else if (isAny(id, "AK3", "IK3")) {
            current = kNone;
            const std::string position = base::trimBlanks(ack.element(r, 2));
            // Only an all-digit AK302 is read. Any other character gives 0, which the check below
            // rejects.
            const long p =
                position.find_first_not_of("0123456789") == std::string::npos ? base::leadingNumber(position) : 0;
            // Position 1 is the ST itself. With st 10 and se 14, positions 1 to 5 are valid, and 6
            // is skipped with current left cleared.
            if (!set || p < 1 || static_cast<std::size_t>(p) > set->se - set->st + 1)
                continue;
            // Position 3 of that set is row 12.
            current = set->st + static_cast<std::size_t>(p) - 1;
            ++out.segmentErrors;
            // Assigning a one-element vector replaces the row's earlier segment note, so two AK3s
            // for one position keep the last.
            if (attach)
                attach->notes(current).segmentErrors = {ackText(AckList::SegmentErrorCode, ack.element(r, 4))};
        } else if (isAny(id, "AK4", "IK4")) {
            // The element note goes to the row of the last accepted AK3 and replaces any earlier
            // one.
            if (current != kNone && attach)
                attach->notes(current).elementErrors = {ackText(AckList::ElementErrorCode, ack.element(r, 3))};
        } else if (id == "CTX") {
            if (current == kNone || !attach)
                continue;
            // back() is safe to call because current is set only where the AK3 branch has just
            // stored a one-element note.
            std::string& note = attach->notes(current).segmentErrors.back();
            for (std::size_t m : {1, 2})
                if (const std::string_view part = ack.component(r, 1, m); !part.empty())
                    note += " " + std::string(part);
        } else if (isAny(id, "AK5", "IK5") && set) {
            // An accepted set names no error; its acknowledgement text says how it went.
            out.status = ackText(AckList::SetErrorCode, ack.element(r, 2));
            if (out.status.empty())
                out.status = ackText(AckList::AcknowledgementCode, ack.element(r, 1));
        }
    }
    return out;
}

void clearNotes(SegmentTable& t)
{
    // Only rows carrying a note are reset, so a reload does not keep stale notes.
    for (std::size_t r = 0; r < t.size(); ++r)
        if (!t.segmentErrorNote(r).empty() || !t.elementErrorNote(r).empty())
            t.notes(r) = viewer::RowNotes{};
}

} // namespace

std::string missingSetsMessage(const CrossCheck& check)
{
    std::string sets;
    for (std::size_t i = 0; i < check.missingSets.size(); ++i)
        sets += (i == 0 ? "" : i + 1 == check.missingSets.size() ? " and " : ", ") + check.missingSets[i];
    return "The 997/999 for batch " + check.groupControl + " names set" + (check.missingSets.size() > 1 ? "s " : " ") +
           sets + ", which this file does not hold.";
}

std::string groupControlNumber(const SegmentTable& claims)
{
    // Scanning from the end makes the last GS win. The r-- > 0 form ends cleanly on an empty
    // table.
    for (std::size_t r = claims.size(); r-- > 0;)
        if (claims.id(r) == "GS")
            return base::trimBlanks(claims.element(r, 6));
    return {};
}

CrossCheck annotateClaimFile(const SegmentTable& acknowledgement, SegmentTable& claims)
{
    const CrossCheck check = walk(acknowledgement, claims, nullptr);
    // The first walk writes nothing, so a non-matching acknowledgement leaves the claims' notes as
    // they were.
    if (!check.matched || !check.answersHeldSets())
        return check;
    clearNotes(claims);
    // The second walk recounts and returns the same checks along with the notes it wrote.
    return walk(acknowledgement, claims, &claims);
}

std::string transactionSetStatus(const SegmentTable& acknowledgement, const SegmentTable& claims)
{
    return walk(acknowledgement, claims, nullptr).status;
}

std::optional<SegmentTable> readAcknowledgementFile(const std::string& path, platform::Ui& ui)
{
    std::error_code ec;
    // The error_code overload keeps a bad path from throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const std::optional<std::size_t> start = viewer::interchangeStart(path);
    if (!start)
        return std::nullopt;
    viewer::LoadedFile loaded = viewer::loadFile(path, ui, false, *start);
    if (!loaded.found || loaded.table.empty())
        return std::nullopt;
    return std::move(loaded.table);
}

std::optional<viewer::ClaimListing> loadAcknowledgement(platform::Ui& ui, const viewer::ClaimLookup& lookup,
                                                        const std::string& folder)
{
    const std::optional<std::string> chosen = ui.openFile("Select 997 File", folder, "*.*");
    std::error_code ec;
    if (!chosen || chosen->empty() || !std::filesystem::is_regular_file(*chosen, ec))
        return std::nullopt;
    // A copy of the rows only: the notes it receives are the listing table's own.
    SegmentTable claims = lookup.table();
    const std::optional<SegmentTable> acknowledgement = readAcknowledgementFile(*chosen, ui);
    const CrossCheck check = acknowledgement ? annotateClaimFile(*acknowledgement, claims)
                                             : CrossCheck{false, groupControlNumber(claims), {}, 0};
    if (!check.matched) {
        ui.message("Information", "The 997/999 for batch " + check.groupControl + " was not found in this file.");
        return std::nullopt;
    }
    if (!check.missingSets.empty())
        ui.message("Information", missingSetsMessage(check));
    // An acknowledgement of none of the file's sets says nothing about its claims.
    if (!check.answersHeldSets())
        return std::nullopt;
    // The status is "" when no AK5 answered a held set.
    return viewer::buildErrorListing(lookup, check.status);
}

} // namespace sets
