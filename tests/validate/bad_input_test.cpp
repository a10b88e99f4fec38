// Input that is broken in every way a file can be: clear findings, never a crash.
#include "validate/acknowledgement.h"
#include "validate/checker.h"
#include "validate/guide.h"

#include "validate_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace validate;

// Declared at file scope before the anonymous namespace so that smallFile can call it; the
// definition follows the namespace.
std::string x12test_isa();

namespace {

// Scans the report's findings in order and returns true on the first whose brief equals the wanted
// text; a report with no findings always gives false.
bool hasFinding(const Report& r, const std::string& brief)
{
    for (const Finding& f : r.findings)
        if (vtest::brief(f) == brief)
            return true;
    return false;
}

// A small guide: a set "X01" of a header segment and a loop L1 started by AA, holding BB.
const char* kSmallGuide = "T\tX01\tsmall\n"
                          "L\t0\tST_LOOP\tR\t0\tSet\n"
                          "S\t1\tST\tR\t1\t010\t\tHeader\n"
                          "E\t01\t143\tR\tID\t3\t3\t1\tX01\tCode\n"
                          "E\t02\t329\tR\tAN\t4\t9\t1\t\tControl\n"
                          "L\t1\tL1\tS\t0\tLoop one\n"
                          "S\t2\tAA\tR\t1\t020\t\tStart\n"
                          "E\t01\t1\tR\tAN\t1\t5\t1\t\tValue\n"
                          "S\t2\tBB\tS\t1\t030\t\tInside\n"
                          "S\t1\tSE\tR\t1\t040\t\tTrailer\n"
                          "E\t01\t96\tR\tN0\t1\t10\t1\t\tCount\n"
                          "E\t02\t329\tR\tAN\t4\t9\t1\t\tControl\n";

// Wraps body in a full envelope: the shared ISA, a GS ending in SMALL, an ST with control number
// 0001, then an SE carrying count and the same 0001, and a GE and IEA that each count one. The
// caller must compute count as the body's segments plus ST and SE, e.g. "AA*1~BB~BB~AA*123456~CC~"
// holds 5 segments, giving 7.
std::string smallFile(const std::string& body, int count)
{
    return x12test_isa() + "GS*XX*S*R*20240101*1200*1*X*SMALL~ST*X01*0001~" + body + "SE*" + std::to_string(count) +
           "*0001~GE*1*1~IEA*1*000000001~";
}

} // namespace

// A fixed interchange header with padded sender and receiver fields and control number 000000001,
// the same number smallFile puts in its IEA.
std::string x12test_isa()
{
    return "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*^*00501*000000001*0*P*:~";
}

// Each case damages the clean claim file in one way. The check must yield the named brief among
// its findings and a nonzero exit status, and the broken report is also passed through both
// acknowledgement writers, whose output is ignored.
TEST(CheckerBadInput, BrokenFilesGiveClearFindings)
{
    const std::string clean = vtest::cleanClaims();
    // name labels the case in failure messages, text is the whole input, and finding is the brief
    // expected among the report's findings.
    struct Case {
        const char* name;
        std::string text;
        std::string finding;
    };
    // The truncated case keeps 8 bytes past the start of "SV1*", so the file ends inside that
    // segment. "Only an ISA" keeps the first 60 bytes. The last case puts everything before the
    // first GE ahead of a whole second copy, so the first interchange is never closed.
    const std::vector<Case> cases = {
        {"truncated in a segment", clean.substr(0, clean.find("SV1*") + 8), "TA105=023 SV1@0"},
        {"unknown segment IDs", vtest::recounted(vtest::replaced(clean, "HI*ABK:R69~", "H!*1~QQ*2~")),
         "IK304=1 H!@20 2300"},
        {"set without SE", vtest::replaced(clean, "SE*24*800000372~", ""), "IK502=2 SE@23"},
        {"ISA shorter than 106 bytes", vtest::replaced(clean, "*ZZ*UHIN           *", "*ZZ*UHIN*"), "TA105=022 ISA@0"},
        {"GS08 naming no guide", vtest::replaced(clean, "X*005010X222A1~", "X*005010X999Z9~"), "note= GS@0"},
        {"nothing but garbage", "hello world", "TA105= @0"},
        {"an empty file", "", "TA105= @0"},
        {"only an ISA", clean.substr(0, 60), "TA105=023 ISA@0"},
        {"a second ISA before IEA", clean.substr(0, clean.find("GE*")) + clean, "TA105=023 IEA@0"},
    };
    for (const Case& c : cases) {
        // Tags every failure inside this iteration with the case name.
        SCOPED_TRACE(c.name);
        const Report r = checkBytes(c.text);
        // On failure, prints every brief the report did hold, notes included.
        EXPECT_TRUE(hasFinding(r, c.finding)) << testing::PrintToString(vtest::briefs(r, true));
        EXPECT_NE(exitStatus(r), 0);
        // Return values are dropped; the call only has to complete on a report built from broken
        // input.
        acknowledgementText(r);
        interchangeAcknowledgementText(r);
    }
}

// A single element of 50 << 20 = 52428800 bytes must give exactly one too-long finding. The
// finding keeps only a shortened copy of the value, and the 999 built from it stays small.
TEST(CheckerBadInput, AFiftyMegabyteElementIsTooLongAndCopiedShort)
{
    const std::string clean = vtest::cleanClaims();
    const std::string huge(50u << 20, 'A');
    const Report r = checkBytes(vtest::replaced(clean, "NM1*IL*1*MARQUARDT", "NM1*IL*1*" + huge));
    ASSERT_EQ(vtest::briefs(r), (std::vector<std::string>{"IK403=5 NM103@14 2010BA"}));
    // Of the 52428800 characters, only 99 are kept in the finding's value, while the text still
    // reports the full length.
    EXPECT_EQ(r.findings[0].value.size(), 99u);
    EXPECT_EQ(r.findings[0].text, "Data element Subscriber Last Name (NM103) is too long: 52428800 characters, at most 60");
    const std::string ack = acknowledgementText(r, {"20240102", "0930", 1, 1});
    // Stays under 2000 bytes, so the huge value is not echoed in full into the IK4.
    EXPECT_LT(ack.size(), 2000u);
}

TEST(CheckerBadInput, BOMAndCarriageReturnsAndSeveralInterchanges)
{
    std::string clean = vtest::cleanClaims();
    std::string crlf;
    // Inserts a carriage return before each line feed, turning LF line ends into CRLF; text
    // without line feeds passes through unchanged.
    for (const char c : clean) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // The second copy gets control number 800000373 in both its ISA and its IEA, so the two
    // interchanges differ and each still matches its own trailer.
    const std::string second = vtest::replaced(vtest::replaced(crlf, "800000372*0*T", "800000373*0*T"), "IEA*1*800000372",
                                               "IEA*1*800000373");
    // A UTF-8 byte order mark, then two CRLF interchanges back to back: no finding or note is
    // allowed, and both interchanges must be counted and accepted.
    const Report r = checkBytes("\xEF\xBB\xBF" + crlf + second);
    EXPECT_TRUE(vtest::briefs(r, true).empty()) << testing::PrintToString(vtest::briefs(r, true));
    EXPECT_EQ(r.interchanges.size(), 2u);
    EXPECT_EQ(r.summary.accepted, 2u);
    // An error in the second interchange is placed on its own line.
    const std::string bad = vtest::replaced(second, "SBR*P*", "SBR*Q*");
    const Report r2 = checkBytes(crlf + bad);
    ASSERT_EQ(r2.findings.size(), 1u);
    // The finding names the interchange it lies in, not the first one of the file.
    EXPECT_EQ(r2.findings[0].interchange, "800000373");
    // The line is counted from the start of the combined text, so it lies beyond all the lines of
    // the first interchange.
    EXPECT_EQ(r2.findings[0].line, 28u + 14u);
}

TEST(CheckerBadInput, SmallGuideAndLoopsNestedAThousandDeep)
{
    // A guide of a thousand loops, each the first child of the one above.
    std::string deep = "T\tX01\tdeep\nL\t0\tST_LOOP\tR\t0\tSet\nS\t1\tST\tR\t1\t010\t\tHeader\n";
    // Iteration i adds loop Li one level below loop L(i-1), together with its segment A(i % 10).
    // The segment IDs therefore cycle A1 to A9, then A0, repeating every ten levels.
    for (int i = 1; i <= 1000; ++i)
        deep += "L\t" + std::to_string(i) + "\tL" + std::to_string(i) + "\tS\t1\tLoop\nS\t" + std::to_string(i + 1) +
                "\tA" + std::to_string(i % 10) + "\tS\t1\t020\t\tSeg\n";
    deep += "S\t1\tSE\tR\t1\t040\t\tTrailer\n";
    // std::less<> allows lookups by string views without building a std::string. The map rows
    // keyed SMALL and DEEP send the matching GS08 to the small and deep tables.
    std::map<std::string, std::string, std::less<>> tables = {
        {"maps", "00501\tSMALL\tXX\t\tsmall\tsmall\n00501\tDEEP\tXX\t\tdeep\tdeep\n00501\t\t\t\tX12\tcontrol\n"},
        {"small", kSmallGuide},
        {"deep", deep},
    };
    const GuideLibrary library(tables);
    // CheckOptions holds only a pointer to library, so the library must outlive every check that
    // uses o.
    CheckOptions o;
    o.guides = &library;
    std::string body;
    // One segment per nesting level, in the same A1 to A0 cycle as the guide. The SE count is 1000
    // + ST + SE = 1002.
    for (int i = 1; i <= 1000; ++i)
        body += "A" + std::to_string(i % 10) + "*1~";
    // Rewrites the GS08 from SMALL to DEEP, so the deep guide is chosen.
    std::string text = vtest::replaced(smallFile(body, 1002), "*SMALL~", "*DEEP~");
    const Report r = checkBytes(text, o);
    // Only the count of one set is asserted: the thousand-deep nesting must be walked through to a
    // report.
    EXPECT_EQ(r.summary.total(), 1u);
    // The small guide: BB twice is over its maximum use, a second AA starts the loop again.
    const Report s = checkBytes(smallFile("AA*1~BB~BB~AA*123456~CC~", 7), o);
    EXPECT_EQ(vtest::briefs(s, true), (std::vector<std::string>{"IK304=5 BB@4 L1", "IK403=5 AA01@5 L1", "IK304=1 CC@6 L1"}));
}

TEST(CheckerBadInput, MalformedGuideTablesAreRefusedWithTheirLine)
{
    // Each malformed table pairs with the exact error text. Messages that point at one table line
    // carry its 1-based number; the empty table and the outer loop without a segment name no line.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "the table holds no loop"},
        {"X\tfoo\n", "line 1: unknown line kind \"X\""},
        {"L\t0\tST_LOOP\tR\t0\tSet\nS\t3\tST\tR\t1\t010\t\tHeader\n", "line 2: depth 3 has no enclosing loop"},
        {"L\t0\tST_LOOP\tQ\t0\tSet\n", "line 1: bad loop line"},
        {"L\t0\tST_LOOP\tR\t0\tSet\nE\t01\t1\tR\tAN\t1\t5\t1\t\tX\n", "line 2: an element before any segment"},
        {"L\t0\tST_LOOP\tR\t0\tSet\nS\t1\tST\tR\t1\t010\tZ99\tHeader\n", "line 2: bad segment line"},
        {"L\t0\tST_LOOP\tR\t0\tSet\nS\t1\tST\tR\t1\t010\t\tH\nE\t01\t1\tR\tXX\t1\t5\t1\t\tX\n", "line 3: bad element line"},
        {"L\t0\tST_LOOP\tR\t0\tSet\nS\t1\tST\tR\t1\t010\t\tH\nE\t01\t1\tR\tAN\t9\t5\t1\t\tX\n", "line 3: bad element line"},
        {"L\t0\tST_LOOP\tR\t0\tSet\nL\t1\tL1\tR\t0\tEmpty\n", "the outermost loop starts with no segment"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        // A refused table gives an empty optional, and the reason is written through the error
        // pointer.
        EXPECT_FALSE(parseGuide(text, &error).has_value()) << text;
        EXPECT_EQ(error, why) << text;
    }
    // A group whose table is malformed is checked for structure and envelopes only, and says why.
    std::map<std::string, std::string, std::less<>> tables = {
        {"maps", "00501\tSMALL\tXX\t\tsmall\tsmall\n"}, {"small", "L\t0\tST_LOOP\tR\tmany\tSet\n"}};
    const GuideLibrary library(tables);
    CheckOptions o;
    o.guides = &library;
    // One body segment plus ST and SE gives a count of 3.
    const Report r = checkBytes(smallFile("AA*1~", 3), o);
    ASSERT_FALSE(r.findings.empty());
    EXPECT_EQ(r.findings[0].text,
              "the table small is malformed: line 1: bad loop line: structure and envelopes checked only");
    // The set is counted as checked for structure only, not as rejected.
    EXPECT_EQ(r.summary.structureOnly, 1u);
}

TEST(CheckerBadInput, BuiltInTablesAllLoadAndMatchTheirTextFiles)
{
    const GuideLibrary& lib = GuideLibrary::builtIn();
    for (const char* name : {"837.5010.X222.A1", "837Q3.I.5010.X223.A1", "835.5010.X221.A1", "834.5010.X220.A1",
                             "820.5010.X218", "277.5010.X212", "277.5010.X214", "999.5010X231.A1", "999.5010",
                             "270.4010.X092.A1", "271.4010.X092.A1", "276.4010.X093.A1", "277.4010.X093.A1",
                             "278.4010.X094.A1", "278.4010.X094.27.A1", "820.4010.X061.A1", "834.4010.X095.A1",
                             "835.4010.X091.A1", "837.4010.X096.A1", "837.4010.X097.A1", "837.4010.X098.A1", "997.4010",
                             "x12.control.00401", "x12.control.00501"}) {
        // On failure, prints the library's load error for that table next to its name.
        EXPECT_NE(lib.guide(name), nullptr) << name << ": " << lib.error(name);
    }
    // choose maps the version, the GS08 code and the functional identifier to a table name; a code
    // with no table, such as X224A2, gives an empty string.
    EXPECT_EQ(lib.choose("00501", "005010X222A1", "HC"), "837.5010.X222.A1");
    EXPECT_EQ(lib.choose("00501", "005010X224A2", "HC"), "");
    // The optional fourth argument separates the two 278 tables that share one GS08: "11" and "13"
    // pick different guides.
    EXPECT_EQ(lib.choose("00401", "004010X094A1", "HI", "11"), "278.4010.X094.27.A1");
    EXPECT_EQ(lib.choose("00401", "004010X094A1", "HI", "13"), "278.4010.X094.A1");
}
