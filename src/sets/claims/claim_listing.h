#pragma once
// The 837 claim listing: one line per subscriber item with its claims' amount, the status
// line with the count and total of all claims, and the search over the lines.

#include "base/settings.h"
#include "sets/claims/claim_lookup.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Ui;
}

namespace viewer {

// One "FIELD=" line of [X12837VIEWER]: a field name and a column width (0 = none).
struct ListingField {
    std::string name;
    std::size_t width = 0;
};
std::vector<ListingField> listingFields(const std::vector<base::FieldSetting>& settings);

struct ClaimListing {
    std::vector<std::string> lines; // one per item; "No Claims Detected" alone when there are none
    std::string status;
    bool noClaims = false;
};

ClaimListing buildClaimListing(const ClaimLookup& lookup, const std::vector<ListingField>& configured);

// The listing after an acknowledgement was attached: per item the subscriber and the first
// error note of its rows ("No Errors Noted " when none); the status is the one given.
ClaimListing buildErrorListing(const ClaimLookup& lookup, std::string status);

// A listing line as the browse shows it: the item number left-aligned in five characters.
std::string listingRow(std::size_t item, const std::string& text);

// The first line after `current` (0-based) that holds text, ignoring case; nothing when
// none does or the text is empty. The current line itself is never a match.
std::optional<std::size_t> searchLines(const std::vector<std::string>& lines, std::size_t current,
                                       const std::string& text);

// "Search" of the listing: asks for the text (the previous one offered, 40 characters) and
// looks from the line after `current`. Returns the line found; a text that is found nowhere
// is reported " Not Found" and gives nothing. `lastText` keeps the text for the next time.
std::optional<std::size_t> searchAsked(platform::Ui& ui, const std::vector<std::string>& lines, std::size_t current,
                                       std::string& lastText);

// The listing dialog's title: "View X12 837 Version 5010 PROFESSIONAL".
std::string claimListingTitle(const std::string& setType, const std::string& version, const ClaimLookup& lookup);

} // namespace viewer
