#pragma once
// Builds an X12 interchange from CSV or XML records and the map's segment patterns.

#include "parser/driver.h"

namespace parser {

GenerationOutcome generateX12(const GenerationRequest& request);

} // namespace parser
