/*
 * Reads a regular file whole, in binary; folders, missing files and open or read errors give
 * nothing, and an empty file gives an empty string.
 */
#include "app/file_read.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

std::optional<std::string> readFileBytes(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(ss).str();
}

} // namespace app
