#pragma once
// The acknowledgement cross-check of the claim listing ("Load 997/999"): the errors a 997 or
// 999 names are attached as notes to the segments of the claim file it acknowledges, and the
// listing is rebuilt to show which subscriber's claims they fall in.
//
// An acknowledgement names its functional group by AK102 (the claim file's GS06), each set
// by AK202 (its ST02) and each bad segment by AK302, its position counted from that set's ST.

#include "sets/claims/claim_listing.h"
#include "table/segment_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Ui;
}

namespace sets {

struct CrossCheck {
    bool matched = false;          // an AK1 named the claim file's group
    std::string groupControl;      // GS06 of the claim file's last GS
    std::string status;            // the listing's status line (see transactionSetStatus)
    std::size_t segmentErrors = 0; // AK3/IK3 notes attached
    std::size_t heldSets = 0;      // AK2s of the group that name a set of the claim file
    std::vector<std::string> missingSets; // control numbers the group's AK2s name that the file lacks

    // Whether the acknowledgement speaks of the claim file's sets: an AK2 names one of them,
    // or none names any set (then the positions count from the first set).
    bool answersHeldSets() const { return heldSets > 0 || missingSets.empty(); }
};

// Whether two control numbers are the same: as numbers when both are all digits ("1" and
// "0001"), else as texts, blanks at the ends ignored.
bool sameControlNumber(std::string_view a, std::string_view b);

// "The 997/999 for batch 1 names set 0002, which this file does not hold."
std::string missingSetsMessage(const CrossCheck& check);

// GS06 of the last GS of a table; "" when it has none.
std::string groupControlNumber(const viewer::SegmentTable& claims);

// Attaches the error notes of the acknowledgement to the claim rows: an AK3/IK3 gives its
// segment the segment error text, an AK4/IK4 the element error text, a CTX adds its context
// to the segment error. Positions outside the named set, and sets the claims do not hold,
// are passed over. When no AK1 names the claims' group, or its AK2s name only sets the claims
// do not hold, nothing changes; otherwise notes of an earlier acknowledgement are cleared
// first, so loading one twice shows it once. The notes are shared by every copy of the claim
// rows.
CrossCheck annotateClaimFile(const viewer::SegmentTable& acknowledgement, viewer::SegmentTable& claims);

// The status the listing shows after the cross-check: the set error text (AK502/IK502) of the
// last set response of the claims' group, or its acknowledgement text when it names no error;
// "" when the acknowledgement does not answer for these claims.
std::string transactionSetStatus(const viewer::SegmentTable& acknowledgement, const viewer::SegmentTable& claims);

// An acknowledgement file read with its own delimiters; nothing when the file is missing or
// holds no interchange. Read errors are told through ui.
std::optional<viewer::SegmentTable> readAcknowledgementFile(const std::string& path, platform::Ui& ui);

// "Load 997/999": asks for the file ("Select 997 File", starting in folder), attaches its
// errors to the lookup's table and returns the listing in its error form. Nothing when the
// person chose no file or a file that is not there, and when the file does not acknowledge
// these claims or names only sets they do not hold (which the person is told).
std::optional<viewer::ClaimListing> loadAcknowledgement(platform::Ui& ui, const viewer::ClaimLookup& lookup,
                                                        const std::string& folder);

} // namespace sets
