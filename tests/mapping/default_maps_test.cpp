// Default maps: which candidate a requested name stands for, find and create modes, and a
// parser run that creates its map because none is at hand.

#include "mapping/default_maps.h"
#include "mapping/generator.h"
#include "parser/driver.h"
#include "parser/map_file.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using mapping::DefaultMaps;
using mapping::MapVersion;

namespace {
// Reads the whole file in binary mode, so the CR LF line ends the map texts use are compared byte
// for byte.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

// Names that differ only after their first ten characters share a candidate: "005010X223A3.cfg"
// and "005010X223A2.cfg" both start "005010X223", so both pick "005010X223A2.cfg" with kind 1.
TEST(DefaultMapCandidate, FirstTenCharactersPickTheCandidate)
{
    struct Case {
        std::string requested;
        // An empty candidate goes with kind 0, which is what every name that has no default
        // returns, including the empty request.
        std::string candidate; // empty: no default
        int kind;
    };
    const std::vector<Case> cases{
        {"005010X223A2.cfg", "005010X223A2.cfg", 1},
        {"005010X223A3.cfg", "005010X223A2.cfg", 1},
        {"005010X222A2.cfg", "005010X222A2.cfg", 10},
        {"004010X098A1.cfg", "004010X098A1.cfg", 10},
        {"004010X096A1.cfg", "004010X096A1.cfg", 1},
        {"005010X221.cfg", "005010X221.cfg", 2},
        // Request and response share a guide number; the request wins.
        {"005010X212B.cfg", "005010X212A.cfg", 3},
        {"005010X279B.cfg", "005010X279A.cfg", 5},
        {"004010X092A1B.cfg", "004010X092A1A.cfg", 5},
        {"005010X217B.cfg", "005010X217A.cfg", 7},
        {"005010X220.cfg", "005010X220.cfg", 9},
        // Dental and payment orders are never defaults, nor are the short names.
        {"005010X224A2.cfg", "", 0},
        {"004010X097A1.cfg", "", 0},
        {"005010X218.cfg", "", 0},
        {"837I.cfg", "", 0},
        {"", "", 0},
    };
    // Each failure reports the requested name, so a wrong row in the table is named directly.
    for (const Case& c : cases) {
        const mapping::DefaultMapCandidate got = mapping::defaultMapCandidate(c.requested);
        EXPECT_EQ(got.name, c.candidate) << c.requested;
        EXPECT_EQ(got.kind, c.kind) << c.requested;
    }
    // The version follows the name's leading digits: "004010…" gives V4010 and "005010…" gives
    // V5010.
    EXPECT_EQ(mapping::defaultMapCandidate("004010X096A1.cfg").version, MapVersion::V4010);
    EXPECT_EQ(mapping::defaultMapCandidate("005010X221.cfg").version, MapVersion::V5010);
}

TEST(DefaultMaps, CreatedTextHasNoBannerAndTheFixedAnswers)
{
    const std::string text = mapping::defaultMapText(2, MapVersion::V5010);
    // An rfind at position 0 is a starts-with check: the text opens with a blank CR LF line and
    // then the fixed answers, with no banner line before them.
    EXPECT_EQ(text.rfind("\r\nX12TRANSACTIONTYPE=835\r\nVERSION=5010\r\nKEYFIELD=CLP\r\n", 0), 0u);
    EXPECT_EQ(text.find("*"), std::string::npos);
    EXPECT_EQ(text.find("FIELD=PROVADJ"), std::string::npos);
    // Kind 2 lists procedures up to PROCEDURE10 and no further, while kind 1 under 4010 carries
    // fields such as OTHERDX12 that kind 2 lacks.
    EXPECT_NE(text.find("FIELD=PROCEDURE10,"), std::string::npos);
    EXPECT_EQ(text.find("FIELD=PROCEDURE11,"), std::string::npos);
    EXPECT_NE(text.find("FIELD=SPROVID,"), std::string::npos);
    const std::string inst = mapping::defaultMapText(1, MapVersion::V4010);
    EXPECT_NE(inst.find("FIELD=OTHERDX12,"), std::string::npos);
    EXPECT_NE(inst.find("FIELD=BILLINGPROVIDERZIP,"), std::string::npos);
}

TEST(DefaultMaps, FindAndCreateModes)
{
    testing_support::TempDir dir;
    const std::string folder = dir.path();
    x12test::FakeUi ui;
    DefaultMaps maps(&ui, folder);
    const std::string path = folder + "/005010X212A.cfg";

    // find never writes, so before any create it returns an empty path even for a name that has a
    // default.
    EXPECT_EQ(maps.find("005010X212B.cfg"), "");
    EXPECT_EQ(maps.create("005010X224A2.cfg"), "");
    // create writes the candidate's file, the request map "005010X212A.cfg", not the name asked
    // for, and asks nothing because no file is there yet.
    EXPECT_EQ(maps.create("005010X212B.cfg"), path);
    EXPECT_TRUE(ui.questions().empty());
    const std::string created = slurp(path);
    EXPECT_EQ(created, mapping::defaultMapText(3, MapVersion::V5010));
    EXPECT_EQ(created.rfind("\r\nX12TRANSACTIONTYPE=276\r\n", 0), 0u);
    // Once the file exists, both the request name and the response name resolve to that same path.
    EXPECT_EQ(maps.find("005010X212B.cfg"), path);
    EXPECT_EQ(maps.find("005010X212A.cfg"), path);

    // An existing map is replaced only when the person says so.
    {
        std::ofstream(path, std::ios::binary) << "KEEP";
    }
    // The queued "no" keeps the existing file, yet create still returns the path, so the caller
    // goes on using the map already there.
    ui.yesNoAnswers = {false};
    EXPECT_EQ(maps.create("005010X212A.cfg"), path);
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"Replace 005010X212A.cfg ?"});
    EXPECT_EQ(ui.shown.back().title, "OVERWRITE?");
    EXPECT_EQ(slurp(path), "KEEP");
    // The "yes" answer rewrites the file with the same default text that was created first.
    ui.yesNoAnswers = {true};
    EXPECT_EQ(maps.create("005010X212A.cfg"), path);
    EXPECT_EQ(slurp(path), created);

    // A request that carries a folder is answered in that folder.
    std::filesystem::create_directory(folder + "/maps");
    const std::string there = folder + "/maps/005010X221.cfg";
    EXPECT_EQ(maps.find(folder + "/maps/005010X221A1.cfg"), "");
    // The candidate is written next to the requested path, in its folder, rather than in the
    // folder the DefaultMaps was built with.
    EXPECT_EQ(maps.create(folder + "/maps/005010X221A1.cfg"), there);
    EXPECT_EQ(slurp(there), mapping::defaultMapText(2, MapVersion::V5010));
    EXPECT_EQ(maps.find(folder + "/maps/005010X221A1.cfg"), there);
    EXPECT_FALSE(std::filesystem::exists(folder + "/005010X221.cfg"));
}

TEST(DefaultMaps, ParserRunCreatesTheMissingMapAndConverts)
{
    testing_support::TempDir dir(true);
    // The run creates its map in the current working directory, so the test takes its folder from
    // there.
    const std::string folder = std::filesystem::current_path().string();
    // The fixture is an X223A3 claim file; no map for it exists, so the run must fall back to the
    // default service and create the X223A2 candidate.
    std::filesystem::copy_file(testing_support::fixturePath("837i-lfh-5010-x223a3-out-of-network-repriced.x12"),
                               folder + "/claims.837");
    std::filesystem::create_directory(folder + "/out");
    parser::RunParameters p;
    p.type = "X12,CSV";
    p.source = folder + "/claims.837";
    p.destination = folder + "/out";
    p.options = "HO";
    p.runMode = 0;
    x12test::FakeUi ui;
    parser::RunServices s;
    s.ui = &ui;
    s.progress = false;
    // Without this service the run has no way to supply a missing map.
    s.defaultMaps = &mapping::defaultMapService();
    const parser::RunResult r = parser::runParser(p, s);

    EXPECT_EQ(r.converted, 1);
    ASSERT_TRUE(std::filesystem::exists(folder + "/005010X223A2.cfg"));
    EXPECT_EQ(slurp(folder + "/005010X223A2.cfg"), mapping::defaultMapText(1, MapVersion::V5010));
    // The log line tells a created map apart from one that was found.
    EXPECT_NE(r.log.find(" - Created and Used Map file 005010X223A2.cfg"), std::string::npos) << r.log;
    const std::string csv = slurp(folder + "/out/claims.csv");
    EXPECT_EQ(csv.rfind("SUBID,BILLINGPROVIDERID,", 0), 0u);
    EXPECT_NE(csv.find("\r\n34902390F,1122334455,LOCAL HOSPITAL,"), std::string::npos) << csv.substr(0, 400);

    // The next run finds the map it created.
    p.options = "HO,OW";
    // The second run finds the file the first one wrote and logs only "Used".
    const parser::RunResult again = parser::runParser(p, s);
    EXPECT_NE(again.log.find(" - Used Map file 005010X223A2.cfg"), std::string::npos) << again.log;
}

TEST(DefaultMapCandidate, MapSelectionWalksTheSameTable)
{
    // Map selection detects with its own copy of the names; both must agree row for row.
    const auto& guides = parser::implementationGuideTable();
    // One guide row per kind, so kind k is row k-1; adding a kind without a row fails here.
    ASSERT_EQ(guides.size(), static_cast<std::size_t>(mapping::kKindCount));
    for (int kind = 1; kind <= mapping::kKindCount; ++kind) {
        const parser::GuideRow& row = guides[static_cast<std::size_t>(kind - 1)];
        EXPECT_EQ(std::string(row.code4010) + ".cfg", mapping::proposedFileName(kind, MapVersion::V4010)) << kind;
        EXPECT_EQ(std::string(row.code5010) + ".cfg", mapping::proposedFileName(kind, MapVersion::V5010)) << kind;
        // Transaction-based names are the row's map name as it stands, with no ".cfg" added.
        EXPECT_EQ(std::string(row.mapName), mapping::proposedFileName(kind, MapVersion::TransactionBased)) << kind;
    }
}
