/*
 * Thin lookups over the kinds catalogue: a Mapping Tool number to its row and its map file name.
 */
#include "mapping/map_names.h"

namespace mapping {

const MapKind* mapKind(int number)
{
    return kinds::mapKind(number);
}

std::string proposedFileName(int kind, MapVersion version)
{
    const MapKind* k = mapKind(kind);
    return k ? kinds::mapName(*k, version) : std::string();
}

} // namespace mapping
