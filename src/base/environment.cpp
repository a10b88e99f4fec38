/*
 * Reads machine facts from /proc and uname, each with a fallback when its source is missing.
 */
#include "base/environment.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/utsname.h>

namespace base {

std::string processorName()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // The first line beginning with "model name" wins. It returns the text after the colon
        // without leading spaces, or an empty string when nothing follows.
        if (line.rfind("model name", 0) == 0) {
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::size_t b = line.find_first_not_of(' ', colon + 1);
                return b == std::string::npos ? std::string() : line.substr(b);
            }
        }
    }
    // Without such a line, it returns the machine architecture from uname, or "unknown" if that
    // fails.
    struct utsname u {};
    return ::uname(&u) == 0 ? std::string(u.machine) : std::string("unknown");
}

long memoryMegabytes()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    while (in >> key) {
        if (key == "MemTotal:") {
            in >> kb;
            // Converts kB to whole megabytes, truncating: 16384000 kB gives 16000.
            return kb / 1024;
        }
        // Skips the rest of a non-matching line; if no MemTotal line is found, the result is 0.
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

std::string operatingSystemName()
{
    struct utsname u {};
    if (::uname(&u) != 0)
        return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

std::string compilerVersion()
{
#if defined(__clang__)
    return std::string("clang ") + __clang_version__;
#elif defined(__GNUC__)
    return std::string("g++ ") + __VERSION__;
#else
    return "C++20";
#endif
}

std::string currentDirectory()
{
    std::error_code ec;
    std::string d = std::filesystem::current_path(ec).string();
    // Returns "." when the current directory cannot be read.
    return ec ? std::string(".") : d;
}

} // namespace base
