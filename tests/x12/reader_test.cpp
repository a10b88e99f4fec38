/*
 * Checks the low-level reader of X12 bytes. It covers finding the ISA header, reading the
 * delimiters at fixed positions from where the header was found, taking elements and components by
 * number, splitting text into segments with EngineSegments, finding the version from GS08 near the
 * start, and opening files through MappedFile. The local helpers build headers with chosen
 * separators and gather every segment into a vector.
 */
#include "support/interchange.h"
#include "support/temp_dir.h"
#include "x12/mapped_file.h"
#include "x12/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace x12;
using testing_support::fixturePath;

namespace {

// A well-formed 106-byte ISA with the given separators.
std::string isa(char e = '*', char c = ':', char t = '~') { return x12test::isaWithSeparators(e, c, t); }

// Collects each segment next yields until it returns false. The views point into bytes, which
// outlives this call.
std::vector<std::string> engineSegments(const std::string& bytes, char terminator)
{
    EngineSegments segs(bytes, terminator);
    std::vector<std::string> out;
    std::string_view s;
    while (segs.next(s))
        out.emplace_back(s);
    return out;
}

} // namespace

// locateIsa skips blank lines and a byte-order mark, and matches "isa" in lower case too.
TEST(IsaLocation, FindsHeaderWhereverItStarts)
{
    EXPECT_EQ(isa().size(), 106u);
    EXPECT_EQ(locateIsa(isa()), 0u);
    EXPECT_EQ(locateIsa("\r\n" + isa()), 2u);
    EXPECT_EQ(locateIsa("\xEF\xBB\xBF" + isa()), 3u);
    EXPECT_EQ(locateIsa("isa*00"), 0u);
    // With no header, including empty input, the result is 1 rather than a "not found" value, so
    // callers read positions counted from 1.
    EXPECT_EQ(locateIsa("no header here"), 1u) << "a file without ISA reports offset 1";
    EXPECT_EQ(locateIsa(""), 1u);
}

// A byte-order mark may come before the ISA, but a newline may not.
TEST(IsaLocation, StartsWithIsaLooksPastByteOrderMark)
{
    EXPECT_TRUE(startsWithIsa(isa()));
    EXPECT_TRUE(startsWithIsa("\xEF\xBB\xBF" + isa()));
    EXPECT_TRUE(startsWithIsa("isa*"));
    EXPECT_FALSE(startsWithIsa("\n" + isa()));
    EXPECT_FALSE(startsWithIsa("IS"));
    // missingDelimiter reports "ISA" followed by a space instead of a separator.
    EXPECT_TRUE(missingDelimiter("ISA 00"));
    EXPECT_FALSE(missingDelimiter(isa()));
}

TEST(Delimiters, FixedPositionsRelativeToTheFoundIsa)
{
    struct Case {
        std::string bytes;
        char seg, elem, comp;
        bool malformed;
    } cases[] = {
        {isa(), '~', '*', ':', false},
        {"\r\n\r\n" + isa('|', '>', '\n'), '\n', '|', '>', false},
        {"\xEF\xBB\xBF" + isa(), '~', '*', ':', false},
        // A short ISA: the separators are counted, not read from fixed positions.
        {"ISA*00**00**30*X*14*Y*120530*1144*U*00401*000000001*0*P*~\\GS*RA\\", '\\', '*', '~', true},
    };
    // The short-ISA case is flagged malformedIsa, and its terminator comes out as '\\' with '~' as
    // the component separator.
    for (const Case& c : cases) {
        DelimiterReading r = detectDelimiters(c.bytes);
        EXPECT_EQ(r.delimiters.segment, c.seg) << c.bytes;
        EXPECT_EQ(r.delimiters.element, c.elem) << c.bytes;
        EXPECT_EQ(r.delimiters.component, c.comp) << c.bytes;
        EXPECT_EQ(r.malformedIsa, c.malformed) << c.bytes;
    }
}

TEST(Delimiters, ShortOrMissingHeaderGivesBlanks)
{
    // A header too short to hold the delimiter's position gives a blank.
    EXPECT_EQ(readDelimiter("ISA*00*", DelimiterRole::Segment, 0), ' ');
    EXPECT_EQ(readDelimiter("ISA*00*", DelimiterRole::Element, 0), ' ');
    // With no ISA the offset is 1, and the element, component and segment separators come from
    // bytes 104, 105 and 106.
    std::string noIsa(200, 'x');
    noIsa[104] = 'a';
    noIsa[105] = 'b';
    noIsa[106] = 'c';
    DelimiterReading r = detectDelimiters(noIsa);
    EXPECT_EQ(r.isaOffset, 1u);
    EXPECT_EQ(r.delimiters.element, 'a');
    EXPECT_EQ(r.delimiters.component, 'b');
    EXPECT_EQ(r.delimiters.segment, 'c');
}

// Every real fixture: the delimiters its provenance records.
TEST(Delimiters, RealFiles)
{
    // These fixtures use different separators, including a backslash terminator and '~' as the
    // component separator.
    struct Case {
        const char* file;
        char elem, comp, seg;
    } cases[] = {
        {"270-lfh-5010-x279a1-dependent.x12", '*', ':', '~'},
        {"820-moov-4010-stp-backslash-terminator.x12", '*', '~', '\\'},
        {"837p-moov-5010-x222a1-subelem-lt.x12", '*', '<', '~'},
        {"835-moov-5010-x221a1-two-st.x12", '*', '>', '~'},
        {"997-stupidedi-5010-x230-bom-one-line.x12", '*', ':', '~'},
        {"ta1-uhin-ta1.x12", '*', ':', '~'},
        {"278-stupidedi-5010-x217-home-health-request.x12", '*', ':', '~'},
    };
    for (const Case& c : cases) {
        MappedFile f(fixturePath(c.file));
        ASSERT_TRUE(f.isOpen()) << c.file;
        DelimiterReading r = detectDelimiters(f.bytes());
        EXPECT_EQ(r.delimiters.element, c.elem) << c.file;
        EXPECT_EQ(r.delimiters.component, c.comp) << c.file;
        EXPECT_EQ(r.delimiters.segment, c.seg) << c.file;
    }
}

// Element 0 is the segment ID. Empty elements and positions past the end give "". Components are
// numbered from 1, and a value with no separator is component 1.
TEST(Elements, ElementsAndComponentsByNumber)
{
    const std::string seg = "NM1*IL*1*DOE*JOHN****MI*12345";
    EXPECT_EQ(element(seg, 0, '*'), "NM1");
    EXPECT_EQ(element(seg, 9, '*'), "12345");
    EXPECT_EQ(element(seg, 10, '*'), "");
    EXPECT_EQ(element(seg, 5, '*'), "");
    EXPECT_EQ(component("HC:99213:25", 2, ':'), "99213");
    EXPECT_EQ(component("HC:99213:25", 1, ':'), "HC");
    EXPECT_EQ(component("HC:99213:25", 4, ':'), "");
    EXPECT_EQ(component("99213", 1, ':'), "99213");
}

TEST(EngineSplitting, LineBreaksCommasAndIndentation)
{
    const std::vector<std::string> expected = {"ST*837*0001", "NM1*IL*1*DOE  JR", "SE*3*0001"};
    // A comma is replaced by a space, so "DOE, JR" becomes "DOE  JR" and keeps its length.
    EXPECT_EQ(engineSegments("ST*837*0001~NM1*IL*1*DOE, JR~SE*3*0001~", '~'), expected);
    EXPECT_EQ(engineSegments("ST*837*0001~\r\nNM1*IL*1*DOE, JR~\r\nSE*3*0001~\r\n", '~'), expected);
    EXPECT_EQ(engineSegments("ST*837*0001~\n    NM1*IL*1*DOE, JR~\n\tSE*3*0001~", '~'), expected)
        << "indented segments keep their IDs";
    // Line breaks after a terminator and whitespace before an ID are dropped in each of these
    // cases.
    EXPECT_EQ(engineSegments("ST*837*0001\r\nNM1*IL*1*DOE, JR\r\nSE*3*0001\r\n", '\r'), expected)
        << "CR as terminator; the LF that follows is dropped";
    EXPECT_EQ(engineSegments("ST*837*0001\nNM1*IL*1*DOE, JR\nSE*3*0001\n", '\n'), expected);
    EXPECT_EQ(engineSegments("ST*837*0001~~\r\n~SE*3*0001~tail without end", '~'),
              (std::vector<std::string>{"ST*837*0001", "SE*3*0001"}))
        << "empty segments are skipped and trailing bytes never form a segment";
}

// The version is found only when GS08 lies within the first 1001 bytes, and empty input gives "".
TEST(VersionDetection, Gs08WithinTheFirst1001Bytes)
{
    const std::string gs = "GS*HC*S*R*20240101*1200*1*X*005010X222A1~";
    EXPECT_EQ(detectVersion(isa() + "\n" + gs, Delimiters{}), "005010X222A1");
    // 106 header bytes, then 1000 spaces and a '~', put the GS past that limit, and the trace
    // records the exit at 1000.
    std::string late = isa() + std::string(1000, ' ') + "~" + gs;
    std::string trace;
    EXPECT_EQ(detectVersion(late, Delimiters{}, &trace), "");
    EXPECT_NE(trace.find(" Exit 1000 "), std::string::npos);
    EXPECT_EQ(detectVersion("", Delimiters{}), "");

    // readTransactionHeader takes GS08, ST01 and BHT02 from the first envelope and set.
    TransactionHeader h = readTransactionHeader(
        isa() + "GS*HI*S*R*20240101*1200*1*X*005010X217~ST*278*0001*005010X217~BHT*0007*11*X~", Delimiters{});
    EXPECT_EQ(h.gs08, "005010X217");
    EXPECT_EQ(h.st01, "278");
    EXPECT_EQ(h.bht02, "11");
}

// A missing path does not open and reports an error, an empty file opens with no bytes, and a
// folder does not open.
TEST(MappedFileTest, MissingEmptyAndFolder)
{
    testing_support::TempDir dir;
    MappedFile missing(dir / "nope");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.error().empty());
    MappedFile empty(dir.write("empty", ""));
    EXPECT_TRUE(empty.isOpen());
    EXPECT_TRUE(empty.bytes().empty());
    MappedFile folder(dir.path());
    EXPECT_FALSE(folder.isOpen());
}
