#pragma once
// One remittance claim cut out as an interchange of its own: the envelope and header of the
// set that holds it, the claim's segments, and trailers counted for what was written.

#include "sets/remittance/remit_fields.h"

#include <cstddef>
#include <string>

namespace platform {
class Ui;
}

namespace sets {

struct ClaimExtraction {
    std::string text;    // the interchange, when there is one
    std::string problem; // why there is none; empty when text holds it
    bool ok() const { return problem.empty(); }
};

// Exactly one ISA, GS, ST ... SE, GE and IEA: the ISA and GS of the interchange and group
// that hold the claim's set, that set's ST and the segments before its first claim, the
// claim's CLP with everything up to the next CLP or the set's trailer, then SE (its count,
// ST02), GE (1, GS06) and IEA (1, ISA13). The set is the claim's own as the file was loaded,
// also in a view of merged sets; segments are written with the file's bytes (commas kept).
ClaimExtraction extractClaim(const RemitFields& fields, std::size_t claim);

enum class CreateResult { Written, Cancelled, Failed };

// "Create 835": asks for the file ("remittance.835" proposed in folder), asks before
// overwriting, then writes the extraction beside the file and puts it in its place, so a
// failed write never leaves the file emptied or half written.
CreateResult createRemittanceFile(platform::Ui& ui, const std::string& folder, const RemitFields& fields,
                                  std::size_t claim);

} // namespace sets
