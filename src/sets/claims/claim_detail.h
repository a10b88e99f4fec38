#pragma once
// The claim detail of one 837 item in its three views: the full detail, the loop view and
// the paper claim-form view. Lines are built from the field lookups only.

#include "sets/claims/claim_lookup.h"

#include <cstddef>
#include <string>
#include <vector>

namespace viewer {

enum class ClaimView { Full, Loop, Form };

// "Change View": full -> loop -> claim form -> full.
ClaimView nextClaimView(ClaimView v);

// The lines of item `item` in the view, read with the item's last claim as occurrence.
std::vector<std::string> claimDetailLines(const ClaimLookup& lookup, std::size_t item, ClaimView view);

} // namespace viewer
