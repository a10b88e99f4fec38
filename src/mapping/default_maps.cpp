#include "mapping/default_maps.h"

namespace mapping {

parser::DefaultMapService& defaultMapService()
{
    static parser::NoDefaultMaps none;
    return none;
}

} // namespace mapping
