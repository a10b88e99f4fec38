#pragma once
// --json FILE and --json-lines FILE: an interchange's structure as JSON on standard output.

#include <ostream>
#include <string>

namespace app {

// FILE "-" reads standard input. 0 when written; 1 (with a message on err) when FILE cannot
// be read or holds no interchange, and 1 without a message when the reader of standard
// output went away.
int runStructureJson(const std::string& file, bool setLines, std::ostream& err);

} // namespace app
