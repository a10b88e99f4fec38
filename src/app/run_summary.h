#pragma once
// The main window's word on a parser run started from it: how many files were converted,
// how many failed, where the log is, and the log's first line about a failure.

#include "parser/driver.h"

#include <string>

namespace app {

// "N file(s) converted, M failed - see parse.log", followed by ": " and the first failure
// line of this run's log when there is one. A run that converted nothing and counted no
// failure (a source that does not exist, a folder without a file to convert) counts one
// failure; a run the person left with "Exit" counts none.
std::string runSummary(const parser::RunResult& result);

// The first line of this run's log (not of an earlier log merged into it) that tells of a
// failure; "" when there is none.
std::string firstFailureLine(const std::string& log);

} // namespace app
