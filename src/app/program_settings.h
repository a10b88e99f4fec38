#pragma once
// Values the shell sets up once and hands to the tools, and the two addresses the program
// opens. Out of the box neither reaches another machine: the examples are the site that
// comes with the program (examples/site, read through a file: address), the documentation
// its README. A site that mirrors the documentation or runs its own example server sets
// X12_DOCUMENTATION_BASE or X12_EXAMPLE_SERVER, or Documentation= and Server= in the
// [X12EXAMPLES] section of the settings file.

#include <string>
#include <vector>

namespace app {

inline constexpr const char* kAddressSection = "X12EXAMPLES";

struct ProgramSettings {
    // A configured documentation site; empty: the documentation that comes with the program.
    std::string documentationBase;
    // The program's own documentation file, when it was found.
    std::string shippedDocumentation;
    // Where the examples are read from: a configured server, else a file: address of the
    // shipped site; empty when neither is there.
    std::string exampleServer;

    // A configured site's page for a program: base address + program id in lower case +
    // ".htm"; else a file: address of the shipped documentation; else empty.
    std::string documentationUrl(const std::string& programId) const;
};

// The environment's values where they are set and not blank, else those of the settings
// file in settingsFolder ("" = the current folder), else the program's own files.
ProgramSettings programSettings(const std::string& settingsFolder = "");

// The path of a file or folder that comes with the program, looked for beside the program,
// in its install prefix's share folder (share/x12parser) and in the source tree the program
// was built from; empty when none of them has it. programFolder "" = the running program's.
std::string shippedPath(const std::string& relative, const std::string& programFolder = "");

// "file://" + the absolute path, with a closing "/" for a folder.
std::string fileUrl(const std::string& path, bool folder);

// The folder of the files installed with the program: "<prefix>/share/x12-toolkit" for a
// program in "<prefix>/bin". "" when there is no such folder (a program run from its build tree).
std::string installedDataFolder(const std::string& executable);

// Characters 5 to 8 of the program id, shown on the closing screen.
std::string modelCode(const std::string& programId);

// The product's title as the "Information" dialog and the closing screen show it.
const std::vector<std::string>& productTitleLines();
std::string productTitle(); // the lines joined by blanks

// The message bar's resting notice.
std::string restingNotice(int year);

// Text lines of the "Information" dialog below the title.
std::vector<std::string> informationLines(const std::string& programId, const std::string& version,
                                          const std::string& subVersion, const std::string& startFolder,
                                          const std::string& dataDirectory);

// The closing screen: its title and its lines below the product title.
std::string closingScreenTitle(const std::string& programId);
std::vector<std::string> closingScreenLines(const std::string& programId, const std::string& version);

} // namespace app
