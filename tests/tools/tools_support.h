#pragma once
// Small interchanges for the utilities' tests, and sinks that keep what the workers send.

#include "tools/file_compare.h"
#include "tools/file_information.h"

#include <string>
#include <vector>

namespace toolstest {

// A 106-byte ISA with the given separators, the way the utilities expect it at offset 0.
inline std::string isa(char e = '*', char c = ':', char t = '~')
{
    std::string s = "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*^*00501*000000001*0*P*:~";
    for (char& ch : s)
        if (ch == '*')
            ch = e;
    s[104] = c;
    s[105] = t;
    return s;
}

// Segments joined with "~" after ISA, each followed by `gap` (a line break, or nothing).
inline std::string interchange(const std::vector<std::string>& segments, const std::string& gap = "")
{
    std::string s = isa() + gap;
    for (const std::string& seg : segments)
        s += seg + "~" + gap;
    return s;
}

struct KeptInformation : tools::InformationSink {
    std::vector<std::string> control;
    std::vector<std::string> nodes; // indented two blanks per depth
    void controlCharacter(unsigned code, std::uint64_t offset) override
    {
        control.push_back(tools::controlCharacterLine(code, offset));
    }
    void node(int depth, std::string_view text) override
    {
        nodes.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::string(text));
    }
};

struct KeptComparison : tools::CompareSink {
    std::vector<std::string> listing, tree, report;
    void listingNode(int depth, std::string_view text) override
    {
        listing.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::string(text));
    }
    void comparisonNode(int depth, std::string_view text) override
    {
        tree.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::string(text));
    }
    void reportLine(std::string_view line) override { report.emplace_back(line); }
};

} // namespace toolstest
