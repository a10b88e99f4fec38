// Segment patterns turned into X12 segments, record by record.
#include "parser/generate_segments.h"

#include <gtest/gtest.h>

#include <map>

using parser::MapFile;
using parser::SegmentBuilder;

namespace {

// Parses the map once. set then gives every field the value found under its name and blanks every
// field not listed, so a value from an earlier record never carries into the next one.
struct Case {
    MapFile map;
    explicit Case(const std::string& mapText) : map(parser::parseMap(mapText)) {}
    void set(const std::map<std::string, std::string>& values)
    {
        for (auto& f : map.fields) {
            auto it = values.find(f.name());
            f.value = it == values.end() ? std::string() : it->second;
        }
    }
};

std::string oneRecord(const std::string& mapText, const std::map<std::string, std::string>& values)
{
    Case c(mapText);
    c.set(values);
    // With the third argument false, segments are joined with no line ends. Record 1 of 1 is both
    // the first and the last record.
    SegmentBuilder b(c.map.fields, c.map.segments, false);
    std::string out;
    b.buildRecord(1, 1, out);
    return out;
}

} // namespace

TEST(SegmentBuilder, WritesTheClaimAndServiceLineOfTheExample)
{
    // The 1 in the eleventh position marks line-1 fields. In the level-3 pattern, $IREVCODE
    // without a number reaches IREVCODE1, and %HC;$IPROC joins its parts with ':'. Empty elements
    // between filled ones stay, as in "100***Y".
    const std::string map = "FIELD=CLAIMID\rFIELD=CLAIMAMT\r"
                            "FIELD=IREVCODE1,,,,,,,,,,1\rFIELD=IPROC1,,,,,,,,,,1\rFIELD=IUNITS1,,,,,,,,,,1\r"
                            "FIELD=IQTY1,,,,,,,,,,1\r"
                            "SEGMENT=2,CLM,$CLAIMID,$CLAIMAMT,,,Y,A,Y,Y,C\r"
                            "SEGMENT=3,SV2,$IREVCODE,%HC;$IPROC,$IUNITS,UN,$IQTY\r";
    EXPECT_EQ(oneRecord(map, {{"CLAIMID", "12345"}, {"CLAIMAMT", "100"}, {"IREVCODE1", "0450"},
                              {"IPROC1", "99283"}, {"IUNITS1", "100"}, {"IQTY1", "1"}}),
              "CLM*12345*100***Y*A*Y*Y*C~SV2*0450*HC:99283*100*UN*1~");
}

// One pattern, one set of values, the segment text expected ("" = nothing written).
struct PatternCase {
    const char* what;
    const char* pattern;
    std::map<std::string, std::string> values;
    const char* expected;
};

class SinglePattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(SinglePattern, Writes)
{
    const PatternCase& c = GetParam();
    // Declares every field name the patterns refer to, so that names missing from this list
    // exercise the unknown-field path.
    const std::string map = "FIELD=A\rFIELD=B\rFIELD=OTHERDX01\rFIELD=OPOAIND1\rFIELD=SUBMITTERADDRESS1\r"
                            "FIELD=SUBMITTERADDRESS2\rSEGMENT=" +
                            std::string(c.pattern) + "\r";
    EXPECT_EQ(oneRecord(map, c.values), c.expected) << c.what;
}

// Each pattern is a level, a segment id with an optional ":$FIELD" condition, then elements: $ is
// a field, ! a field the segment requires, & a counter, % a composite whose parts are split by
// ';'. Test names use the index because the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Items, SinglePattern,
    ::testing::Values(
        PatternCase{"condition blank", "1,N3:$SUBMITTERADDRESS1,$SUBMITTERADDRESS1,$SUBMITTERADDRESS2", {}, ""},
        PatternCase{"condition present", "1,N3:$SUBMITTERADDRESS1,$SUBMITTERADDRESS1,$SUBMITTERADDRESS2",
                    {{"SUBMITTERADDRESS1", "1 MAIN ST"}}, "N3*1 MAIN ST~"},
        PatternCase{"all elements blank", "2,REF,$A,$B", {}, ""},
        PatternCase{"blanks trimmed, inner blank kept, trailing dropped", "2,REF,$A,,$B,,", {{"A", " X "}, {"B", "Y"}},
                    "REF*X**Y~"},
        PatternCase{"composite with every part", "2,HI,%ABF;$OTHERDX01;;;;;;$OPOAIND1",
                    {{"OTHERDX01", "R69"}, {"OPOAIND1", "Y"}}, "HI*ABF:R69::::::Y~"},
        PatternCase{"composite cut after the last non-blank part", "2,HI,%ABF;$OTHERDX01;;;;;;$OPOAIND1",
                    {{"OTHERDX01", "R69"}}, "HI*ABF:R69~"},
        PatternCase{"composite of blanks only", "2,HI,%;$A;$B,X", {}, "HI**X~"},
        PatternCase{"required value blank", "2,NM1,IL,!A,$B", {{"B", "x"}}, ""},
        PatternCase{"required value present", "2,NM1,IL,!A,$B", {{"A", "1"}, {"B", "x"}}, "NM1*IL*1*x~"},
        PatternCase{"unknown field and unknown counter", "2,REF,$NOSUCH,&ZZ,EI", {}, "REF***EI~"},
        PatternCase{"field names ignore case and blanks", "2,REF,$ a ", {{"A", "v"}}, "REF*v~"},
        PatternCase{"conditional element, condition blank ends the segment", "2,SV1,X,$A:$B,Z", {{"A", "1"}},
                    "SV1*X~"},
        PatternCase{"conditional element keeps the joined tail", "2,SV1,%$A;$B:$B,Z", {{"A", "1"}, {"B", "2"}},
                    "SV1*1:2*Z~"},
        PatternCase{"data delimiters written as blanks", "2,NTE,$A,%X;$B", {{"A", "a*b~c"}, {"B", "p:q"}},
                    "NTE*a b c*X:p q~"}),
    [](const ::testing::TestParamInfo<PatternCase>& i) { return "case" + std::to_string(i.index); });

TEST(SegmentBuilder, FirstAndLastRecordLevelsAndRunningHlNumbers)
{
    // Level 1 is written only before the first record and level 4 only after the last, while level
    // 2 repeats for each record.
    Case c("FIELD=ID\r"
           "SEGMENT=1,BHT,0019,00\r"
           "SEGMENT=1,HL,&HL,,20,1\r"
           "SEGMENT=2,HL,&HL,1,22,0\r"
           "SEGMENT=2,CLM,$ID\r"
           "SEGMENT=4,NTE,LAST\r");
    SegmentBuilder b(c.map.fields, c.map.segments, true);
    std::string out;
    c.set({{"ID", "A"}});
    b.buildRecord(1, 2, out);
    c.set({{"ID", "B"}});
    b.buildRecord(2, 2, out);
    // The &HL counter keeps running across records, 1, 2, 3; the parent element "1" is literal
    // pattern text.
    EXPECT_EQ(out, "BHT*0019*00~\r\nHL*1**20*1~\r\nHL*2*1*22*0~\r\nCLM*A~\r\n"
                   "HL*3*1*22*0~\r\nCLM*B~\r\nNTE*LAST~\r\n");
    // The count covers the BHT, the three HL, the two CLM and the NTE segments.
    EXPECT_EQ(b.segmentsWritten(), 7);
}

TEST(SegmentBuilder, ServiceLinesNumberTheirFieldsAndLxRestartsPerRecord)
{
    // Level-3 patterns repeat once per service line with values, and $PROC reaches PROC1, PROC2
    // and so on for that line. &LX restarts at 1 in each record.
    Case c("FIELD=ID\rFIELD=PROC1,,,,,,,,,,1\rFIELD=PROC2,,,,,,,,,,2\rFIELD=PROC3,,,,,,,,,,3\r"
           "SEGMENT=2,CLM,$ID\rSEGMENT=3,LX,&LX\rSEGMENT=3,SV1:$PROC,%HC;$PROC\r");
    SegmentBuilder b(c.map.fields, c.map.segments, false);
    std::string out;
    c.set({{"ID", "A"}, {"PROC1", "1"}, {"PROC2", "2"}});
    b.buildRecord(1, 2, out);
    c.set({{"ID", "B"}});
    b.buildRecord(2, 2, out);
    // A record without line values still gets one line: its LX, but no SV1.
    EXPECT_EQ(out, "CLM*A~LX*1~SV1*HC:1~LX*2~SV1*HC:2~CLM*B~LX*1~");
}

TEST(SegmentBuilder, SkippedSegmentsLeaveNoGapInHlNumbers)
{
    // The HL pattern needs ID. Record 2 leaves it blank, so its segment is skipped and the counter
    // does not advance, and record 3 gets HL number 2.
    Case c("FIELD=ID\rSEGMENT=2,HL,&HL,,22,!ID\r");
    SegmentBuilder b(c.map.fields, c.map.segments, false);
    std::string out;
    c.set({{"ID", "x"}});
    b.buildRecord(1, 3, out);
    c.set({});
    b.buildRecord(2, 3, out);
    c.set({{"ID", "y"}});
    b.buildRecord(3, 3, out);
    EXPECT_EQ(out, "HL*1**22*x~HL*2**22*y~");
}

TEST(SegmentBuilder, PatternsThatCanNeverBeWrittenAreNamed)
{
    // An empty segment id and level 7 are both reported and never written; only the valid REF
    // pattern produces output.
    Case c("SEGMENT=2,,A\rSEGMENT=7,REF,A\rSEGMENT=2,REF,B\r");
    SegmentBuilder b(c.map.fields, c.map.segments, false);
    ASSERT_EQ(b.patternWarnings().size(), 2u);
    std::string out;
    b.buildRecord(1, 1, out);
    EXPECT_EQ(out, "REF*B~");
}
