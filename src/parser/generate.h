#pragma once
// Builds an X12 interchange from CSV or XML records and the map's segment patterns.

#include "parser/driver.h"

#include <ctime>

namespace parser {

GenerationOutcome generateX12(const GenerationRequest& request);
// The same at a given moment: the header carries its date and time.
GenerationOutcome generateX12At(const GenerationRequest& request, std::time_t now);

} // namespace parser
