#pragma once
// The common line reader: a text file as lines of at most a given width, whatever mix of
// CR, LF and CR LF ends them, with an error text that stays empty when all went well.

#include <cstddef>
#include <string>
#include <vector>

namespace base {

struct LineReading {
    std::vector<std::string> lines;
    std::string error; // reports appended in order; empty when nothing went wrong
};

// mode is the caller's number, carried into the error reports.
LineReading readLines(const std::string& fileName, std::size_t width, int mode = 0);

} // namespace base
