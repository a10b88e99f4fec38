#pragma once
// The kinds the Mapping Tool makes maps for, by the numbers its dialogs and callers use, with
// their map file names per version column: all read from the catalogue of kinds.

#include "kinds/kinds.h"

#include <string>

namespace mapping {

using MapVersion = kinds::MapVersion;
using MapKind = kinds::KindRow;

inline constexpr int kKindCount = kinds::mapKindCount();

// Kind 1..12; nullptr outside.
const MapKind* mapKind(int number);
// The file name of a kind in a version column; empty when no version was chosen.
std::string proposedFileName(int kind, MapVersion version);

} // namespace mapping
