// Fuzz target: X12 generation from CSV and from XML records, the readers of both inputs and
// the generator behind them. The first byte picks CSV or XML, the header row or line layout,
// and whether the map comes from the input (the bytes before the first NUL) or is a fixed
// professional-claims map. Built with libFuzzer when clang is used; otherwise a replay
// program that runs every file named on its command line.

#include "parser/csv_input.h"
#include "parser/generate.h"
#include "parser/options.h"
#include "parser/xml_input.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// The project's own round-trip map of professional claims: header, claim and line segments,
// composites, counters and qualifiers.
const std::string& fixedMap()
{
    static const std::string text = [] {
        std::ifstream in(X12_SOURCE_DIR "/tests/data/maps/837p_roundtrip.cfg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

using fuzzing::folder;
using fuzzing::write;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string_view mapText = fixedMap();
    if (mode & 4) {
        const std::size_t nul = input.find('\0');
        if (nul != std::string_view::npos) {
            mapText = input.substr(0, nul);
            input.remove_prefix(nul + 1);
        }
    }
    const bool xml = mode & 1;
    (void)parser::countCsvRecords(input);
    (void)parser::batchElement(input);
    (void)parser::lineLevelMaximum(input);
    (void)parser::numberedTagMaximum(input, "PROC");
    (void)parser::decodeXmlText(input.substr(0, 4096));

    const parser::Options options = parser::parseOptions((mode & 2) ? "HO,OW,SL" : "OW");
    parser::GenerationRequest r;
    r.type = xml ? "XML,X12" : "CSV,X12";
    r.source = write(xml ? "in.xml" : "in.csv", input);
    r.output = folder() + "/out.x12";
    r.mapPath = write("map.cfg", mapText);
    r.options = &options;
    (void)parser::generateX12At(r, 1700000000);
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif
