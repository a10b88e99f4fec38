#pragma once
// Values the shell sets up once and hands to the tools, and the two network addresses
// the program uses. The addresses have defaults; a site that mirrors the documentation or
// runs its own example server sets X12_DOCUMENTATION_BASE or X12_EXAMPLE_SERVER. An
// installed program that finds the example site installed beside it uses that site.

#include <string>
#include <vector>

namespace app {

inline constexpr const char* kDefaultDocumentationBase = "https://www.vornsoftware.com/docs/";
inline constexpr const char* kDefaultExampleServer = "https://www.vornsoftware.com/x12examples/";

struct ProgramSettings {
    std::string documentationBase = kDefaultDocumentationBase;
    std::string exampleServer = kDefaultExampleServer;

    // The vendor's page for a program: base address + program id in lower case + ".htm".
    std::string documentationUrl(const std::string& programId) const;
};

// The folder of the files installed with the program: "<prefix>/share/x12-toolkit" for a
// program in "<prefix>/bin". "" when there is no such folder (a program run from its build tree).
std::string installedDataFolder(const std::string& executable);

// The defaults, with the environment's overrides where they are set and not blank. Without
// X12_EXAMPLE_SERVER, a program whose installed data folder holds the example site fetches the
// examples from there (a file: address) rather than from the vendor's server.
ProgramSettings programSettings(const std::string& executable);
// The same for the running program.
ProgramSettings programSettings();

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
