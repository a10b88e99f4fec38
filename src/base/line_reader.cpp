/*
 * Splits a text file into lines cut to a given width and gathers error reports into one text. The
 * file is read whole, then each byte is either a line end, a stray control character that is
 * reported and dropped, or line text. Every report names the file and carries the caller's mode
 * number, and reading goes on after each one.
 */
#include "base/line_reader.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace base {

namespace {

constexpr char kEofMarker = 26;
const char* kBreak = "\n\r"; // the reports break their lines as LF CR

// The number padded on the left to ten places, as the reports show it.
std::string rightAligned(long n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%10ld", n);
    return buf;
}

// errno % 100 in two places, so 5 gives " 5" and 112 gives "12".
std::string twoDigits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d", n % 100);
    return buf;
}

bool lineEnd(char c) { return c == '\r' || c == '\n' || c == kEofMarker; }

} // namespace

LineReading readLines(const std::string& fileName, std::size_t width, int mode)
{
    LineReading r;
    struct stat st {};
    // A file that does not exist gives no lines and no error text.
    if (::stat(fileName.c_str(), &st) != 0)
        return r;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        r.error += "Cfile <ERROR> FC-Open #" + twoDigits(errno) + kBreak + "File : " + fileName + kBreak +
                   "1 Control : " + rightAligned(mode);
        return r;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read failure is reported, but whatever bytes arrived are still split into lines.
    if (in.bad())
        r.error += "Cfile <ERROR> FC-Fread #" + twoDigits(errno) + kBreak + "File : " + fileName + kBreak +
                   "5 Control : " + rightAligned(mode);

    std::string line;
    auto emit = [&] {
        if (line.size() > width)
            line.resize(width);
        r.lines.push_back(line);
        line.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (lineEnd(c)) {
            // Two line-end characters in a row count as one break: "a\r\nb", "a\n\rb" and also
            // "a\n\nb" give "a", "b". Three in a row, as in "a\n\n\nb", give "a", "", "b".
            if (i + 1 < bytes.size() && lineEnd(bytes[i + 1]))
                ++i;
            emit();
        } else if (static_cast<unsigned char>(c) < 32) {
            r.error += "Cfile <ERROR> FC-Fread Control Character #" + rightAligned(static_cast<unsigned char>(c)) +
                       kBreak + "Position : " + rightAligned(static_cast<long>(i)) + kBreak + "File : " + fileName +
                       kBreak + "6 Control : " + rightAligned(mode);
        } else {
            line.push_back(c);
        }
    }
    // A last line with no line end still counts; a file ending in a break adds no empty line.
    if (!line.empty())
        emit();
    return r;
}

} // namespace base
