#pragma once
// What a viewer run takes from "qz.ini" when it starts.

#include <string>
#include <utility>
#include <vector>

namespace viewer {

struct ViewerSettings {
    std::string setExtension = "*.*"; // [X12VIEWER] SETEXTENSION=
    // Parts 1 to 4 of every FIELD= (and TITLE= for the screen section), in file order.
    std::vector<std::vector<std::string>> viewerFields{4};  // [X12837VIEWER]
    std::vector<std::vector<std::string>> listingFields{4}; // [X12837LISTING]
    std::vector<std::vector<std::string>> screenFields{4};  // [X12837SCREEN]
    std::vector<std::pair<std::string, std::string>> checkTable; // [X12CHECKTABLE], at most 100
};

// Reads the settings text; lines are cut to 80 characters, trimmed and upper-cased.
ViewerSettings parseViewerSettings(const std::string& text);
// Reads the file; a missing file gives the defaults.
ViewerSettings readViewerSettings(const std::string& path);

// The chooser filter for a SETEXTENSION mask. The mask comes upper-cased from the settings
// file; names on this system are case-sensitive, so the lower-case form is offered too.
std::string fileFilterForMask(const std::string& mask);

} // namespace viewer
