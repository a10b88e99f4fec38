#pragma once
// "Import Map": fills a dictionary table from the FIELD= lines of a map file, each line's
// positions going to the columns they correspond to.

#include "platform/ui.h"
#include "tools/data_dictionary.h"

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The entries of a map's text: one per line whose key (the text before its first "=",
// blanks trimmed, any case) begins with "FIELD", in the order of the lines.
std::vector<FieldEntry> importedEntries(std::string_view mapText);

// The whole flow from the table dialog: ask, choose a map starting in `startIn`, append its
// entries to the table's dictionary table. True when entries were written.
bool importMap(platform::Ui& ui, const std::string& folder, const std::string& table, const std::string& startIn);

} // namespace tools
