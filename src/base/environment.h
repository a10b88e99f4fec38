#pragma once
// Figures about the machine for log headers, read from /proc and uname.

#include <string>

namespace base {

std::string processorName();
long memoryMegabytes();
std::string operatingSystemName();
std::string compilerVersion();
std::string currentDirectory();

} // namespace base
