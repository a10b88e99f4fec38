/*
 * Byte-wise text helpers: ASCII upper-casing, trimming or removing blanks, splitting at a
 * separator or at line ends, reading a leading number and right-aligning counts. Each function
 * takes a view and returns new strings, and they share no state.
 */
#include "base/text.h"

#include <cstdio>

namespace base {

std::string upperCase(std::string_view s)
{
    std::string out(s);
    // Only ASCII a to z change; every other byte, accented letters included, stays as it is.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string trimBlanks(std::string_view s)
{
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    // A non-blank exists here, so e is never below b; for "  ab " b is 2 and e is 3, giving "ab".
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::string trimBlanksAndTabs(std::string_view s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

std::string removeBlanks(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ')
            out.push_back(c);
    return out;
}

std::vector<std::string> splitAt(std::string_view s, char sep)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // Each separator ends one piece, so n separators give n+1 pieces: "a,,b" gives "a", "", "b",
    // and an empty text gives one empty piece.
    for (;;) {
        std::size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, p - start));
        start = p + 1;
    }
}

long leadingNumber(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    long n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // The check comes before the multiply, so the result stays below about 1,000,000,010; "
        // 42x" gives 42.
        if (n > 100000000)
            break; // positions beyond this are meaningless; avoid overflow
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

std::string rightAligned(long n, int width)
{
    char buf[32];
    // The width is a minimum: a wider number is written whole, not cut.
    std::snprintf(buf, sizeof buf, "%*ld", width, n);
    return buf;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF counts as one line end; "a\n\nb" keeps an empty middle line, and a final line
            // end adds no empty line after it.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace base
