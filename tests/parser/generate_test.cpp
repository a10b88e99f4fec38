// Whole generation runs: a round trip through the parser on a real interchange, and
// sources that are broken in the ways people's files are.
#include "parser/driver.h"
#include "parser/generate.h"
#include "base/text.h"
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


// Segments of an interchange cut at "~", line breaks dropped.
std::vector<std::string> segmentsOf(const std::string& x12)
{
    // Segments are pushed only when a "~" is met, so text after the last terminator is dropped and
    // CR or LF between segments never reaches a segment: "A*1~\r\nB*2~\r\n" gives {"A*1", "B*2"}.
    std::vector<std::string> out;
    std::string cur;
    for (char c : x12) {
        if (c == '~') {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r' && c != '\n') {
            cur.push_back(c);
        }
    }
    return out;
}

// Element 0 is the segment ID, so elementOf("SE*4*0001", 1) is "4". An index past the last element
// gives an empty string instead of failing, so the checks below can compare an absent element as
// "".
std::string elementOf(const std::string& segment, std::size_t n)
{
    std::vector<std::string> e = base::splitAt(segment, '*');
    return n < e.size() ? e[n] : std::string();
}

// True when any log line holds part as a substring; an empty log gives false.
bool contains(const std::vector<std::string>& log, const std::string& part)
{
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Runs the parser as a whole run with a silent UI and a fixed clock, so the dates and times
// written into the interchange stay the same from run to run.
RunResult run(const std::string& type, const std::string& source, const std::string& dest, const std::string& options)
{
    RunParameters p;
    p.type = type;
    p.source = source;
    p.destination = dest;
    p.options = options;
    p.runMode = 0;
    RunServices s;
    // The UI is a local whose address is stored in s, so s may only be used until this function
    // returns; runParser finishes before then.
    platform::SilentUi ui;
    s.ui = &ui;
    s.generator = generateX12;
    s.clock = [] { return std::time_t(1700000000); };
    return runParser(p, s);
}

// The segments the round-trip map covers: BHT, the HL tree, the billing provider and
// subscriber names, SBR, CLM, HI and the service lines (LX, SV1, DTP*472).
bool covered(const std::string& s)
{
    // The ID decides most cases, but NM1 and DTP also need their first element. So "NM1*85*2*..."
    // and "DTP*472*D8*..." count, while "NM1*41*..." or "DTP*431*..." do not.
    const std::string id = elementOf(s, 0);
    if (id == "BHT" || id == "HL" || id == "SBR" || id == "CLM" || id == "HI" || id == "LX" || id == "SV1")
        return true;
    if (id == "NM1")
        return elementOf(s, 1) == "85" || elementOf(s, 1) == "IL";
    return id == "DTP" && elementOf(s, 1) == "472";
}

} // namespace

TEST(GenerationRun, RoundTripThroughCsvKeepsTheCoveredSegmentsAndCountsRight)
{
    TempDir dir(true);
    const std::string name = "837p-moov-5010-x222a1-subelem-lt";
    fs::copy_file(testing_support::fixturePath(name + ".x12"), name + ".x12");
    fs::copy_file(std::string(X12_TEST_DATA) + "/maps/837p_roundtrip.cfg", "rt.cfg");
    fs::create_directory("csv");
    fs::create_directory("back");

    // The parse log is printed only when the X12 to CSV run fails.
    ASSERT_EQ(run("X12,CSV", name + ".x12", "csv", "MAP=rt.cfg").exitStatus(), 0) << readFile("parse.log");
    const std::string csv = readFile("csv/" + name + ".csv");
    // The eight carriage returns in the CSV must match the eight records the reverse run reports
    // reading at the next check.
    ASSERT_EQ(std::count(csv.begin(), csv.end(), '\r'), 8) << csv;
    // The same map drives the way back, so only what it maps can come back.
    RunResult back = run("CSV,X12", "csv/" + name + ".csv", "back", "MAP=rt.cfg");
    ASSERT_EQ(back.exitStatus(), 0) << back.log;
    EXPECT_NE(back.log.find(" - Records Read : 8\r\n"), std::string::npos) << back.log;

    const std::vector<std::string> out = segmentsOf(readFile("back/" + name + ".x12"));
    std::vector<std::string> expected;
    // The expected segments are the source's own, kept in their order and filtered to those the
    // map covers.
    for (std::string s : segmentsOf(readFile(name + ".x12"))) {
        std::replace(s.begin(), s.end(), '<', ':'); // the source's component separator
        if (covered(s))
            expected.push_back(s);
    }
    // Six is the least an interchange can have: ISA, GS, ST, SE, GE and IEA.
    ASSERT_GE(out.size(), 6u);
    // rfind with position 0 tests only for the prefix, so "ST*" cannot match inside another
    // segment.
    const auto st = std::find_if(out.begin(), out.end(), [](auto& s) { return s.rfind("ST*", 0) == 0; });
    const auto se = std::find_if(out.begin(), out.end(), [](auto& s) { return s.rfind("SE*", 0) == 0; });
    ASSERT_TRUE(st != out.end() && se != out.end());
    // Everything between ST and SE must be exactly the covered source segments, in the same order;
    // the envelope segments are checked separately.
    EXPECT_EQ(std::vector<std::string>(st + 1, se), expected);

    // Counts checked against the output's own segments.
    const long inSet = static_cast<long>(se - st) + 1;
    // SE01 counts ST through SE inclusive. With ST at index 2 and SE at index 20, the count is 20
    // - 2 + 1 = 19.
    EXPECT_EQ(elementOf(*se, 1), std::to_string(inSet));
    const long sets = std::count_if(out.begin(), out.end(), [](auto& s) { return s.rfind("ST*", 0) == 0; });
    const long groups = std::count_if(out.begin(), out.end(), [](auto& s) { return s.rfind("GS*", 0) == 0; });
    // GE is second to last, and its first element must equal the number of ST segments in the
    // output.
    EXPECT_EQ(elementOf(out[out.size() - 2], 0), "GE");
    EXPECT_EQ(elementOf(out[out.size() - 2], 1), std::to_string(sets));
    // IEA is last, and its first element must equal the number of GS groups.
    EXPECT_EQ(elementOf(out.back(), 0), "IEA");
    EXPECT_EQ(elementOf(out.back(), 1), std::to_string(groups));
    EXPECT_EQ(elementOf(out.back(), 2), "000002120");
    // The first 54 characters run through the qualifier after ISA06. They are "ISA*", then ISA01
    // to ISA06 at their fixed widths of 2, 10, 2, 10, 2 and 15, each with its separator, then
    // "ZZ*".
    EXPECT_EQ(out[0].substr(0, 54), "ISA*00*          *00*          *ZZ*133052274      *ZZ*");
    // out[2] is ST, which comes after ISA and GS; its second element is the set control number.
    EXPECT_EQ(elementOf(out[2], 2), "000000533");
}

TEST(GenerationRun, XmlRoundTripKeepsEscapedCharacters)
{
    TempDir dir(true);
    // The NM1 names carry an apostrophe, an ampersand, angle brackets and double quotes, all of
    // which the XML file must hold escaped and give back unchanged.
    dir.write("in.x12", "ISA*00*          *00*          *ZZ*S              *ZZ*R              *240101*1200*^*00501*"
                        "000000001*0*T*:~GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*837*0001~"
                        "HL*1**22*0~NM1*IL*1*O'NEIL & <SONS>*\"JO\"~SE*4*0001~GE*1*1~IEA*1*000000001~");
    dir.write("m.cfg", "X12TRANSACTIONTYPE=837\r\nKEYFIELD=HL,,,22\r\nFIELD=LAST,,NM1,IL,2,3\r\n"
                       "FIELD=FIRST,,NM1,IL,2,4\r\nSEGMENT=2,NM1,IL,1,$LAST,$FIRST\r\n");
    fs::create_directory("xml");
    fs::create_directory("back");
    ASSERT_EQ(run("X12,XML", "in.x12", "xml", "MAP=m.cfg").exitStatus(), 0);
    ASSERT_EQ(run("XML,X12", "xml/in.xml", "back", "MAP=m.cfg").exitStatus(), 0) << readFile("parse.log");
    const std::vector<std::string> out = segmentsOf(readFile("back/in.x12"));
    // The seven segments are ISA, GS, ST, the single NM1 the map's SEGMENT line writes, SE, GE and
    // IEA. The source's HL is not rewritten because the map has no SEGMENT line for it.
    ASSERT_EQ(out.size(), 7u) << readFile("back/in.x12");
    EXPECT_EQ(out[3], "NM1*IL*1*O'NEIL & <SONS>*\"JO\"");
}

TEST(GenerationRun, XmlRoundTripWithFieldNamesThatAreNoXmlNames)
{
    TempDir dir(true);
    dir.write("in.x12", "ISA*00*          *00*          *ZZ*S              *ZZ*R              *240101*1200*^*00501*"
                        "000000001*0*T*:~GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*837*0001~"
                        "HL*1**22*0~NM1*IL*1*DOE*JOHN~SE*4*0001~GE*1*1~IEA*1*000000001~");
    // None of these field names can be an XML element name as it stands: "LAST NAME" has a space,
    // "1ST" starts with a digit and "XMLTAG" starts with XML. The logged translations turn the
    // space into "_" and put "_" in front of the other two.
    dir.write("m.cfg", "X12TRANSACTIONTYPE=837\r\nKEYFIELD=HL,,,22\r\nFIELD=LAST NAME,,NM1,IL,2,3\r\n"
                       "FIELD=1ST,,NM1,IL,2,4\r\nFIELD=XMLTAG,,NM1,IL,2,2\r\n"
                       "SEGMENT=2,NM1,IL,$XMLTAG,$LAST NAME,$1ST\r\n");
    fs::create_directory("xml");
    fs::create_directory("back");
    // With MAPLOG the run also leaves qzmap.log, which is read below.
    RunResult r = run("X12,XML", "in.x12", "xml", "MAP=m.cfg,MAPLOG");
    ASSERT_EQ(r.exitStatus(), 0) << r.log;
    // xmllint checks that the written file is well-formed XML; std::system gives 0 when it
    // succeeds.
    EXPECT_EQ(std::system("xmllint --noout xml/in.xml"), 0) << readFile("xml/in.xml");
    EXPECT_NE(readFile("qzmap.log").find("   Field Name = LAST NAME\r\n   XML Element Name = LAST_NAME\r\n"),
              std::string::npos);
    for (const char* line : {" - Field LAST NAME has the XML element name LAST_NAME\r\n",
                             " - Field 1ST has the XML element name _1ST\r\n",
                             " - Field XMLTAG has the XML element name _XMLTAG\r\n"})
        EXPECT_NE(r.log.find(line), std::string::npos) << line << r.log;
    // The reverse run must apply the same name translation to find each field's element again.
    r = run("XML,X12", "xml/in.xml", "back", "MAP=m.cfg");
    ASSERT_EQ(r.exitStatus(), 0) << r.log;
    EXPECT_NE(r.log.find(" - Field LAST NAME has the XML element name LAST_NAME\r\n"), std::string::npos);
    const std::vector<std::string> out = segmentsOf(readFile("back/in.x12"));
    ASSERT_EQ(out.size(), 7u) << readFile("back/in.x12");
    // XMLTAG carries NM1's second element, "1", back into its place.
    EXPECT_EQ(out[3], "NM1*IL*1*DOE*JOHN");
}

namespace {

struct Source {
    std::string name, type, text;
};

// Each call writes the source and m.cfg into dir and targets dir/out.x12, so a test can seed
// out.x12 beforehand. The fixed time keeps generated dates stable. o lives until generateX12At
// returns, which covers the time r.options points to it.
GenerationOutcome generate(const TempDir& dir, const Source& s, const std::string& mapText, Options o = {})
{
    GenerationRequest r;
    r.type = s.type;
    r.source = dir.write(s.name, s.text);
    r.output = dir / "out.x12";
    r.mapPath = dir.write("m.cfg", mapText);
    r.options = &o;
    return generateX12At(r, 1700000000);
}

// Each record's first value becomes REF*EA and its second NTE*ADD. One record therefore gives
// eight segments (ISA, GS, ST, REF, NTE, SE, GE, IEA), with SE counting four.
const char* kMap = "X12TRANSACTIONTYPE=837\r\nVERSION=5010\r\nFIELD=ID\r\nFIELD=NOTE\r\n"
                   "SEGMENT=2,REF,EA,$ID\r\nSEGMENT=2,NTE,ADD,$NOTE\r\n";

} // namespace

TEST(GenerationRun, BrokenSourcesWriteNothingAndSayWhy)
{
    struct C {
        Source source;
        const char* log;
    } cases[] = {
        {{"junk.xml", "XML,X12", "ISA*00*~ this is not xml, 1 < 2\r\n"}, " <ERROR> No CLAIM element in "},
        {{"open.xml", "XML,X12", "<?xml version=\"1.0\"?>\r\n<EXPORTDATA>\r\n<CLAIM>\r\n<ID>1</ID>\r\n</CLAIM>\r\n"
                                 "<CLAIM>\r\n<ID>2</ID>\r\n"},
         " <ERROR> CLAIM element 2 is not closed in "},
    };
    for (const C& c : cases) {
        TempDir dir;
        // Seeding out.x12 shows that a failed generation leaves an existing output untouched
        // instead of truncating it.
        dir.write("out.x12", "EARLIER OUTPUT");
        GenerationOutcome g = generate(dir, c.source, kMap);
        EXPECT_FALSE(g.written) << c.source.name;
        // g.log.back() is read only when the log is not empty, since back() on an empty vector is
        // undefined.
        EXPECT_TRUE(contains(g.log, c.log)) << c.source.name << ": " << (g.log.empty() ? "" : g.log.back());
        EXPECT_TRUE(contains(g.log, "No X12 file was written.")) << c.source.name;
        EXPECT_EQ(readFile(dir / "out.x12"), "EARLIER OUTPUT") << c.source.name;
        // No ".part~" file may be left beside the output either.
        EXPECT_FALSE(fs::exists(dir / "out.x12.part~"));
    }
    // Here the source does not exist at all. No out.x12 was seeded, and none may appear.
    TempDir dir;
    GenerationRequest r;
    r.type = "CSV,X12";
    r.source = dir / "missing.csv";
    r.output = dir / "out.x12";
    r.mapPath = dir.write("m.cfg", kMap);
    GenerationOutcome g = generateX12(r);
    EXPECT_FALSE(g.written);
    EXPECT_TRUE(contains(g.log, " <ERROR> Source file cannot be read : "));
    EXPECT_FALSE(fs::exists(dir / "out.x12"));
}

TEST(GenerationRun, CsvWithoutCarriageReturnsIsReadAtLineFeeds)
{
    TempDir dir;
    // Lines end in LF only and the last has no line end at all; both records must still be read.
    GenerationOutcome g = generate(dir, {"lf.csv", "CSV,X12", "1,first\n2,second"}, kMap);
    ASSERT_TRUE(g.written) << g.error;
    EXPECT_TRUE(contains(g.log, " - CSV file has no carriage returns; its lines end at line feeds."));
    EXPECT_TRUE(contains(g.log, " - The last CSV line has no line end; it was read as a record."));
    const std::vector<std::string> out = segmentsOf(readFile(dir / "out.x12"));
    // The ten segments are ISA, GS, ST, two REF/NTE pairs, SE, GE and IEA. out[5] is the second
    // record's REF, and SE*6 counts ST, the four record segments and SE.
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[5], "REF*EA*2");
    EXPECT_EQ(out[7], "SE*6");
}

// A CSV written with HO has the column names in its first line; read back with HO they are
// no record (the first claim used to be built from them).
TEST(GenerationRun, HeaderOptionPassesOverTheHeaderRow)
{
    for (bool header : {false, true}) {
        TempDir dir;
        Options o;
        o.header = header;
        // The first line holds the column names; without HO it is just another record.
        GenerationOutcome g = generate(dir, {"h.csv", "CSV,X12", "ID,NOTE\r\n1,first\r\n2,second\r\n"}, kMap, o);
        ASSERT_TRUE(g.written) << g.error;
        const std::vector<std::string> out = segmentsOf(readFile(dir / "out.x12"));
        std::vector<std::string> refs;
        for (const std::string& seg : out)
            if (seg.rfind("REF*", 0) == 0)
                refs.push_back(seg);
        // With the header option off, the "ID" cell becomes a REF of its own ahead of the two real
        // ones.
        EXPECT_EQ(refs, header ? (std::vector<std::string>{"REF*EA*1", "REF*EA*2"})
                               : (std::vector<std::string>{"REF*EA*ID", "REF*EA*1", "REF*EA*2"}));
        EXPECT_EQ(contains(g.log, " - First CSV line read as the header row, not as a record."), header);
        EXPECT_TRUE(contains(g.log, header ? " - Records Read : 2" : " - Records Read : 3"));
    }
}

TEST(GenerationRun, TenMegabyteValueArrivesWhole)
{
    // 10 * 1024 * 1024 = 10485760 characters, which is the length the log must report as the
    // longest element.
    const std::string big(10 * 1024 * 1024, 'X');
    // One CSV source and one XML source carry the same value in NOTE.
    for (const Source& s : {Source{"big.csv", "CSV,X12", "1," + big + "\r\n"},
                            Source{"big.xml", "XML,X12", "<EXPORTDATA><CLAIM><ID>1</ID><NOTE>" + big +
                                                             "</NOTE></CLAIM></EXPORTDATA>"}}) {
        TempDir dir;
        GenerationOutcome g = generate(dir, s, kMap);
        ASSERT_TRUE(g.written) << s.name << " " << g.error;
        EXPECT_TRUE(contains(g.log, " - Elements longer than 264 characters :          1 (longest 10485760)"))
            << s.name;
        const std::vector<std::string> out = segmentsOf(readFile(dir / "out.x12"));
        // One record gives eight segments; out[4] is its NTE, which must hold the value uncut.
        ASSERT_EQ(out.size(), 8u);
        EXPECT_EQ(out[4], "NTE*ADD*" + big);
    }
}

TEST(GenerationRun, CrOptionPutsEachSegmentOnItsOwnLine)
{
    TempDir dir;
    Options o;
    o.crlf = true;
    GenerationOutcome g = generate(dir, {"a.csv", "CSV,X12", "1,x\r\n"}, kMap, o);
    ASSERT_TRUE(g.written);
    const std::string text = readFile(dir / "out.x12");
    // One record gives eight segments, so eight line feeds means one after every terminator, and
    // the file ends in "~\r\n" instead of a bare "~".
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
    EXPECT_EQ(text.substr(text.size() - 3), "~\r\n");
}

TEST(GenerationRun, XmlLineExpansionWithoutLineLevelElements)
{
    TempDir dir;
    Options o;
    o.multiLine = true;
    // $PROC in the SV1 line names no single field. With ML, each claim's PROC1, PROC2 and so on
    // become one SV1 each, as the expected segments show, although the XML has no line-level
    // elements.
    GenerationOutcome g = generate(dir,
                                   {"ml.xml", "XML,X12",
                                    "<EXPORTDATA><CLAIM><ID>1</ID><PROC1>A</PROC1><PROC2>B</PROC2></CLAIM>"
                                    "<CLAIM><ID>2</ID><PROC1>C</PROC1></CLAIM></EXPORTDATA>"},
                                   "FIELD=ID\r\nFIELD=PROC1,,SV1,,,1,,,,,1\r\nSEGMENT=2,CLM,$ID\r\n"
                                   "SEGMENT=3,SV1,$PROC\r\n",
                                   o);
    ASSERT_TRUE(g.written) << g.error;
    const std::vector<std::string> out = segmentsOf(readFile(dir / "out.x12"));
    // The eleven segments are ISA, GS, ST, CLM*1, SV1*A, SV1*B, CLM*2, SV1*C, SE, GE and IEA.
    ASSERT_EQ(out.size(), 11u);
    EXPECT_EQ(std::vector<std::string>(out.begin() + 3, out.begin() + 8),
              (std::vector<std::string>{"CLM*1", "SV1*A", "SV1*B", "CLM*2", "SV1*C"}));
}

TEST(GenerationRun, ProgressGoesUpToOneHundredInWholePercents)
{
    TempDir dir;
    std::string csv;
    // 2000 records give the progress callback many chances to be called.
    for (int i = 0; i < 2000; ++i)
        csv += std::to_string(i) + ",note\r\n";
    GenerationRequest r;
    r.type = "CSV,X12";
    r.source = dir.write("a.csv", csv);
    r.output = dir / "out.x12";
    r.mapPath = dir.write("m.cfg", kMap);
    std::vector<int> seen;
    r.progress = [&](int p) { seen.push_back(p); };
    ASSERT_TRUE(generateX12(r).written);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // A sequence that is sorted and has no two equal neighbours is strictly rising, so each whole
    // percent is reported at most once.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(GenerationRun, SourcesWithoutRecordsGiveAnInterchangeWithoutRecords)
{
    const Source cases[] = {
        {"empty.csv", "CSV,X12", ""},
        {"blank.csv", "CSV,X12", "\r\n  \r\n"},
        // What X12,XML writes for an 837 without claims.
        {"none.xml", "XML,X12",
         "<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>\r\n<EXPORTDATA>\r\n</EXPORTDATA>\r\n"},
    };
    for (const Source& c : cases) {
        TempDir dir(true);
        dir.write(c.name, c.text);
        // The map fixes ISA13, GS6 and ST2 so that the control numbers in the expected envelope
        // are known.
        dir.write("m.cfg", std::string(kMap) + "ISA13=000000007\r\nGS6=7\r\nST2=0001\r\n");
        RunResult r = run(c.type, c.name, "out.x12", "MAP=m.cfg");
        EXPECT_EQ(r.exitStatus(), 0) << c.name << "\n" << r.log;
        // A source with no records still counts as one converted file.
        EXPECT_EQ(r.converted, 1) << c.name;
        EXPECT_NE(r.log.find(" - Records Read : 0\r\n"), std::string::npos) << c.name;
        const std::vector<std::string> out = segmentsOf(readFile("out.x12"));
        // The six segments are the bare envelope, with SE*2 counting only ST and SE.
        ASSERT_EQ(out.size(), 6u) << c.name << ": " << readFile("out.x12");
        EXPECT_EQ(out[0].substr(0, 4), "ISA*") << c.name;
        EXPECT_EQ(out[1].substr(0, 3), "GS*") << c.name;
        EXPECT_EQ(std::vector<std::string>(out.begin() + 2, out.end()),
                  (std::vector<std::string>{"ST*837*0001", "SE*2*0001", "GE*1*7", "IEA*1*000000007"}))
            << c.name;
    }
}

TEST(GenerationRun, RepetitionSeparatorOfFiveOhTenInterchanges)
{
    // Each case pairs map lines with the expected ISA11 and with how the value A^B|C is written.
    // Under 5010, the repetition separator ("^" by default, or the map's ISA11) becomes a space
    // where it appears in data. With 4010 or no VERSION, ISA11 is "U", a mapped ISA11 has no
    // effect and the value stays as it is.
    struct Case {
        const char* mapLines;
        const char* isa11;
        const char* ref; // the value A^B|C as written
    } cases[] = {
        {"VERSION=5010\r\n", "^", "REF*EA*A B|C"},
        {"VERSION=005010X222A1\r\n", "^", "REF*EA*A B|C"},
        {"VERSION=5010\r\nISA11=|\r\n", "|", "REF*EA*A^B C"},
        {"VERSION=4010\r\n", "U", "REF*EA*A^B|C"},
        {"VERSION=4010\r\nISA11=|\r\n", "U", "REF*EA*A^B|C"},
        {"", "U", "REF*EA*A^B|C"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string map = std::string("X12TRANSACTIONTYPE=837\r\n") + c.mapLines +
                                "FIELD=ID\r\nFIELD=NOTE\r\nSEGMENT=2,REF,EA,$ID\r\nSEGMENT=2,NTE,ADD,$NOTE\r\n";
        GenerationOutcome g = generate(dir, {"a.csv", "CSV,X12", "A^B|C,UNITS\r\n"}, map);
        ASSERT_TRUE(g.written) << c.mapLines;
        const std::vector<std::string> out = segmentsOf(readFile(dir / "out.x12"));
        ASSERT_EQ(out.size(), 8u);
        // Counting the ID as element 0, element 11 of ISA is ISA11.
        EXPECT_EQ(elementOf(out[0], 11), c.isa11) << c.mapLines;
        EXPECT_EQ(out[3], c.ref) << c.mapLines;
        EXPECT_EQ(out[4], "NTE*ADD*UNITS") << c.mapLines;
    }
}
