#pragma once
// Large, deterministic CSV sources for the generation benchmark, with the map that turns
// their rows back into 837 professional claims.

#include <cstddef>
#include <string>

namespace bench {

// The map text: record-level claim fields, four service lines, envelope keys.
std::string csvClaimsMap();

// Writes rows for that map until the file holds at least targetBytes; every row is one
// claim. The same targetBytes always gives the same file. Written in pieces, so the
// generator's own memory does not hide that of the run being measured.
bool writeCsvClaims(const std::string& path, std::size_t targetBytes);

} // namespace bench
