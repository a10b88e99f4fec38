/*
 * Builds the inputs for tests that run every built-in map over every fixture. builtInMaps walks
 * each kind from 1 to kKindCount under the three map versions, keeps only the combinations that
 * have map text, and names each one "kind/version number". fixtureInterchanges collects the .x12
 * files under the test data directory, and readBytes loads one of them unchanged.
 */
#pragma once
// The built-in maps of every kind and version, and the fixture interchanges, for tests
// that run each map over each fixture.

#include "mapping/default_maps.h"
#include "mapping/map_names.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace parser_test {

struct NamedMap {
    std::string name;
    std::string text;
};

inline std::vector<NamedMap> builtInMaps()
{
    std::vector<NamedMap> maps;
    for (int kind = 1; kind <= mapping::kKindCount; ++kind) {
        for (mapping::MapVersion v :
             {mapping::MapVersion::V4010, mapping::MapVersion::V5010, mapping::MapVersion::TransactionBased}) {
            std::string text = mapping::defaultMapText(kind, v);
            // Kind and version pairs with no default map give empty text and are skipped, so the
            // list holds only maps that can really be run.
            if (!text.empty())
                maps.push_back({std::to_string(kind) + "/" + std::to_string(static_cast<int>(v)), std::move(text)});
        }
    }
    return maps;
}

inline std::vector<std::filesystem::path> fixtureInterchanges()
{
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(X12_TEST_DATA) + "/x12"))
        if (e.path().extension() == ".x12")
            files.push_back(e.path());
    // directory_iterator yields entries in no set order; sorting keeps the order of parameterised
    // runs the same between machines.
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string readBytes(const std::filesystem::path& p)
{
    // Binary mode keeps CR, LF and any delimiter bytes exactly as stored, which matters because
    // segment terminators may be CR LF.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace parser_test
