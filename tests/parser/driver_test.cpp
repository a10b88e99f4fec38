/*
 * Runs whole conversions through runParser in a temporary folder and checks the files written, the
 * parse log and the exit status. Every run goes through run(), which fixes runMode 0, the clock
 * and the X12 generator and may hand over a FakeUi; with no scripted answer a question gets its
 * default, which for overwriting is No. Most tests use kMap with the three claims of claimsFile()
 * and cover overwriting (OW), merging (MF), OUTFILE=, deleting sources (DS), renaming after the
 * map (RPMN), the debug and map logs, and folder runs.
 */
#include "parser/driver.h"
#include "parser/generate.h"
#include "parser/parser_helpers.h"
#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace parser;
using testing_support::readFile;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Records are keyed on HL with 22 in position 4, as the map log shows; SUBID comes from the NM1
// with qualifier IL and CLAIMID from CLM element 1. The two SEGMENT lines refer to these fields as
// $SUBID and $CLAIMID, and the same map is used for the X12, CSV and XML directions alike.
const char* kMap = "KEYFIELD=HL,,,22\r\nFIELD=SUBID,16,NM1,IL,2,9\r\nFIELD=CLAIMID,20,CLM,,,1\r\n"
                   "SEGMENT=2,NM1,IL,1,,,,,,MI,$SUBID\r\nSEGMENT=2,CLM,$CLAIMID\r\n";

// A fixed clock keeps every time the run reads the same from one run to the next; ui stays null
// unless a test must answer questions.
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
    s.generator = generateX12;
    s.clock = [] { return std::time_t(1700000000); };
    return runParser(p, s);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Searching again from one past each match also counts overlapping matches: "aaa" holds "aa"
// twice.
std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The parser's own XML output of the three claims of claimsFile().
const char* kClaimsXml = "<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>\r\n<EXPORTDATA>\r\n"
                         "<CLAIM>\r\n<SUBID>SUB1</SUBID>\r\n<CLAIMID>C1</CLAIMID>\r\n</CLAIM>\r\n"
                         "<CLAIM>\r\n<SUBID>SUB2</SUBID>\r\n<CLAIMID>C2</CLAIMID>\r\n</CLAIM>\r\n"
                         "<CLAIM>\r\n<SUBID>SUB3</SUBID>\r\n<CLAIMID>C3</CLAIMID>\r\n</CLAIM>\r\n</EXPORTDATA>\r\n";

} // namespace

// Lower-case ow and ho are accepted; HO puts the field names as the first CSV line, and a file
// source into an existing folder yields out/claims.csv.
TEST(RunDriver, FileToFolderWithHeaderAndLog)
{
    TempDir dir(true);
    dir.write("in/claims.x12", x12test::claimsFile());
    dir.write("m.cfg", kMap);
    fs::create_directory("out");
    RunResult r = run("X12,CSV", "in/claims.x12", "out", "ow,ho,MAP=m.cfg");
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_EQ(readFile("out/claims.csv"), "SUBID,CLAIMID\r\nSUB1,C1\r\nSUB2,C2\r\nSUB3,C3\r\n");
    // The log is returned in r.log and written to parse.log in the current folder, byte for byte
    // the same.
    const std::string log = readFile("parse.log");
    EXPECT_EQ(log, r.log);
    // rfind from position 0 only tests whether the log opens with the two heading lines and the
    // start of the Started line.
    EXPECT_TRUE(log.rfind("Vorn Software Model XT7Q0M52 X12 Parser Log\r\nDazedi Zavora \r\nStarted ", 0) == 0);
    // Counts in the log are padded on the left with blanks, so these lines are matched with their
    // spacing.
    for (const char* line : {" - Overwrite Files Set to Yes.\r\n", " - Header On File Set to Yes.\r\n",
                             " - The source is a file.\r\n", " - Destination Folder exists.\r\n",
                             " - Destination Control : 1\r\n", " - Writing File : out/claims.csv\r\n",
                             " - Parse X12 to CSV.\r\n", " - Field Count =          2\r\n",
                             " - Maximum Service Line Count :          0\r\n", "\r\nParse Ended   "})
        EXPECT_TRUE(contains(log, line)) << line;
}

// Without OW an existing destination file stops the run and keeps its content.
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

// A failed run leaves earlier outputs untouched, and DS removes a source only after a successful
// conversion.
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
    // "hello" is no interchange; even with OW the earlier out/notx12.csv is not replaced.
    r = run("X12,CSV", "notx12.x12", "out", "OW,MAP=m.cfg");
    EXPECT_NE(r.exitStatus(), 0);
    EXPECT_EQ(readFile("out/notx12.csv"), "earlier too");
    // A successful run with DS removes the source.
    r = run("X12,CSV", "claims.x12", "out", "OW,DS,MAP=m.cfg");
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_FALSE(fs::exists("claims.x12"));
}

// FakeUi with no answers gives the question its default of No, so the existing claims.csv stays
// and the run fails; with a scripted Yes the same run replaces it. The title is compared as the
// dialog shows it.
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

// In a folder run the .x12 and .edi files are converted, a leading byte order mark giving the same
// output as none, while readme.txt is only logged as skipped.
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
    // Three sources of three claims each: with MF every source adds its rows to all.csv, 3 × 3 =
    // 9, while without MF each source replaces the file and only three rows remain.
    r = run("X12,CSV", "in", "out", "MAP=m.cfg,OW,MF,OUTFILE=all.csv");
    EXPECT_EQ(parser_test::rows(readFile("all.csv")).size(), 9u);
    r = run("X12,CSV", "in", "out", "MAP=m.cfg,OW,OUTFILE=all.csv");
    EXPECT_EQ(parser_test::rows(readFile("all.csv")).size(), 3u);
}

TEST(RunDriver, XmlOutputIsWellFormedAlsoWhenMerged)
{
    TempDir dir(true);
    std::string file = x12test::claimsFile();
    // The first subscriber id becomes "A&<>", which the XML writer must escape.
    file.replace(file.find("SUB1"), 4, "A&<>");
    dir.write("claims.x12", file);
    dir.write("m.cfg", kMap);
    RunResult r = run("X12,XML", "claims.x12", "out.xml", "MAP=m.cfg");
    ASSERT_EQ(r.exitStatus(), 0);
    EXPECT_TRUE(contains(readFile("out.xml"), "<SUBID>A&amp;&lt;&gt;</SUBID>"));
    // Merging asks first (the file exists and OW is not given); Yes adds inside EXPORTDATA.
    x12test::FakeUi ui;
    // The merge run finds out.xml present without OW and asks first; the scripted Yes lets it add
    // the claims inside the existing EXPORTDATA element.
    ui.yesNoAnswers = {true};
    r = run("X12,XML", "claims.x12", ".", "MAP=m.cfg,MF,OUTFILE=out.xml", &ui);
    ASSERT_EQ(r.exitStatus(), 0);
    const std::string xml = readFile("out.xml");
    // 27 line ends: the declaration and the opening EXPORTDATA line, four lines for each of the
    // six claims, and the closing EXPORTDATA line, so the merge left a single wrapper.
    EXPECT_EQ(std::count(xml.begin(), xml.end(), '\n'), 2 + 6 * 4 + 1);
    // xmllint must be installed; it checks that the merged file is still well-formed.
    EXPECT_EQ(std::system("xmllint --noout out.xml"), 0) << xml;
}

TEST(RunDriver, WriteFailuresAreReported)
{
    TempDir dir(true);
    dir.write("claims.x12", x12test::claimsFile());
    dir.write("m.cfg", kMap);
    // The folders nofolder/deeper are not created for the output, so the write fails and is logged
    // as an error.
    RunResult r = run("X12,CSV", "claims.x12", "nofolder/deeper/out.csv", "MAP=m.cfg");
    EXPECT_NE(r.exitStatus(), 0);
    EXPECT_TRUE(contains(r.log, " <ERROR> Output not written : nofolder/deeper/out.csv"));
}

TEST(RunDriver, RenameWithMapPrefixAndPathLevels)
{
    TempDir dir(true);
    dir.write("claims.x12", x12test::claimsFile());
    // SRC and OUT both read ST element 1 and differ only by 5 and 6 in the tenth position; the
    // expected rows show them holding the source name and the output path before renaming.
    dir.write("837p.cfg", "KEYFIELD=HL,,,22\r\nFIELD=SRC,1,ST,,,1,,,,5\r\nFIELD=OUT,1,ST,,,1,,,,6\r\n"
                          "FIELD=CLAIMID,20,CLM,,,1\r\n");
    fs::create_directory("out");
    // No MAP= option is given; the log shows 837p.cfg taken as the map, and with RPMN the output
    // is named after the map, an underscore and the source's name.
    RunResult r = run("X12,CSV", "claims.x12", "out", "RPMN");
    ASSERT_EQ(r.exitStatus(), 0) << r.log;
    EXPECT_TRUE(contains(r.log, " - Map File Set C to 837p.cfg"));
    EXPECT_TRUE(contains(r.log, " - RPMN : out/837p.cfg_claims.csv"));
    // Only the renamed file exists afterwards.
    EXPECT_FALSE(fs::exists("out/claims.csv"));
    EXPECT_EQ(readFile("out/837p.cfg_claims.csv"),
              "claims.x12,out/claims.csv,C1\r\nclaims.x12,out/claims.csv,C2\r\nclaims.x12,out/claims.csv,C3\r\n");
}

TEST(RunDriver, BlankParametersAndMissingSources)
{
    TempDir dir(true);
    // A blank type and a source of blanks are both taken as empty parameters, and the run fails.
    RunResult r = run("", "   ", "", "");
    EXPECT_TRUE(contains(r.log, " - Parameter 1 and 2 are empty. Start User Interface "));
    EXPECT_TRUE(contains(r.log, " - Parameter 1 empty. "));
    EXPECT_NE(r.exitStatus(), 0);
    // A missing source logs destination control 0; a destination ending in a dot that does not
    // exist is logged as a missing folder, and PARSELOG= makes the log appear as other.log.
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
    // DEBUG puts a debug section between its start and end lines into the parse log; MAPLOG writes
    // qzmap.log, listing the map, its two fields, key position 4 = 22 and SEGMAP = 2, matching the
    // two SEGMENT lines of kMap.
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

// A folder run reads only the files matching the source part of the type; when none converts there
// is no output, the log says so and the exit status is exactly 1.
TEST(RunDriver, FolderRunsReadTheSourcesOfTheirTypeAndFailWhenNothingConverts)
{
    struct Case {
        const char* type;
        const char* file;
        std::string text;
        const char* output;
        int converted;
    } cases[] = {
        {"CSV,X12", "a.csv", "SUB1,C1\r\nSUB2,C2\r\n", "out/a.x12", 1},
        {"XML,X12", "a.xml", kClaimsXml, "out/a.x12", 1},
        {"X12,CSV", "a.x12", x12test::claimsFile(), "out/a.csv", 1},
        {"X12,CSV", "a.txt", "not an interchange", "out/a.csv", 0},
        {"X12,XML", "a.csv", "SUB1,C1\r\n", "out/a.xml", 0},
    };
    for (const Case& c : cases) {
        // Each case gets its own TempDir and out folder.
        TempDir dir(true);
        dir.write(std::string("in/") + c.file, c.text);
        dir.write("m.cfg", kMap);
        fs::create_directory("out");
        RunResult r = run(c.type, "in", "out", "MAP=m.cfg");
        EXPECT_EQ(r.converted, c.converted) << c.type << " " << c.file << "\n" << r.log;
        EXPECT_EQ(fs::exists(c.output), c.converted > 0) << c.type << " " << c.file;
        EXPECT_EQ(r.exitStatus(), c.converted > 0 ? 0 : 1) << c.type << " " << c.file;
        EXPECT_EQ(contains(r.log, " - No file of the source folder was converted."), c.converted == 0)
            << c.type << " " << c.file;
    }
    // A file skipped beside a converted one stays a log line of a run that succeeds.
    TempDir dir(true);
    // readme.txt skipped beside a converted a.x12 still gives status 0 and no "nothing converted"
    // line.
    dir.write("in/a.x12", x12test::claimsFile());
    dir.write("in/readme.txt", "not x12");
    dir.write("m.cfg", kMap);
    fs::create_directory("out");
    RunResult r = run("X12,CSV", "in", "out", "MAP=m.cfg");
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_FALSE(contains(r.log, " - No file of the source folder was converted."));
}

// With MF and OUTFILE=, a second run adds its three records to the existing output without asking,
// so six records end up in the file.
TEST(RunDriver, MergeAppendsToAnExistingOutputWithoutAsking)
{
    struct Case {
        const char* type;
        const char* outfile;
        const char* record; // what one record leaves in the output
    } cases[] = {{"X12,XML", "o.xml", "<CLAIM>"}, {"X12,CSV", "o.csv", "\r\n"}};
    for (const Case& c : cases) {
        TempDir dir(true);
        dir.write("in.x12", x12test::claimsFile());
        dir.write("m.cfg", kMap);
        fs::create_directory("dir");
        // OUTFILE names a file in the current folder, not inside dir, as the reads of c.outfile
        // show.
        const std::string options = std::string("MAP=m.cfg,MF,OUTFILE=") + c.outfile;
        x12test::FakeUi ui; // no answers: every question gets its default, as in a batch run
        ASSERT_EQ(run(c.type, "in.x12", "dir", options, &ui).exitStatus(), 0) << c.type;
        RunResult second = run(c.type, "in.x12", "dir", options, &ui);
        EXPECT_EQ(second.exitStatus(), 0) << c.type << "\n" << second.log;
        // The message after << is only evaluated when the check fails, that is when a question was
        // asked, so front() is never called on an empty list.
        EXPECT_TRUE(ui.questions().empty()) << c.type << ": " << ui.questions().front();
        // For XML a record is counted by its <CLAIM> tag, for CSV by its line end, since no header
        // is written; 3 + 3 = 6.
        EXPECT_EQ(countOf(readFile(c.outfile), c.record), 6u) << c.type << "\n" << readFile(c.outfile);
    }
    // Without MF an existing output is still protected by the question.
    TempDir dir(true);
    // Without MF the existing o.csv brings up the overwrite question; its default No fails the run
    // and keeps "earlier".
    dir.write("in.x12", x12test::claimsFile());
    dir.write("m.cfg", kMap);
    dir.write("o.csv", "earlier");
    x12test::FakeUi ui;
    EXPECT_NE(run("X12,CSV", "in.x12", ".", "MAP=m.cfg,OUTFILE=o.csv", &ui).exitStatus(), 0);
    EXPECT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(readFile("o.csv"), "earlier");
}

TEST(RunDriver, ErasedIsLoggedOnlyForWhatOverwriteReallyReplaces)
{
    // existing lists files written as "old" before the run, erased the expected Erased lines in
    // order, gone the files that must be absent afterwards, and answers the scripted yes/no
    // replies; an Erased line must appear only where OW replaces a file that existed before.
    struct Case {
        const char* what;
        const char* type;
        const char* source;
        const char* destination;
        const char* options;
        std::vector<std::string> existing;
        std::vector<std::string> erased; // the " -  Erased : " lines, in order
        std::vector<std::string> gone;
        std::vector<bool> answers;
    } cases[] = {
        {"X12 output in a folder", "X12,CSV", "in/a.x12", "out", "MAP=m.cfg,OW", {"out/a.csv"}, {"out/a.csv"}, {}, {}},
        {"generated output", "CSV,X12", "in/a.csv", "out", "MAP=m.cfg,OW", {"out/a.x12"}, {"out/a.x12"}, {}, {}},
        {"generated into a named file", "XML,X12", "in/a.xml", "out/b.x12", "MAP=m.cfg,OW", {"out/b.x12"},
         {"out/b.x12"}, {}, {}},
        {"new outputs of a folder run", "X12,CSV", "in", "out", "MAP=m.cfg,OW", {}, {}, {}, {}},
        {"outfile of a folder run", "X12,CSV", "in", "out", "MAP=m.cfg,OW,OUTFILE=all.csv", {"all.csv"},
         {"all.csv"}, {}, {}},
        {"replaced after a Yes", "X12,CSV", "in/a.x12", "out", "MAP=m.cfg", {"out/a.csv"}, {}, {}, {true}},
        {"named destination of another extension", "X12,CSV", "in/a.x12", "out/x.txt", "MAP=m.cfg,OW,CE",
         {"out/x.txt"}, {"out/x.txt"}, {"out/x.txt"}, {}},
    };
    for (const Case& c : cases) {
        TempDir dir(true);
        dir.write("in/a.x12", x12test::claimsFile());
        // a.edi converts to out/a.csv as well, so the folder run writes that file twice; the empty
        // erased list of "new outputs of a folder run" shows that replacing an output of the same
        // run logs nothing.
        dir.write("in/a.edi", x12test::claimsFile()); // the same output name as a.x12
        dir.write("in/a.csv", "SUB1,C1\r\n");
        dir.write("in/a.xml", kClaimsXml);
        dir.write("m.cfg", kMap);
        fs::create_directory("out");
        for (const std::string& e : c.existing)
            dir.write(e, "old");
        x12test::FakeUi ui;
        ui.yesNoAnswers.assign(c.answers.begin(), c.answers.end());
        RunResult r = run(c.type, c.source, c.destination, c.options, &ui);
        // Each case must convert at least one file, so an empty erased list cannot come from a run
        // that did nothing.
        EXPECT_GE(r.converted, 1) << c.what << "\n" << r.log;
        std::vector<std::string> erased;
        // Each match is cut from after the 13-character prefix up to the next CR LF: " -  Erased :
        // out/a.csv\r\n" gives "out/a.csv".
        for (std::size_t at = r.log.find(" -  Erased : "); at != std::string::npos;
             at = r.log.find(" -  Erased : ", at + 1))
            erased.push_back(r.log.substr(at + 13, r.log.find("\r\n", at) - at - 13));
        EXPECT_EQ(erased, c.erased) << c.what << "\n" << r.log;
        for (const std::string& g : c.gone)
            EXPECT_FALSE(fs::exists(g)) << c.what << ": " << g;
        // A file that was present and is not expected gone must have been rewritten, including
        // after a Yes answer where no Erased line is expected.
        for (const std::string& e : c.existing) {
            if (std::find(c.gone.begin(), c.gone.end(), e) == c.gone.end()) {
                EXPECT_NE(readFile(e), "old") << c.what << ": " << e;
            }
        }
    }
}

// Generating X12 from CSV or XML with DEBUG writes debug.log listing each record as "Record N"
// followed by indented NAME = value lines; the same lines also reach the parse log, as the CLAIMID
// of the second record shows.
TEST(RunDriver, DebugTraceOfGenerationHoldsTheRecordsBuilt)
{
    struct Case {
        const char* type;
        const char* file;
        std::string text;
    } cases[] = {{"CSV,X12", "a.csv", "SUB1,C1\r\nSUB2,C2\r\n"}, {"XML,X12", "a.xml", kClaimsXml}};
    for (const Case& c : cases) {
        TempDir dir(true);
        dir.write(c.file, c.text);
        dir.write("m.cfg", kMap);
        RunResult r = run(c.type, c.file, "out.x12", "MAP=m.cfg,DEBUG");
        ASSERT_EQ(r.exitStatus(), 0) << c.type << "\n" << r.log;
        const std::string trace = readFile("debug.log");
        for (const char* line : {"Start Debug Log", "Record 1\r\n", "   SUBID = SUB1\r\n", "   CLAIMID = C1\r\n",
                                 "Record 2\r\n", "SUB2\r\n", "End Debug Log"})
            EXPECT_TRUE(contains(trace, line)) << c.type << ": " << line << "\n" << trace;
        EXPECT_TRUE(contains(r.log, "   CLAIMID = C2\r\n")) << c.type;
    }
}
