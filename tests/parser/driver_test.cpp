#include "parser/driver.h"
#include "parser/parser_helpers.h"
#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace parser;
using testing_support::readFile;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

const char* kMap = "KEYFIELD=HL,,,22\r\nFIELD=SUBID,16,NM1,IL,2,9\r\nFIELD=CLAIMID,20,CLM,,,1\r\n";

RunResult run(const std::string& type, const std::string& source, const std::string& dest, const std::string& options,
              x12test::FakeUi* ui = nullptr)
{
    RunParameters p;
    p.type = type;
    p.source = source;
    p.destination = dest;
    p.options = options;
    p.runMode = 0;
    RunServices s;
    s.ui = ui;
    s.clock = [] { return std::time_t(1700000000); };
    return runParser(p, s);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(RunDriver, FileToFolderWithHeaderAndLog)
{
    TempDir dir(true);
    dir.write("in/claims.x12", x12test::claimsFile());
    dir.write("m.cfg", kMap);
    fs::create_directory("out");
    RunResult r = run("X12,CSV", "in/claims.x12", "out", "ow,ho,MAP=m.cfg");
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_EQ(readFile("out/claims.csv"), "SUBID,CLAIMID\r\nSUB1,C1\r\nSUB2,C2\r\nSUB3,C3\r\n");
    const std::string log = readFile("parse.log");
    EXPECT_EQ(log, r.log);
    EXPECT_TRUE(log.rfind("Vorn Software Model XT7Q0M52 X12 Parser Log\r\nDazedi Zavora \r\nStarted ", 0) == 0);
    for (const char* line : {" - Overwrite Files Set to Yes.\r\n", " - Header On File Set to Yes.\r\n",
                             " - The source is a file.\r\n", " - Destination Folder exists.\r\n",
                             " - Destination Control : 1\r\n", " - Writing File : out/claims.csv\r\n",
                             " - Parse X12 to CSV.\r\n", " - Field Count =          2\r\n",
                             " - Maximum Service Line Count :          0\r\n", "\r\nParse Ended   "})
        EXPECT_TRUE(contains(log, line)) << line;
}

TEST(RunDriver, ExistingDestinationFileWithoutOverwriteConvertsNothing)
{
    TempDir dir(true);
    dir.write("claims.x12", x12test::claimsFile());
    dir.write("m.cfg", kMap);
    dir.write("out.csv", "earlier");
    RunResult r = run("X12,CSV", "claims.x12", "out.csv", "MAP=m.cfg");
    EXPECT_NE(r.exitStatus(), 0);
    EXPECT_TRUE(contains(r.log, " - File Exists : out.csv"));
    EXPECT_EQ(readFile("out.csv"), "earlier");
    // With OW the file destination is the output itself, replaced only once the run succeeds.
    r = run("X12,CSV", "claims.x12", "out.csv", "MAP=m.cfg,OW");
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_EQ(readFile("out.csv"), "SUB1,C1\r\nSUB2,C2\r\nSUB3,C3\r\n");
    EXPECT_TRUE(contains(r.log, " -  Erased : out.csv"));
    // A new file name as destination is the output path.
    r = run("X12,XML", "claims.x12", "new.xml", "MAP=m.cfg");
    EXPECT_TRUE(contains(r.log, " - The Destination File to Create."));
    EXPECT_TRUE(fs::is_regular_file("new.xml"));
}

TEST(RunDriver, FailedRunsLeaveEarlierOutputAndSourcesAlone)
{
    TempDir dir(true);
    dir.write("claims.x12", x12test::claimsFile());
    dir.write("notx12.x12", "hello");
    fs::create_directory("out");
    dir.write("out/claims.csv", "earlier");
    dir.write("out/notx12.csv", "earlier too");
    // No map: nothing converted, nothing erased, the source kept despite DS.
    RunResult r = run("X12,CSV", "claims.x12", "out", "OW,DS,MAP=missing.cfg");
    EXPECT_NE(r.exitStatus(), 0);
    EXPECT_TRUE(contains(r.log, " Mapping Error : .CFG Missing or Empty.\r\n"));
    EXPECT_TRUE(contains(r.log, " - Source kept, conversion not completed : claims.x12"));
    EXPECT_EQ(readFile("out/claims.csv"), "earlier");
    EXPECT_TRUE(fs::exists("claims.x12"));
    // A source that is no interchange: the earlier output stays.
    dir.write("m.cfg", kMap);
    r = run("X12,CSV", "notx12.x12", "out", "OW,MAP=m.cfg");
    EXPECT_NE(r.exitStatus(), 0);
    EXPECT_EQ(readFile("out/notx12.csv"), "earlier too");
    // A successful run with DS removes the source.
    r = run("X12,CSV", "claims.x12", "out", "OW,DS,MAP=m.cfg");
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_FALSE(fs::exists("claims.x12"));
}

TEST(RunDriver, OverwriteQuestionDefaultsToNo)
{
    TempDir dir(true);
    dir.write("claims.x12", x12test::claimsFile());
    dir.write("m.cfg", kMap);
    dir.write("claims.csv", "earlier");
    x12test::FakeUi ui;
    RunResult r = run("X12,CSV", "claims.x12", ".", "MAP=m.cfg", &ui);
    ASSERT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(ui.shown.at(0).title, "Overwite File?");
    EXPECT_EQ(ui.questions()[0], "./claims.csv already exists. Overwrite it?");
    EXPECT_TRUE(contains(r.log, " - CSV Not Created "));
    EXPECT_EQ(readFile("claims.csv"), "earlier");
    EXPECT_NE(r.exitStatus(), 0);
    ui.yesNoAnswers = {true};
    r = run("X12,CSV", "claims.x12", ".", "MAP=m.cfg", &ui);
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_EQ(readFile("claims.csv"), "SUB1,C1\r\nSUB2,C2\r\nSUB3,C3\r\n");
}

TEST(RunDriver, FolderRunSkipsNonInterchangesAndMergesIntoOneOutfile)
{
    TempDir dir(true);
    std::string one = x12test::claimsFile();
    dir.write("in/a.x12", one);
    dir.write("in/b.x12", "\xEF\xBB\xBF" + one); // a byte-order mark does not hide an interchange
    dir.write("in/c.edi", one);
    dir.write("in/readme.txt", "not x12");
    dir.write("m.cfg", kMap);
    fs::create_directory("out");
    RunResult r = run("X12,CSV", "in", "out", "MAP=m.cfg");
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_EQ(r.converted, 3);
    EXPECT_TRUE(fs::exists("out/a.csv") && fs::exists("out/b.csv") && fs::exists("out/c.csv"));
    EXPECT_EQ(readFile("out/b.csv"), readFile("out/a.csv"));
    EXPECT_TRUE(contains(r.log, " - Skipped, not an X12 interchange : in/readme.txt"));

    // OUTFILE with OW: replaced at the first file, then merged with MF, or replaced each time without.
    dir.write("all.csv", "old");
    r = run("X12,CSV", "in", "out", "MAP=m.cfg,OW,MF,OUTFILE=all.csv");
    EXPECT_EQ(parser_test::rows(readFile("all.csv")).size(), 9u);
    r = run("X12,CSV", "in", "out", "MAP=m.cfg,OW,OUTFILE=all.csv");
    EXPECT_EQ(parser_test::rows(readFile("all.csv")).size(), 3u);
}

TEST(RunDriver, XmlOutputIsWellFormedAlsoWhenMerged)
{
    TempDir dir(true);
    std::string file = x12test::claimsFile();
    file.replace(file.find("SUB1"), 4, "A&<>");
    dir.write("claims.x12", file);
    dir.write("m.cfg", kMap);
    RunResult r = run("X12,XML", "claims.x12", "out.xml", "MAP=m.cfg");
    ASSERT_EQ(r.exitStatus(), 0);
    EXPECT_TRUE(contains(readFile("out.xml"), "<SUBID>A&amp;&lt;&gt;</SUBID>"));
    // Merging asks first (the file exists and OW is not given); Yes adds inside EXPORTDATA.
    x12test::FakeUi ui;
    ui.yesNoAnswers = {true};
    r = run("X12,XML", "claims.x12", ".", "MAP=m.cfg,MF,OUTFILE=out.xml", &ui);
    ASSERT_EQ(r.exitStatus(), 0);
    const std::string xml = readFile("out.xml");
    EXPECT_EQ(std::count(xml.begin(), xml.end(), '\n'), 2 + 6 * 4 + 1);
    EXPECT_EQ(std::system("xmllint --noout out.xml"), 0) << xml;
}

TEST(RunDriver, WriteFailuresAreReported)
{
    TempDir dir(true);
    dir.write("claims.x12", x12test::claimsFile());
    dir.write("m.cfg", kMap);
    RunResult r = run("X12,CSV", "claims.x12", "nofolder/deeper/out.csv", "MAP=m.cfg");
    EXPECT_NE(r.exitStatus(), 0);
    EXPECT_TRUE(contains(r.log, " <ERROR> Output not written : nofolder/deeper/out.csv"));
}

TEST(RunDriver, RenameWithMapPrefixAndPathLevels)
{
    TempDir dir(true);
    dir.write("claims.x12", x12test::claimsFile());
    dir.write("837p.cfg", "KEYFIELD=HL,,,22\r\nFIELD=SRC,1,ST,,,1,,,,5\r\nFIELD=OUT,1,ST,,,1,,,,6\r\n"
                          "FIELD=CLAIMID,20,CLM,,,1\r\n");
    fs::create_directory("out");
    RunResult r = run("X12,CSV", "claims.x12", "out", "RPMN");
    ASSERT_EQ(r.exitStatus(), 0) << r.log;
    EXPECT_TRUE(contains(r.log, " - Map File Set C to 837p.cfg"));
    EXPECT_TRUE(contains(r.log, " - RPMN : out/837p.cfg_claims.csv"));
    EXPECT_FALSE(fs::exists("out/claims.csv"));
    EXPECT_EQ(readFile("out/837p.cfg_claims.csv"),
              "claims.x12,out/claims.csv,C1\r\nclaims.x12,out/claims.csv,C2\r\nclaims.x12,out/claims.csv,C3\r\n");
}

TEST(RunDriver, BlankParametersAndMissingSources)
{
    TempDir dir(true);
    RunResult r = run("", "   ", "", "");
    EXPECT_TRUE(contains(r.log, " - Parameter 1 and 2 are empty. Start User Interface "));
    EXPECT_TRUE(contains(r.log, " - Parameter 1 empty. "));
    EXPECT_NE(r.exitStatus(), 0);
    r = run("X12,CSV", "nosuch.x12", "out", "");
    EXPECT_TRUE(contains(r.log, " - Destination Control : 0"));
    EXPECT_NE(r.exitStatus(), 0);
    r = run("X12,CSV", "nosuch.x12", "x.", "PARSELOG=other.log");
    EXPECT_TRUE(contains(r.log, " - The Destination Folder does Not exist."));
    EXPECT_TRUE(fs::exists("other.log"));
}

TEST(RunDriver, DebugAndMapLogs)
{
    TempDir dir(true);
    dir.write("claims.x12", x12test::claimsFile());
    dir.write("m.cfg", kMap);
    RunResult r = run("X12,CSV", "claims.x12", "o.csv", "MAP=m.cfg,DEBUG,MAPLOG");
    ASSERT_EQ(r.exitStatus(), 0);
    EXPECT_TRUE(contains(r.log, " - Debug set to DEBUG"));
    EXPECT_TRUE(contains(r.log, "Start Debug Log ------------------------"));
    EXPECT_TRUE(contains(r.log, "End Debug Log ------------------------"));
    const std::string mapLog = readFile("qzmap.log");
    EXPECT_TRUE(contains(mapLog, "- m.cfg Present\r\n"));
    EXPECT_TRUE(contains(mapLog, "- 2 Fields \r\n"));
    EXPECT_TRUE(contains(mapLog, "   Field Name = SUBID\r\n"));
    EXPECT_TRUE(contains(mapLog, " Key Field 4 = 22\r\n"));
    EXPECT_TRUE(contains(mapLog, "   SEGMAP =          2\r\n"));
}
