#pragma once
// The menu item "X12 File De-Identifier": choose a file, confirm replacing an earlier copy,
// write the copy. No result window follows.

#include "platform/ui.h"

#include <string>

namespace tools {

// Returns the path of the copy written, or empty.
std::string runDeIdentifier(platform::Ui& ui, const std::string& folder);

} // namespace tools
