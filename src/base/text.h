#pragma once
// Small text rules shared by the map reader, the engine and the writers.

#include <string>
#include <string_view>
#include <vector>

namespace base {

// The system's ordinary comparison: A passes against B when B is empty or A begins with B.
inline bool prefixTest(std::string_view a, std::string_view b)
{
    // Codes and IDs are a few characters long: compare in place rather than through memcmp.
    if (a.size() < b.size())
        return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Blank means empty or made of blanks only.
inline bool isBlank(std::string_view s)
{
    return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string upperCase(std::string_view s);
std::string trimBlanks(std::string_view s);               // blanks at both ends
std::string trimBlanksAndTabs(std::string_view s);        // blanks and tabs at both ends
std::string removeBlanks(std::string_view s);             // every blank
std::vector<std::string> splitAt(std::string_view s, char sep);
// Leading digits as a number (blanks in front are skipped); text or nothing gives 0.
long leadingNumber(std::string_view s);
// Right-aligned in ten characters, as the logs write counts.
std::string rightAligned(long n, int width = 10);
// Cuts text into lines at CR, LF or CR LF; line ends are not kept.
std::vector<std::string> splitLines(std::string_view text);

} // namespace base
