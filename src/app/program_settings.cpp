#include "app/program_settings.h"

#include <cctype>
#include <cstdlib>

namespace app {

namespace {

std::string fromEnvironment(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    if (!v)
        return fallback;
    const std::string s = v;
    return s.find_first_not_of(" \t") == std::string::npos ? fallback : s;
}

} // namespace

std::string ProgramSettings::documentationUrl(const std::string& programId) const
{
    std::string id = programId;
    for (char& c : id)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return documentationBase + id + ".htm";
}

ProgramSettings programSettings()
{
    ProgramSettings s;
    s.documentationBase = fromEnvironment("X12_DOCUMENTATION_BASE", s.documentationBase);
    s.exampleServer = fromEnvironment("X12_EXAMPLE_SERVER", s.exampleServer);
    return s;
}

std::string modelCode(const std::string& programId)
{
    return programId.size() > 4 ? programId.substr(4, 4) : std::string();
}

const std::vector<std::string>& productTitleLines()
{
    static const std::vector<std::string> lines = {"ANSI X12 EDI", "Dazedi Zavora", "and Viewer"};
    return lines;
}

std::string productTitle()
{
    std::string t;
    for (const std::string& l : productTitleLines())
        t += (t.empty() ? "" : " ") + l;
    return t;
}

std::string restingNotice(int year)
{
    return "Copyright (c) " + std::to_string(year) + " Vorn Software. All rights reserved.";
}

std::vector<std::string> informationLines(const std::string& programId, const std::string& version,
                                          const std::string& subVersion, const std::string& startFolder,
                                          const std::string& dataDirectory)
{
    return {
        "     Model: " + programId,
        "   Version:" + version,
        "Subversion:" + subVersion,
        "Base Directory : " + startFolder,
        "Data Directory : " + dataDirectory,
        " X12 Directory : ",
    };
}

std::string closingScreenTitle(const std::string& programId)
{
    return "Model " + modelCode(programId) + " " + productTitle();
}

std::vector<std::string> closingScreenLines(const std::string& programId, const std::string& version)
{
    return {"Model : " + programId, "Version:" + version};
}

} // namespace app
