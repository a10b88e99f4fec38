#include "base/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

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

std::string readFileHead(const std::string& path, std::size_t n)
{
    std::ifstream in(path, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

FileError writeTextFile(const std::string& text, const std::string& fileName, WriteMode mode)
{
    if (mode != WriteMode::Create && mode != WriteMode::Append && mode != WriteMode::CreateReadOnly && mode != WriteMode::CreateHidden &&
        mode != WriteMode::CreateSystem)
        return "Unknown file write mode " + std::to_string(static_cast<int>(mode)) + " for " + fileName;
    // Mode 10 rewrites the read-only file it wrote before: the protection is lifted for the
    // write and put back after it. Modes 1 and 2 respect it.
    if (mode == WriteMode::CreateReadOnly)
        ::chmod(fileName.c_str(), 0644);
    // Hidden and system attributes have no meaning here: modes 11 and 12 create the file
    // plainly, and a dot is not put in front of the name because callers find files by name.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
    const int fd = ::open(fileName.c_str(), flags, 0644);
    if (fd < 0)
        return "Cannot open " + fileName + ": " + std::strerror(errno);
    std::size_t done = 0;
    std::string error;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = "Cannot write " + fileName + ": " + std::strerror(errno);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error.empty())
        error = "Cannot write " + fileName + ": " + std::strerror(errno);
    if (error.empty() && mode == WriteMode::CreateReadOnly && ::chmod(fileName.c_str(), 0444) != 0)
        error = "Cannot make " + fileName + " read-only: " + std::strerror(errno);
    return error;
}

} // namespace base
