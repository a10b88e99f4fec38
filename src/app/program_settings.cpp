#include "app/program_settings.h"

#include "base/private_profile.h"
#include "base/settings.h"
#include "base/text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Where the data folder lies relative to the program's folder; the build passes the layout
// it installs (GNUInstallDirs), this is the usual one.
#ifndef X12_BIN_TO_DATA
#define X12_BIN_TO_DATA "../share/x12-toolkit"
#endif

namespace app {

namespace {

// An unset variable, or one holding only blanks and tabs, gives the fallback; any other value is
// returned untrimmed.
std::string fromEnvironment(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    if (!v)
        return fallback;
    const std::string s = v;
    return s.find_first_not_of(" \t") == std::string::npos ? fallback : s;
}

} // namespace

// A configured base is joined directly to the lower-cased id and ".htm", so base "B/" and id
// "AB12" give "B/ab12.htm". Without a base, the shipped README's file address is used, or empty
// when none is found.
std::string ProgramSettings::documentationUrl(const std::string& programId) const
{
    if (documentationBase.empty())
        return shippedDocumentation.empty() ? std::string() : fileUrl(shippedDocumentation, false);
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
    // The executable's absolute folder plus the relative data path, normalised; a failed
    // absolute() or a missing folder gives empty.
    const fs::path folder = (fs::absolute(fs::path(executable), ec).parent_path() / X12_BIN_TO_DATA).lexically_normal();
    if (ec || !fs::is_directory(folder, ec))
        return {};
    std::string s = folder.string();
    // Trailing slashes are dropped, but a lone "/" is kept.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

std::string shippedPath(const std::string& relative, const std::string& programFolder)
{
    std::error_code ec;
    fs::path here = programFolder;
    // With no program folder given, the running executable's folder comes from /proc/self/exe; if
    // that fails, only the source tree is searched.
    if (here.empty())
        here = fs::read_symlink("/proc/self/exe", ec).parent_path();
    std::vector<fs::path> places;
    if (!here.empty()) {
        places.push_back(here / relative);
        places.push_back(here / X12_BIN_TO_DATA / relative);
    }
    places.push_back(fs::path(X12_SOURCE_DIR) / relative);
    // The first existing place wins, in order: program folder, its data folder, then the source
    // tree.
    for (const fs::path& p : places)
        if (fs::exists(p, ec))
            return fs::weakly_canonical(p, ec).string();
    return {};
}

std::string fileUrl(const std::string& path, bool folder)
{
    std::error_code ec;
    std::string p = fs::absolute(path, ec).string();
    if (folder && (p.empty() || p.back() != '/'))
        p += '/';
    // Characters an address cannot hold as they are.
    std::string url = "file://";
    for (unsigned char c : p) {
        // Control characters, space, %, #, ? and bytes from 0x7F up are escaped byte by byte, so a
        // space becomes %20 and a two-byte UTF-8 letter becomes two escapes; slashes stay as they
        // are.
        if (c <= ' ' || c == '%' || c == '#' || c == '?' || c >= 0x7F) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            url += hex;
        } else {
            url += static_cast<char>(c);
        }
    }
    return url;
}

ProgramSettings programSettings(const std::string& settingsFolder)
{
    ProgramSettings s;
    const std::string file = base::settingsFilePath(settingsFolder);
    // The environment variable overrides the settings file, and only the file's value is trimmed
    // of blanks.
    auto configured = [&](const char* variable, const char* key) {
        std::string v = fromEnvironment(variable, "");
        if (v.empty())
            v = base::trimBlanks(base::readProfileString(file, kAddressSection, key));
        return v;
    };
    s.documentationBase = configured("X12_DOCUMENTATION_BASE", "Documentation");
    s.shippedDocumentation = shippedPath("README.md");
    s.exampleServer = configured("X12_EXAMPLE_SERVER", "Server");
    // Without a configured server, a shipped examples/site folder is used instead, as a folder
    // address ending in a slash.
    if (s.exampleServer.empty()) {
        const std::string site = shippedPath("examples/site");
        if (!site.empty())
            s.exampleServer = fileUrl(site, true);
    }
    return s;
}

ProgramSettings programSettings()
{
    std::error_code ec;
    // The path read from /proc/self/exe is passed on as the settings folder; an error passes an
    // empty string.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return programSettings(ec ? std::string() : self.string());
}

std::string modelCode(const std::string& programId)
{
    // Four characters from offset 4: "ABCDEFGHI" gives "EFGH", five to seven characters give what
    // remains, and four or fewer give empty.
    return programId.size() > 4 ? programId.substr(4, 4) : std::string();
}

const std::vector<std::string>& productTitleLines()
{
    static const std::vector<std::string> lines = {"ANSI X12 EDI", "Dazedi Zavora", "and Viewer"};
    return lines;
}

std::string productTitle()
{
    // The title lines are joined with single spaces.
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
    // The labels are padded so their colons line up; Version and Subversion put their value
    // straight after the colon.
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
