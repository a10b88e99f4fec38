#pragma once
// The acknowledgements a check writes: a 999 (997 for 4010 interchanges) with one set per
// functional group checked, IK3/IK4/IK5 (AK3/AK4/AK5) per transaction set and AK9 per group,
// and a TA1 per interchange for its envelope. Their segments follow the guides the checker
// holds, so an acknowledgement written here passes the checker itself.

#include "validate/checker.h"

#include <string>

namespace validate {

struct AckOptions {
    std::string date;  // CCYYMMDD of the acknowledgement; today when empty
    std::string time;  // HHMM; now when empty
    long interchangeControl = 1; // ISA13 of the first interchange written, counted up per interchange
    long groupControl = 1;       // GS06, counted up likewise
};

// The 999 (or 997) for every interchange of a report, each answered in an interchange of
// its own with sender and receiver exchanged. Functional groups of acknowledgements (GS01 FA)
// are not acknowledged. Empty when no group is left to acknowledge.
std::string acknowledgementText(const Report& report, const AckOptions& options = {});

// One interchange holding a TA1 per interchange of the report (A 000 when its envelope is
// sound, R and the first envelope error's note code otherwise).
std::string interchangeAcknowledgementText(const Report& report, const AckOptions& options = {});

// Checks a file and gives its 999/997, for a view that has the file loaded and wants to
// show the errors the way a received acknowledgement is shown. Empty, with error set, when
// the file cannot be read.
std::string acknowledgementForFile(const std::string& path, std::string* error = nullptr,
                                   const AckOptions& options = {});

} // namespace validate
