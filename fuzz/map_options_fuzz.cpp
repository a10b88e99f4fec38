// Fuzz target: the map file reader and the run options over arbitrary text, and the Mapping
// Tool's review of the same text as a map. The first byte picks which line of the input is
// also read as an options string and as a single FIELD= value. Built with libFuzzer when clang
// is used; otherwise a replay program that runs every file named on its command line.

#include "mapping/mapping_tool.h"
#include "parser/map_file.h"
#include "parser/options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const parser::MapFile map = parser::parseMap(text);
    (void)map;
    for (const char* key : {"ISA06", "GS02", "X12TRANSACTIONTYPE", "VERSION", "FIELD"})
        (void)parser::envelopeValue(text, key);

    // One line of the input as an options string and as a field's value.
    std::size_t start = 0;
    for (int n = mode % 8; n > 0 && start < text.size(); --n) {
        const std::size_t end = text.find('\n', start);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    const std::string line = text.substr(start, text.find('\n', start) - start);
    const parser::Options options = parser::parseOptions(line);
    (void)parser::finalOutputName("out/claims.csv", "X12,CSV", options);
    (void)parser::parseField(line);
    (void)parser::fieldPositionCount(line);

    for (const std::string& row : mapping::reviewRows(text))
        (void)mapping::explainRow(row);
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif
