#pragma once
// The utilities from the command line, for scripts and servers:
//   x12parser --info FILE
//   x12parser --compare BASE OTHER
//   x12parser --deidentify FILE [OUT] [--force]
// Each takes the arguments after its option; results go to out, messages to err. The
// return value is the exit status: 0 on success, 1 on any failure; --compare answers as
// cmp and diff do: 0 the same, 1 different, 2 a file not read or a wrong call.

#include <ostream>
#include <string>
#include <vector>

namespace tools {

int runInfoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runCompareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runDeidentifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The command named by a command-line option ("--info", ...), or null.
using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);
Command commandFor(const std::string& option);

} // namespace tools
