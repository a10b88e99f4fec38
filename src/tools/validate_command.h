#pragma once
// x12parser --validate FILE [--999 OUT] [--ta1 OUT] [--format text|csv|json]
// One line per finding on out, the summary on err. Exit status 0 when every set is
// accepted, 1 when any is not (or the envelope has errors, or an output cannot be written),
// 2 when FILE cannot be read or the arguments are wrong.

#include <ostream>
#include <string>
#include <vector>

namespace tools {

int runValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace tools
