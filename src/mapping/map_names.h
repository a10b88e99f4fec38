#pragma once
// The twelve transaction kinds the Mapping Tool knows, with their map file names per
// version column. The parser's map selection walks the same names.

#include <array>
#include <string>

namespace mapping {

// The column of the map-name table a map is made for; None when the person closed the
// version dialog without a choice.
enum class MapVersion { None = 0, V4010 = 1, V5010 = 2, TransactionBased = 3 };

struct MapKind {
    int number;
    const char* button;
    const char* name4010;
    const char* name5010;
    const char* nameTransaction;
    const char* transactionType;
    const char* title; // banner title line; empty for the 278 response
};

inline constexpr int kKindCount = 12;

const std::array<MapKind, kKindCount>& mapKinds();
// Kind 1..12; nullptr outside.
const MapKind* mapKind(int number);
// The file name of a kind in a version column; empty when no version was chosen.
std::string proposedFileName(int kind, MapVersion version);

} // namespace mapping
