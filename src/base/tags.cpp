/*
 * Finds elements written as <TAG>…</TAG> by plain text search, with tag names matched regardless
 * of case. markup builds the upper-case open and close texts, and findNoCase upper-cases the text
 * side while comparing. forEachElement pairs each opening with the next closing after it, without
 * tracking nesting, and each public reader folds over what it is given.
 */
#include "base/tags.h"
#include "base/text.h"

#include <algorithm>
#include <cctype>

namespace base {

namespace {

// "<TAG>" or "</TAG>"; built by appending, which GCC 12 does not misread as an overlap.
std::string markup(const char* start, std::string_view tag)
{
    std::string m = start;
    m += upperCase(tag);
    m += '>';
    return m;
}

// Finds needle (upper case) in text ignoring case, from pos.
std::size_t findNoCase(std::string_view text, const std::string& needle, std::size_t pos)
{
    // needle must already be upper case, since only the text side is folded; an empty needle is
    // never found.
    if (needle.empty() || text.size() < needle.size())
        return std::string_view::npos;
    for (std::size_t i = pos; i + needle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() &&
               std::toupper(static_cast<unsigned char>(text[i + k])) == static_cast<unsigned char>(needle[k]))
            ++k;
        if (k == needle.size())
            return i;
    }
    return std::string_view::npos;
}

// Walks the elements in order; f(content, closed) for each, the last one possibly unclosed.
template <typename F>
void forEachElement(std::string_view text, std::string_view tag, F&& f)
{
    const std::string open = markup("<", tag), close = markup("</", tag);
    std::size_t pos = 0;
    while (true) {
        std::size_t o = findNoCase(text, open, pos);
        if (o == std::string_view::npos)
            return;
        const std::size_t start = o + open.size();
        // Nesting is not tracked: in "<A><A>x</A></A>" the first element's content is "<A>x", and
        // the search then goes on after the first "</A>".
        std::size_t c = findNoCase(text, close, start);
        if (c == std::string_view::npos) {
            f(text.substr(start), false);
            return;
        }
        // f returning false stops the walk.
        if (!f(text.substr(start, c - start), true))
            return;
        pos = c + close.size();
    }
}

} // namespace

// Contents of all closed elements, joined: "<B>1</B><B>2</B>" gives "12". An unclosed last one is
// left out.
std::string tagValue(std::string_view text, std::string_view tag)
{
    std::string out;
    forEachElement(text, tag, [&](std::string_view content, bool closed) {
        if (closed)
            out += content;
        return true;
    });
    return out;
}

// n counts from 1: n = 2 on "<B>1</B><B>2</B>" gives "2", and n of 0 or less matches none. An
// unclosed element reached first is returned whatever n is.
std::string nthTagValue(std::string_view text, std::string_view tag, long n)
{
    std::string out;
    long k = 0;
    forEachElement(text, tag, [&](std::string_view content, bool closed) {
        if (!closed) {
            out = std::string(content);
            return false;
        }
        if (++k == n) {
            out = std::string(content);
            return false;
        }
        return true;
    });
    return out;
}

std::vector<std::string> tagValues(std::string_view text, std::string_view tag)
{
    std::vector<std::string> out;
    forEachElement(text, tag, [&](std::string_view content, bool closed) {
        if (closed)
            out.emplace_back(content);
        return true;
    });
    return out;
}

// Counts closing tags only, whether or not an opening precedes them.
long tagCount(std::string_view text, std::string_view tag)
{
    const std::string close = markup("</", tag);
    long n = 0;
    for (std::size_t p = findNoCase(text, close, 0); p != std::string_view::npos;
         p = findNoCase(text, close, p + close.size()))
        ++n;
    return n;
}

// The tag is upper-cased; the value goes in as it is.
std::string wrapTag(std::string_view value, std::string_view tag)
{
    std::string out = markup("<", tag);
    out += value;
    out += markup("</", tag);
    return out;
}

} // namespace base
