// Every built-in map against every fixture interchange, in CSV and XML, in the record layout
// and with SL and ML: the outputs must stay byte for byte what they were when the expected
// digests were taken. Guards the engine's and the writers' speed work, which may change how
// fields are found and written but never what is written.
//
// After a deliberate change of output, write the digests anew with
//   X12_WRITE_CONVERSION_DIGESTS=1 test_parser --gtest_filter='ConversionIdentity.*'
// and say in the commit why the outputs changed.

#include "mapping/default_maps.h"
#include "mapping/map_names.h"
#include "parser_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kDigestFile = std::string(X12_TEST_DATA) + "/parser/conversion_digests.txt";

std::uint64_t digest(std::string_view text)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h ^ text.size();
}

std::string hex(std::uint64_t v)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

struct NamedMap {
    std::string name;
    std::string text;
};

std::vector<NamedMap> builtInMaps()
{
    std::vector<NamedMap> maps;
    for (int kind = 1; kind <= mapping::kKindCount; ++kind) {
        for (mapping::MapVersion v :
             {mapping::MapVersion::V4010, mapping::MapVersion::V5010, mapping::MapVersion::TransactionBased}) {
            std::string text = mapping::defaultMapText(kind, v);
            if (!text.empty())
                maps.push_back({std::to_string(kind) + "/" + std::to_string(static_cast<int>(v)), std::move(text)});
        }
    }
    return maps;
}

std::vector<fs::path> fixtures()
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(std::string(X12_TEST_DATA) + "/x12"))
        if (e.path().extension() == ".x12")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(ConversionIdentity, BuiltInMapsOverFixturesKeepTheirOutputs)
{
    const std::vector<NamedMap> maps = builtInMaps();
    const std::vector<fs::path> files = fixtures();
    ASSERT_GE(maps.size(), 12u);
    ASSERT_GE(files.size(), 20u);

    struct Layout {
        const char* label;
        parser::ConversionType type;
        const char* options;
    };
    const Layout layouts[] = {
        {"csv", parser::ConversionType::X12ToCsv, "HO"},    {"csv-sl", parser::ConversionType::X12ToCsv, "HO,SL"},
        {"csv-ml", parser::ConversionType::X12ToCsv, "HO,ML"}, {"xml", parser::ConversionType::X12ToXml, ""},
        {"xml-sl", parser::ConversionType::X12ToXml, "SL"}, {"xml-ml", parser::ConversionType::X12ToXml, "ML"},
    };

    // One line per map and fixture: the digests of its six outputs.
    std::map<std::string, std::string> actual;
    long withRecords = 0;
    for (const fs::path& file : files) {
        const std::string x12 = readAll(file);
        for (const NamedMap& m : maps) {
            std::string line;
            for (const Layout& l : layouts) {
                const parser_test::Converted c = parser_test::convert(x12, m.text, l.options, l.type);
                line += " " + hex(digest(c.text));
                // Records, not just the header: the comparison has to see values.
                if (l.type == parser::ConversionType::X12ToXml && c.text.find("<CLAIM>") != std::string::npos)
                    ++withRecords;
            }
            actual[m.name + " " + file.filename().string()] = line;
        }
    }
    EXPECT_GT(withRecords, 100) << "too few conversions wrote records for the comparison to mean much";

    if (std::getenv("X12_WRITE_CONVERSION_DIGESTS")) {
        fs::create_directories(fs::path(kDigestFile).parent_path());
        std::ofstream out(kDigestFile, std::ios::binary);
        out << "# map-kind/version fixture: FNV-1a digests of csv csv-sl csv-ml xml xml-sl xml-ml\n";
        for (const auto& [key, line] : actual)
            out << key << line << "\n";
        GTEST_SKIP() << "digests written to " << kDigestFile;
    }

    std::map<std::string, std::string> expected;
    std::ifstream in(kDigestFile, std::ios::binary);
    ASSERT_TRUE(in) << kDigestFile;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        // "kind/version fixture d1 d2 ...": the key is the first two words.
        const std::size_t second = line.find(' ', line.find(' ') + 1);
        expected[line.substr(0, second)] = line.substr(second);
    }
    EXPECT_EQ(expected.size(), actual.size());
    long differing = 0;
    for (const auto& [key, line] : actual) {
        auto it = expected.find(key);
        if (it == expected.end()) {
            ADD_FAILURE() << "no expected digests for " << key;
        } else if (it->second != line) {
            ++differing;
            ADD_FAILURE() << key << " (csv csv-sl csv-ml xml xml-sl xml-ml)\n expected" << it->second << "\n actual  "
                          << line;
        }
    }
    EXPECT_EQ(differing, 0);
}
