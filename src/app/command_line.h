#pragma once
// What the program makes of its command line before anything is shown.

#include <string>
#include <vector>

namespace app {

struct Startup {
    std::string type;        // parameter 1
    std::string source;      // parameter 2
    std::string destination; // parameter 3
    std::string options;     // parameter 4
    std::string programLocation;
    bool hasProgramLocation = false;
    std::string startFolder;
    bool batch = false; // parameter 1 begins with one of the four conversion types
};

// Whether a parameter starts batch mode: upper-cased, it begins with "X12,CSV", "X12,XML",
// "CSV,X12" or "XML,X12".
bool isBatchType(const std::string& parameter1);

// positional: the up to four positional parameters as given.
Startup interpretCommandLine(const std::vector<std::string>& positional, const std::string& startFolder);

} // namespace app
