#include "app/program_settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

// Where the data folder lies relative to the program's folder; the build passes the layout
// it installs (GNUInstallDirs), this is the usual one.
#ifndef X12_BIN_TO_DATA
#define X12_BIN_TO_DATA "../share/x12-toolkit"
#endif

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

std::string installedDataFolder(const std::string& executable)
{
    namespace fs = std::filesystem;
    if (executable.empty())
        return {};
    std::error_code ec;
    const fs::path folder = (fs::absolute(fs::path(executable), ec).parent_path() / X12_BIN_TO_DATA).lexically_normal();
    if (ec || !fs::is_directory(folder, ec))
        return {};
    std::string s = folder.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

ProgramSettings programSettings(const std::string& executable)
{
    ProgramSettings s;
    if (const std::string data = installedDataFolder(executable); !data.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(data + "/examples/site/manifest.xml", ec))
            s.exampleServer = "file://" + data + "/examples/site/";
    }
    s.documentationBase = fromEnvironment("X12_DOCUMENTATION_BASE", s.documentationBase);
    s.exampleServer = fromEnvironment("X12_EXAMPLE_SERVER", s.exampleServer);
    return s;
}

ProgramSettings programSettings()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return programSettings(ec ? std::string() : self.string());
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
