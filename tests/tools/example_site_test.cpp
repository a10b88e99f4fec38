// The example site the project ships (examples/site): its manifests name what it holds, and
// every example set converts with each of its three maps the way the examples window runs
// it (the variant's option, then back to X12), filling the columns with the source's values.

#include "base/file_io.h"
#include "mapping/default_maps.h"
#include "parser/generate.h"
#include "parser/map_file.h"
#include "x12/reader.h"
#include "tools/csv_grid.h"
#include "tools/example_catalogue.h"
#include "tools/examples_flow.h"
#include "tools/projects_flow.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

using namespace tools;
using testing_support::readFile;
using testing_support::TempDir;

namespace fs = std::filesystem;

namespace {

const std::string kSite = X12_SOURCE_DIR "/examples/site";

// The parser dialog as a person who presses "Begin" at once.
struct BeginAtOnce : parser::ParserDialog {
    parser::DialogValues ask(const parser::DialogValues& initial) override { return initial; }
};

struct Conversion {
    int n;
    Variant variant;
};

std::string PrintName(const testing::TestParamInfo<Conversion>& info)
{
    const char* v = info.param.variant == Variant::Basic ? "Basic" : info.param.variant == Variant::SingleLine ? "SL"
                                                                                                                : "ML";
    return "qat" + std::to_string(info.param.n) + v;
}

std::vector<Conversion> allConversions()
{
    std::vector<Conversion> out;
    for (int n = 1; n <= 8; ++n)
        for (Variant v : kVariantOrder)
            out.push_back({n, v});
    return out;
}

class ExampleSiteConversion : public testing::TestWithParam<Conversion> {};

} // namespace

TEST(ExampleSite, ManifestNamesTheEightSetsWithAllTheirMaps)
{
    const auto text = base::readFileBytes(kSite + "/manifest.xml");
    ASSERT_TRUE(text);
    const ExampleManifest m = readExampleManifest(*text);
    ASSERT_EQ(m.sets.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        const ExampleSet& s = m.sets[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(s.name, exampleRow(n).name);
        EXPECT_TRUE(s.basic && s.singleLine && s.multiLine) << s.name;
        for (Variant v : kVariantOrder)
            EXPECT_TRUE(fs::is_regular_file(kSite + "/qat" + std::to_string(n) + "/" + variantMapFile(n, v)))
                << variantName({n, v});
        EXPECT_TRUE(fs::is_regular_file(kSite + "/qat" + std::to_string(n) + "/source.x12")) << s.name;
    }
}

TEST(ExampleSite, EverySampleProjectNamesOnlyFilesItShipsInsideItsFolder)
{
    const auto text = base::readFileBytes(kSite + "/projects.xml");
    ASSERT_TRUE(text);
    const ProjectManifest m = readProjectManifest(*text);
    ASSERT_GE(m.projects.size(), 2u);
    for (std::size_t k = 1; k <= m.projects.size(); ++k) {
        const std::string folder = kSite + "/project" + std::to_string(k);
        const auto cmd = base::readFileBytes(folder + "/cmd.xml");
        ASSERT_TRUE(cmd) << folder;
        const ProjectCommand c = readProjectCommand(*cmd);
        EXPECT_NE(parser::conversionType(c.type), parser::ConversionType::None) << folder;
        EXPECT_FALSE(c.files.empty()) << folder;
        for (const std::string& f : c.files) {
            const auto inside = insideFolder(folder, f);
            ASSERT_TRUE(inside) << f;
            EXPECT_TRUE(fs::is_regular_file(*inside)) << *inside;
        }
        x12test::FakeUi ui;
        ExampleServices s;
        s.ui = &ui;
        EXPECT_TRUE(projectRun(s, folder, c)) << folder;
        EXPECT_TRUE(ui.messages().empty()) << folder;
    }
}

// The claims of an interchange as the listings count them: each CLM (claim id and amount)
// or CLP (claim id, status, billed and paid), amounts as numbers.
std::vector<std::string> claimsOf(const std::string& bytes)
{
    const x12::DelimiterReading r = x12::detectDelimiters(bytes);
    std::vector<std::string> claims;
    for (std::string_view seg : x12::splitRawSegments(std::string_view(bytes).substr(r.isaOffset), r.delimiters.segment)) {
        std::vector<std::string_view> e;
        x12::splitElements(x12::trimSegmentId(seg), r.delimiters.element, e);
        auto amount = [&](std::size_t i) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f", i < e.size() ? std::atof(std::string(e[i]).c_str()) : 0.0);
            return std::string(text);
        };
        auto value = [&](std::size_t i) { return i < e.size() ? std::string(e[i]) : std::string(); };
        if (e[0] == "CLM")
            claims.push_back("CLM " + value(1) + " " + amount(2));
        else if (e[0] == "CLP")
            claims.push_back("CLP " + value(1) + " " + value(2) + " " + amount(3) + " " + amount(4));
    }
    return claims;
}

// Every shipped example either converts back to X12 whose claims are the source's, or does
// not offer the conversion back (its map has no SEGMENT= lines to build X12 with, or its
// CSV has a row per service line, each of which would come back as a claim). The run back
// used to read the CSV's header row as the first claim, maps without SEGMENT= lines gave an
// empty envelope back, and the ML maps had no VERSION=.
TEST_P(ExampleSiteConversion, ConvertsWithValuesInTheColumnsAndBackToTheSameClaims)
{
    const Conversion c = GetParam();
    TempDir dir(true);
    const std::string base = dir / "qa";
    const std::string folder = exampleFolder(base, c.n);
    fs::create_directories(folder);
    const std::string remote = kSite + "/qat" + std::to_string(c.n) + "/";
    const std::string map = variantMapFile(c.n, c.variant);
    fs::copy_file(remote + "source.x12", folder + "/source.x12");
    fs::copy_file(remote + map, folder + "/" + map);
    const auto mapFile = parser::loadMap(folder + "/" + map);
    ASSERT_TRUE(mapFile);
    EXPECT_FALSE(mapFile->version.empty()) << "without VERSION= the interchange says ISA12 00000";
    const bool buildsX12 = !mapFile->segments.empty() && c.variant == Variant::Basic;

    x12test::FakeUi ui;
    ui.yesNoAnswers = {false, true, false}; // no CSV viewer, convert back, no X12 Viewer
    if (!buildsX12)
        ui.yesNoAnswers = {false};
    BeginAtOnce dialog;
    ExampleServices s;
    s.ui = &ui;
    s.runParser = [&](const parser::RunParameters& p) {
        parser::RunServices rs;
        rs.ui = &ui;
        rs.dialog = &dialog;
        rs.defaultMaps = &mapping::defaultMapService();
        rs.generator = parser::generateX12;
        rs.progress = false;
        parser::runParser(p, rs);
    };
    runExample(s, base, {c.n, c.variant});
    EXPECT_TRUE(ui.allAnswersUsed());

    CsvGrid grid;
    ASSERT_TRUE(grid.open(folder + "/output.csv")) << readFile("parse.log");
    ASSERT_GE(grid.rows(), 4u) << "a header row and at least two records";
    std::set<std::size_t> filled;
    for (std::size_t r = 2; r < grid.rows(); ++r) {
        const CsvRow row = grid.row(r);
        std::size_t cells = 0;
        for (std::size_t j = 1; j <= grid.columns(); ++j)
            if (!row.cell(j).empty()) {
                ++cells;
                filled.insert(j);
            }
        EXPECT_GE(cells, 8u) << "row " << r;
    }
    EXPECT_GE(filled.size(), 20u) << "columns with a value";

    const std::string back = folder + "/new" + exampleRow(c.n).typeCode + ".x12";
    bool offered = false;
    for (const std::string& q : ui.questions())
        offered = offered || q.rfind("Convert the ", 0) == 0;
    if (!buildsX12) {
        EXPECT_FALSE(offered);
        EXPECT_FALSE(fs::exists(back));
        return;
    }
    ASSERT_TRUE(offered);
    const std::string x12 = readFile(back);
    ASSERT_EQ(x12.rfind("ISA", 0), 0u) << back << "\n" << readFile("parse.log");
    EXPECT_EQ(x12.substr(84, 5), "00501") << "ISA12 from the map's VERSION=";
    const std::vector<std::string> claims = claimsOf(readFile(folder + "/source.x12"));
    EXPECT_GE(claims.size(), 2u);
    EXPECT_EQ(claimsOf(x12), claims) << readFile("parse.log");
}

INSTANTIATE_TEST_SUITE_P(AllSets, ExampleSiteConversion, testing::ValuesIn(allConversions()), PrintName);
