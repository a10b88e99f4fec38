// A claim file converted to CSV with a generated map and back to X12 with the same map: the
// claim and service-line segments the map reads must come back as they were.

#include "conversion_support.h"

#include "parser/driver.h"
#include "parser/generate.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads a whole file in binary mode so CR LF pairs stay as written; here it shows the parse log
// when the round trip produced nothing.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One parser run with the map named test.cfg, which the test writes into the current folder; the
// fake UI stands in for any dialog, and generateX12 is what the CSV,X12 direction uses to write an
// interchange.
void runOnce(const std::string& type, const std::string& source, const std::string& dest)
{
    parser::RunParameters p;
    p.type = type;
    p.source = source;
    p.destination = dest;
    p.options = "MAP=test.cfg";
    p.runMode = 0;
    x12test::FakeUi ui;
    parser::RunServices s;
    s.ui = &ui;
    s.progress = false;
    s.generator = parser::generateX12;
    parser::runParser(p, s);
}

// The segments of the service lines: LX, the service segment and its DTP*472 dates.
std::vector<std::string> lineSegments(const maptest::Segments& s, const std::string& service)
{
    // Joins each segment's elements with '*' again; LX and the service segment are kept wherever
    // they stand, but DTP*472 only from the first LX on, so a DTP*472 before the service lines is
    // not compared.
    std::vector<std::string> out;
    bool inLines = false;
    for (const auto& seg : s.segs) {
        std::string text;
        for (std::size_t i = 0; i < seg.size(); ++i)
            text += (i ? "*" : "") + seg[i];
        if (seg[0] == "LX")
            inLines = true;
        if (seg[0] == "LX" || seg[0] == service || (inLines && seg[0] == "DTP" && seg.size() > 1 && seg[1] == "472"))
            out.push_back(text);
    }
    return out;
}

} // namespace

// kind is passed to generatedMap unchanged; service names the segment each fixture uses for its
// service lines.
TEST(RoundTrip, ServiceLinesComeBackThroughTheGeneratedMap)
{
    struct Case {
        int kind;
        const char* fixture;
        const char* service;
    } cases[] = {
        {1, "837i-lfh-4010-x096a1-homeowners.x12", "SV2"},
        {1, "837i-5010-repeated-code-segments.x12", "SV2"},
        {11, "837d-5010-other-subscriber.x12", "SV3"},
    };
    for (const Case& c : cases) {
        // The folder is read from current_path once the TempDir exists, and the relative names
        // csv, back, source.x12 and parse.log below depend on that same folder.
        testing_support::TempDir dir(true);
        const std::string folder = std::filesystem::current_path().string();
        std::filesystem::copy_file(maptest::fixturePath(c.fixture), folder + "/source.x12");
        // The version follows the fixture name: "837i-lfh-4010-x096a1-homeowners.x12" holds "4010"
        // and gets V4010, the other two fixtures get V5010.
        const mapping::MapVersion v = std::string(c.fixture).find("4010") != std::string::npos
                                          ? mapping::MapVersion::V4010
                                          : mapping::MapVersion::V5010;
        std::ofstream(folder + "/test.cfg", std::ios::binary) << maptest::generatedMap(c.kind, v);
        std::filesystem::create_directory("csv");
        std::filesystem::create_directory("back");
        // The first run writes csv/source.csv, the second reads it back into back/source.x12 with
        // the same map, so only what the map carries can survive the trip.
        runOnce("X12,CSV", folder + "/source.x12", folder + "/csv");
        runOnce("CSV,X12", folder + "/csv/source.csv", folder + "/back");
        ASSERT_TRUE(std::filesystem::exists("back/source.x12")) << c.fixture << "\n" << slurp("parse.log");

        const maptest::Segments back = maptest::readSegments("back/source.x12");
        EXPECT_EQ(back.el(back.find("ST"), 1), "837") << c.fixture;
        const auto expected = lineSegments(maptest::readSegments("source.x12"), c.service);
        const auto got = lineSegments(back, c.service);
        // An empty expected list would let an empty result pass, so each fixture must hold service
        // lines.
        ASSERT_FALSE(expected.empty()) << c.fixture;
        EXPECT_EQ(got, expected) << c.fixture;
        // The claim's id, amount and facility code composite.
        const maptest::Segments source = maptest::readSegments("source.x12");
        // Only CLM elements 1, 2 and 5 are compared, not the whole CLM segment.
        for (int e : {1, 2, 5})
            EXPECT_EQ(back.el(back.find("CLM"), e), source.el(source.find("CLM"), e)) << c.fixture << " CLM" << e;
    }
}
