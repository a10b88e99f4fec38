#pragma once
// Writes a text file in one of the system's write modes.

#include <string>

namespace app {

enum FileWriteMode {
    kCreate = 1,         // create or empty, then write
    kAppend = 2,         // add at the end (a missing file is created)
    kCreateReadOnly = 10,
    kCreateHidden = 11,
    kCreateSystem = 12,
};

// Empty when the text was written; otherwise what went wrong.
std::string writeTextFile(const std::string& text, const std::string& fileName, int mode);

} // namespace app
