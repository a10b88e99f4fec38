// Fuzz target: the three X12 utilities (file information, compare, de-identifier) over
// arbitrary bytes. The first byte picks the block size and the overlong-segment limit, so
// segments straddle block edges and get cut; the rest is split in two for the comparison.
// The de-identified copy is checked byte for byte: the same length up to the last
// terminator, each byte either kept or masked. Built with libFuzzer when clang is used;
// otherwise a replay program that runs every file named on its command line.

#include "tools/de_identifier.h"
#include "tools/file_compare.h"
#include "tools/file_information.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Counting : tools::InformationSink, tools::CompareSink {
    std::size_t seen = 0;
    int lastDepth = 0;
    void controlCharacter(unsigned code, std::uint64_t) override
    {
        if (code >= 32)
            std::abort();
        ++seen;
    }
    void node(int depth, std::string_view text) override { check(depth, text); }
    void listingNode(int depth, std::string_view text) override { check(depth, text); }
    void comparisonNode(int depth, std::string_view text) override { check(depth, text); }
    void reportLine(std::string_view) override { ++seen; }
    // Depth first: a node is never deeper than one below the one before it.
    void check(int depth, std::string_view)
    {
        if (depth < 0 || (seen > 0 && depth > lastDepth + 1))
            std::abort();
        lastDepth = depth;
        ++seen;
    }
};

char masked(char c)
{
    if (c >= '0' && c <= '9')
        return '0';
    if (c >= 'A' && c <= 'Z')
        return 'X';
    if (c >= 'a' && c <= 'z')
        return 'x';
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t block = 1 + (data[0] & 0x3f);
    const std::size_t longest = (data[0] & 0x40) ? 16 : tools::kLongestSegment;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    Counting info;
    tools::analyseFile(tools::X12Input{"f", &bytes, block, longest}, info, nullptr);

    const std::string_view a = bytes.substr(0, bytes.size() / 2), b = bytes.substr(bytes.size() / 2);
    Counting compare;
    compare.lastDepth = 0;
    tools::compareFiles(tools::X12Input{"a", &a, block, longest}, tools::X12Input{"b", &b, block, longest}, compare,
                        nullptr);

    const std::string copy = tools::deIdentifyBytes(bytes, block);
    if (copy != tools::deIdentifyBytes(bytes))
        std::abort(); // the block size must not change the copy
    if (copy.size() > bytes.size())
        std::abort();
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (copy[i] != bytes[i] && copy[i] != masked(bytes[i]))
            std::abort();
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif
