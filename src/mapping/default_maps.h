#pragma once
// The default-map service the parser asks when the map it looks for is missing.

#include "parser/options.h"

namespace mapping {

// The service for this program's runs: finds or creates maps by implementation-guide name.
parser::DefaultMapService& defaultMapService();

} // namespace mapping
