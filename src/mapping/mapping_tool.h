#pragma once
// What the Mapping Tool shows, without any widget: the map files of a folder, a map cut
// into rows, and the position-by-position explanation of a FIELD= row.

#include <string>
#include <vector>

namespace mapping {

// Names of the regular files matching "*.cfg" in a folder, in directory order.
std::vector<std::string> mapFilesIn(const std::string& folder);

// A map cut into rows at each carriage return; line feeds stay part of the text.
std::vector<std::string> reviewRows(const std::string& text);

// The explanation panel for one row: empty unless the row, trimmed, begins with "FIELD".
std::string explainRow(const std::string& row);

} // namespace mapping
