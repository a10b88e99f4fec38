/*
 * Builds the text lines of the 837 claim listing from a ClaimLookup, one line per subscriber item,
 * and a status line with the count and total of all claims. The number of items is the lesser of
 * the table's subscriber HL rows and the lookup's item count. Each line comes either from the
 * configured FIELD= columns or from the subscriber name followed by the claim amount or a claim
 * count. The amounts are kept as text and added by sumAmounts. The error listing reuses the
 * subscriber column and scans each item's table rows, taken from the item index, for
 * acknowledgement notes. The search helpers match without regard to case, moving forward from the
 * current line; searchAsked asks through the Ui and keeps the last text.
 */
#include "sets/claims/claim_listing.h"

#include "base/text.h"
#include "platform/ui.h"

#include <algorithm>

namespace viewer {

namespace {

// A string already at or past the column comes back unchanged, so padTo alone never shortens.
std::string padTo(std::string s, std::size_t column)
{
    if (s.size() < column)
        s.append(column - s.size(), ' ');
    return s;
}

// The text cut so that a blank stands at its last column: nothing written before a column
// runs into the next one.
std::string cutTo(std::string s, std::size_t column)
{
    // With column 32, a 40-character name is cut to 31 characters and padded with one blank to 32.
    // With column 0, nothing is cut and the text comes back unchanged.
    if (column > 0 && s.size() >= column)
        s.resize(column - 1);
    return padTo(std::move(s), column);
}

std::size_t subscriberItems(const SegmentTable& table)
{
    std::size_t n = 0;
    // Counts HL rows whose HL03 starts with "22". The loop stops before the table's last row,
    // which belongs to no item, so a subscriber HL in that row is not counted.
    for (std::size_t r = 0; r + 1 < table.size(); ++r)
        n += base::prefixTest(table.id(r), "HL") && base::prefixTest(table.element(r, 3), "22");
    return n;
}

// "P DOE JOHN Q." padded to column 32: how both forms of the listing begin.
std::string subscriberColumn(const ClaimLookup& lookup, std::size_t item)
{
    // A middle initial gains a trailing dot. Without one, a blank is left after the first name,
    // which padding to column 32 absorbs.
    const std::string mi = lookup.claimField(1, item, "SUBMI");
    return cutTo(lookup.claimField(1, item, "SUBORDERCODE") + " " + lookup.claimField(1, item, "SUBLNAME") + " " +
                     lookup.claimField(1, item, "SUBFNAME") + " " + (mi.empty() ? "" : mi + "."),
                 32);
}

// What the rows of an item carry from an acknowledgement: a row with both notes anywhere in
// the item says so; otherwise the first row with a note names it.
std::string errorColumn(const SegmentTable& table, std::size_t first, std::size_t end)
{
    std::string firstFound;
    for (std::size_t r = first; r < end; ++r) {
        const std::string segment = table.segmentErrorNote(r);
        const std::string element = table.elementErrorNote(r);
        if (!segment.empty() && !element.empty())
            return "Segment/Element Error ";
        if (firstFound.empty() && !segment.empty())
            firstFound = "Segment Error " + segment;
        else if (firstFound.empty() && !element.empty())
            firstFound = "Element Error " + element;
    }
    // The trailing blank in each fixed note keeps it apart from any text appended to the line.
    return firstFound.empty() ? "No Errors Noted " : firstFound;
}

} // namespace

// Only settings keyed exactly "FIELD=" with at least one part count, and a blank name is skipped.
// The width is the leading number of the second part: parts "CLAIMID" and " 12" give width 12. A
// missing, zero or negative width gives 0, which means no column.
std::vector<ListingField> listingFields(const std::vector<base::FieldSetting>& settings)
{
    std::vector<ListingField> out;
    for (const base::FieldSetting& s : settings) {
        if (s.key != "FIELD=" || s.parts.empty())
            continue;
        ListingField f;
        f.name = base::trimBlanks(s.parts[0]);
        if (f.name.empty())
            continue;
        if (s.parts.size() > 1) {
            const long w = base::leadingNumber(base::trimBlanks(s.parts[1]));
            f.width = w > 0 ? static_cast<std::size_t>(w) : 0;
        }
        out.push_back(std::move(f));
    }
    return out;
}

ClaimListing buildClaimListing(const ClaimLookup& lookup, const std::vector<ListingField>& configured)
{
    ClaimListing listing;
    // Both counts bound the loop, so an item the lookup cannot index is never read.
    const std::size_t items = std::min(subscriberItems(lookup.table()), lookup.itemCount());
    if (items == 0) {
        listing.lines = {"No Claims Detected"};
        listing.noClaims = true;
        return listing;
    }
    std::size_t claims = 0;
    std::vector<std::string> amounts;
    listing.lines.reserve(items);
    for (std::size_t i = 1; i <= items; ++i) {
        // claimCount is also the occurrence used below, so configured fields read the item's last
        // claim.
        const std::size_t count = lookup.claimCount(i);
        claims += count;
        // A claim without an amount shows ".00" and counts as nothing.
        const std::string amount = moneyText(
            count > 1 ? lookup.claimField(1, i, "MULTICLAIMTOTAL") : lookup.claimField(1, i, "CLAIMAMT"));
        amounts.push_back(amount);
        std::string line;
        if (!configured.empty()) {
            for (const ListingField& f : configured) {
                std::string v = lookup.claimField(count, i, f.name);
                // A value that fills its width is followed by a blank, as a longer one is cut
                // and followed by one: no two values run together.
                if (f.width == 0)
                    line += v + " ";
                else if (v.size() >= f.width)
                    line += v.substr(0, f.width) + " ";
                else
                    line += padTo(v, f.width);
            }
        } else {
            // Default layout. With several claims the line reads "Total 3 Claims $450.00". With
            // one claim, the 32-character subscriber column plus "80.00 " is padded to 42 columns,
            // and the CLAIMID follows.
            line = subscriberColumn(lookup, i);
            if (count > 1)
                line += "Total " + std::to_string(count) + " Claims $" + amount;
            else
                line = padTo(line + amount + " ", 42) + lookup.claimField(1, i, "CLAIMID");
        }
        listing.lines.push_back(std::move(line));
    }
    // After moneyText, every amount carries at least two decimals, so the total has at least two
    // even though sumAmounts is asked for none.
    const std::string total = sumAmounts(amounts, 0);
    listing.status = std::to_string(claims) + (claims == 1 ? " claim with a total of $" : " claims with a total of $") + total;
    return listing;
}

ClaimListing buildErrorListing(const ClaimLookup& lookup, std::string status)
{
    ClaimListing listing;
    listing.status = std::move(status);
    const SegmentTable& table = lookup.table();
    const std::vector<std::size_t>& index = lookup.itemIndex();
    const std::size_t items = std::min(subscriberItems(table), lookup.itemCount());
    if (items == 0) {
        listing.lines = {"No Claims Detected"};
        listing.noClaims = true;
        return listing;
    }
    // The table's last row belongs to no item.
    const std::size_t tableEnd = table.empty() ? 0 : table.size() - 1;
    for (std::size_t i = 1; i <= items; ++i) {
        const std::size_t first = index[i - 1];
        // The last item runs to tableEnd. The max keeps end at or above first, so an item index
        // that goes backwards gives an empty row range rather than a reversed one.
        const std::size_t end = std::max(first, i < index.size() ? index[i] : tableEnd);
        listing.lines.push_back(subscriberColumn(lookup, i) + errorColumn(table, first, end));
    }
    return listing;
}

std::string listingRow(std::size_t item, const std::string& text)
{
    // Item 12 gives "12   " and then a blank before the text. Numbers of five digits or more are
    // not padded.
    std::string n = std::to_string(item);
    if (n.size() < 5)
        n.append(5 - n.size(), ' ');
    return n + " " + text;
}

std::optional<std::size_t> searchLines(const std::vector<std::string>& lines, std::size_t current, const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const std::string want = base::upperCase(text);
    // The search starts at current + 1 and does not wrap, so a match above the current line is
    // never found.
    for (std::size_t i = current + 1; i < lines.size(); ++i)
        if (base::upperCase(lines[i]).find(want) != std::string::npos)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> searchAsked(platform::Ui& ui, const std::vector<std::string>& lines, std::size_t current,
                                       std::string& lastText)
{
    // The previous text is offered padded with blanks to 40 characters.
    std::string initial = lastText;
    if (initial.size() < 40)
        initial.resize(40, ' ');
    const std::optional<std::string> answer = ui.askTextWithButton("Search", "", initial, "Find");
    // A cancelled prompt returns here, before lastText is touched, so the last text survives a
    // cancel.
    if (!answer)
        return std::nullopt;
    std::string text = base::trimBlanks(*answer);
    if (text.size() > 40)
        text.resize(40);
    // An answer of blanks is stored as the empty text, so the next prompt offers nothing.
    lastText = text;
    if (text.empty())
        return std::nullopt;
    const std::optional<std::size_t> found = searchLines(lines, current, text);
    if (!found)
        ui.message("Search", text + " Not Found");
    return found;
}

std::string claimListingTitle(const std::string& setType, const std::string& version, const ClaimLookup& lookup)
{
    // The claim type is read from item 1's first claim only, so the whole listing is titled by its
    // first claim.
    return "View X12 " + setType + " Version " + version + " " + base::upperCase(lookup.claimField(1, 1, "CLAIMTYPE"));
}

} // namespace viewer
