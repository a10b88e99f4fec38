#pragma once
// Deterministic generators of large, realistic interchanges for the benchmarks.

#include <cstddef>
#include <string>

namespace bench {

enum class ClaimKind { Professional837, Institutional837, Remittance835 };

// Writes an interchange of about targetBytes to path (streamed, little memory); returns
// the number of bytes written.
std::size_t writeInterchange(const std::string& path, ClaimKind kind, std::size_t targetBytes, unsigned seed = 1);

// A map for 837I files with about 300 fields: claim-level fields and 25 service lines.
std::string institutionalMap();

// Peak resident set of this process so far, in megabytes.
double peakRssMb();

} // namespace bench
