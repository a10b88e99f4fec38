/*
 * Covers option parsing, output naming, guide detection and map selection. parseOptions reads
 * comma-separated tokens by prefix in any case and builds a log of the settings. Its Options then
 * feed outputNameInFolder and finalOutputName, which derive an output path from the source, the
 * destination and the conversion type. detectGuideRow maps GS08, ST01 and BHT02 to a table row.
 * selectMap chooses a map from the MAP option, the map folders or the default-map service, which
 * RecordingMaps stands in for so the test can see each request.
 */
#include "parser/options.h"
#include "support/interchange.h"
#include "support/recording_maps.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace parser;

TEST(Options, TokensAreRecognisedByPrefixInTableOrder)
{
    // Blanks around the values of OUTFILE= and MAP= are dropped, but " DS" with a leading blank
    // matches no token. "junk" matches nothing and adds no log line.
    Options o = parseOptions("ow,ho,outfile=/out/all.csv ,map= 837I.cfg,RPMN, DS,SL,PARSELOG=run.log,junk");
    EXPECT_TRUE(o.overwrite);
    EXPECT_TRUE(o.header);
    EXPECT_TRUE(o.renameWithMapName);
    EXPECT_FALSE(o.retainExtension) << "RPMN is not taken for RE";
    EXPECT_FALSE(o.deleteSource) << "a token with a leading blank is not recognised";
    EXPECT_TRUE(o.singleLine);
    EXPECT_EQ(o.outFile, "/out/all.csv");
    EXPECT_EQ(o.map, "837I.cfg");
    EXPECT_EQ(o.parseLog, "run.log");
    // The log follows the tokens in order. The OutFile and Map lines carry no value, SL sets its
    // flag without a line, and PARSELOG adds two lines.
    EXPECT_EQ(o.log, (std::vector<std::string>{" - Overwrite Files Set to Yes.", " - Header On File Set to Yes.",
                                             " - OutFile = ", " - Map = ", " - Rename with Prefix Map Name.",
                                             " - Parselog = ", " - Parse Log Set to : run.log"}));
    // MAPPATH and MAPLOG are not taken for MAP, so hasMap stays false.
    Options p = parseOptions("MAPPATH=/maps,MAPLOG,DEFAULTMAPPATH=/d,MF,CE,CR,ERR,DEBUG,ML,RE");
    EXPECT_EQ(p.mapPath, "/maps");
    EXPECT_FALSE(p.hasMap);
    EXPECT_TRUE(p.mapLog && p.merge && p.convertExtension && p.crlf && p.errorFiles && p.debug && p.multiLine &&
                p.retainExtension);
    EXPECT_EQ(p.defaultMapPath, "/d");
}

TEST(Options, OutputNames)
{
    // type is the conversion pair, and its second item gives the new extension.
    struct Case {
        const char* source;
        const char* options;
        const char* type;
        const char* expected;
    } cases[] = {
        {"/in/claims.837.txt", "", "X12,CSV", "/out/claims.csv"},
        {"/in/claims.837.txt", "RE", "X12,CSV", "/out/claims.837.txt"},
        {"/in/claims.837.txt", "RE,CE", "X12,CSV", "/out/claims.837.csv"},
        {"/in/claims", "CE", "X12,XML", "/out/claims.xml"},
        {"/in/claims", "", "X12,XML", "/out/claims"},
        {"/in/rows.csv", "", "csv,x12", "/out/rows.x12"},
        {"/in/claims.x12", "OUTFILE=/elsewhere/all.csv", "X12,CSV", "/elsewhere/all.csv"},
        {"/in/claims.837.txt", "", "X12,JSON", "/out/claims.json"},
        {"/in/claims.837.txt", "RE,CE", "x12,json", "/out/claims.837.json"},
        {"/in/claims", "CE", "X12,JSON", "/out/claims.json"},
        {"/in/rows.json", "", "JSON,X12", "/out/rows.x12"},
        {"/in/claims.x12", "OUTFILE=-,CE", "X12,CSV", "-"},
    };
    for (const Case& c : cases) {
        Options o = parseOptions(c.options);
        // The folder name comes first and finalOutputName then applies the extension rules to it.
        EXPECT_EQ(finalOutputName(outputNameInFolder(c.source, "/out", c.type, o), c.type, o), c.expected)
            << c.source << " " << c.options;
    }
}

TEST(VersionDetection, TableCodesAndTheCodesRealFilesCarry)
{
    struct Case {
        const char* gs08;
        const char* st01;
        const char* bht02;
        const char* map; // nullptr: no row
        bool is5010;
    } cases[] = {
        {"005010X223A2", "837", "", "837I.cfg", true},
        {"005010X223A3", "837", "", "837I.cfg", true},
        {"005010X222A1", "837", "", "837p.cfg", true},
        {"005010X221A1", "835", "", "835.cfg", true},
        {"005010X279A1", "270", "", "270.cfg", true},
        {"005010X279A1", "271", "", "271.cfg", true},
        {"005010X212", "276", "", "276.cfg", true},
        {"005010X212", "277", "", "277.cfg", true},
        {"005010X217", "278", "13", "278a.cfg", true},
        {"005010X217", "278", "11", "278b.cfg", true},
        {"005010X220A1", "834", "", "834.cfg", true},
        {"004010X093A1", "277", "", "277.cfg", false},
        {"004010X092A1", "270", "", "270.cfg", false},
        {"004010X098A1", "837", "", "837p.cfg", false},
        {"004010X093A1B", "", "", "277.cfg", false},
        {"004010", "820", "", nullptr, false},
        {"005010X230", "997", "", nullptr, false},
        {"", "837", "", nullptr, false},
    };
    for (const Case& c : cases) {
        const auto [row, is5010] = detectGuideRow(c.gs08, c.st01, c.bht02);
        if (!c.map) {
            EXPECT_EQ(row, nullptr) << c.gs08;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.gs08 << " " << c.st01;
        EXPECT_STREQ(row->mapName, c.map) << c.gs08 << " " << c.st01;
        EXPECT_EQ(is5010, c.is5010) << c.gs08;
    }
}

namespace {
// GS08 and ST03 both carry 005010X223A2, which detection maps to 837I.cfg.
const std::string k837i = x12test::isa("000000001", "00501", "S", "R") +
                          "GS*HC*S*R*20240101*1200*1*X*005010X223A2~ST*837*0001*005010X223A2~SE*2*0001~";
} // namespace

TEST(MapSelection, MapOptionSkipsDetection)
{
    testing_support::TempDir dir;
    x12test::RecordingMaps maps;
    // The map comes straight from DEFAULTMAPPATH joined to MAP, no prefix is set and the map
    // service is not asked.
    MapSelection s = selectMap(parseOptions("MAP=837I.cfg,DEFAULTMAPPATH=/maps"), dir.write("a.x12", k837i), maps,
                               dir.path());
    EXPECT_EQ(s.chosenMap, "/maps/837I.cfg");
    EXPECT_EQ(s.prefix, "");
    EXPECT_EQ(s.log, (std::vector<std::string>{" - Map File Set A to 837I.cfg", " - X12 Version/Transaction NOT Detected  "}));
    EXPECT_TRUE(maps.asked.empty());
}

TEST(MapSelection, DetectedMapInMapPathAndTheDefaultMapService)
{
    testing_support::TempDir dir;
    const std::string source = dir.write("a.x12", k837i);
    // The detected row's map name with ".cfg" added is looked for in MAPPATH, so the file is named
    // 837I.cfg.cfg.
    dir.write("maps/837I.cfg.cfg", "FIELD=A,1,ST,,,1\r\n");
    x12test::RecordingMaps maps;
    MapSelection s = selectMap(parseOptions("MAPPATH=" + dir.path() + "/maps"), source, maps, "/cwd");
    EXPECT_EQ(s.chosenMap, dir.path() + "/maps/837I.cfg.cfg");
    // The prefix is the row's map name followed by an underscore.
    EXPECT_EQ(s.prefix, "837I.cfg_");
    EXPECT_EQ(s.log.front(), " - Map File Set C to 837I.cfg");
    EXPECT_EQ(s.log.back(), " - Map File Set G to " + s.chosenMap);

    // No map at hand: the service is asked by the guide's name, find first, then create.
    maps.createAnswer = dir.path() + "/005010X223A2.cfg";
    // There is no map folder and no default folder, so the service gets the GS08 code plus ".cfg",
    // find first and then create. The create answer becomes the chosen map.
    MapSelection t = selectMap(parseOptions(""), source, maps, "/nowhere");
    EXPECT_EQ(maps.asked, (std::vector<std::string>{"find 005010X223A2.cfg", "create 005010X223A2.cfg"}));
    EXPECT_EQ(t.chosenMap, maps.createAnswer);
    EXPECT_EQ(t.log.back(), " - Created and Used Map file " + maps.createAnswer);

    // With a default-map folder the service works in that folder and its answer is used as given.
    maps.asked.clear();
    maps.createAnswer = "/maps/005010X223A2.cfg";
    // The trailing slash of "/maps/" does not double in the name passed to the service.
    MapSelection u = selectMap(parseOptions("DEFAULTMAPPATH=/maps/"), source, maps, "/nowhere");
    EXPECT_EQ(maps.asked, (std::vector<std::string>{"find /maps/005010X223A2.cfg", "create /maps/005010X223A2.cfg"}));
    EXPECT_EQ(u.chosenMap, "/maps/005010X223A2.cfg");
}

TEST(MapSelection, UnknownVersionFindsNoMap)
{
    testing_support::TempDir dir;
    x12test::RecordingMaps maps;
    std::string file = k837i;
    // find replaces only the first occurrence, the GS08, so ST03 keeps the known code and still no
    // row is found. The log then names an empty map and the service is not asked.
    file.replace(file.find("005010X223A2"), 12, "005010X999A1");
    MapSelection s = selectMap(parseOptions(""), dir.write("a.x12", file), maps, dir.path());
    EXPECT_EQ(s.chosenMap, "");
    EXPECT_EQ(s.log[0], " - Map File Set B to ");
    EXPECT_TRUE(maps.asked.empty());
}
