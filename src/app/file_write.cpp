#include "app/file_write.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

std::string writeTextFile(const std::string& text, const std::string& fileName, int mode)
{
    if (mode != kCreate && mode != kAppend && mode != kCreateReadOnly && mode != kCreateHidden &&
        mode != kCreateSystem)
        return "Unknown file write mode " + std::to_string(mode) + " for " + fileName;
    // Mode 10 rewrites the read-only file it wrote before: the protection is lifted for the
    // write and put back after it. Modes 1 and 2 respect it.
    if (mode == kCreateReadOnly)
        ::chmod(fileName.c_str(), 0644);
    // Hidden and system attributes have no meaning here: modes 11 and 12 create the file
    // plainly, and a dot is not put in front of the name because callers find files by name.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == kAppend ? O_APPEND : O_TRUNC);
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
    if (error.empty() && mode == kCreateReadOnly && ::chmod(fileName.c_str(), 0444) != 0)
        error = "Cannot make " + fileName + " read-only: " + std::strerror(errno);
    return error;
}

} // namespace app
