/*
 * Exercises parseMap, which reads map text into a MapFile (header values, key fields, FIELD and
 * SEGMENT lines, screens and warnings), along with envelopeValue and loadMap. The tests show the
 * parser's rules: keys match in any case, items are split on commas and kept untrimmed, numbers
 * take their leading digits, a repeated key keeps its last value, and any line ending ends a line.
 * Lines beyond the format are cut and reported in warnings.
 */
#include "parser/map_file.h"
#include "parser/parser_helpers.h"

#include <gtest/gtest.h>

using namespace parser;
using parser_test::mapText;

TEST(MapFile, KeysFieldsAndSegmentsAsWritten)
{
    // mapText ends every line with CR LF, and the last FIELD is appended without one. The asterisk
    // banner line adds no warning, and lowercase keys such as keyfield= are still recognised.
    MapFile m = parseMap(mapText({"****** 837I map ******", "x12transactiontype=837", "Version=5010x",
                                  "KEYHEADERFIELD=HL,,,20", "keyfield=hl,,,22,", "KEYDOCFIELD=CLM",
                                  "KEYLINEFIELD=SV2", "field=SubId,16,NM1,IL,2,9",
                                  "FIELD=SUBADDR1,30,N3,,,1,,SUBID,,,,,,,,NM1,IL,2,PAYERID",
                                  "SEGMENT=2,CLM,$CLAIMID,$CLAIMAMT,,,Y,A,Y,Y,C", "SCREEN=1,2,3", "KEYFIELD=CLP"}) +
                         "FIELD=LAST,1,REF,85:87,2,3");
    EXPECT_EQ(m.transactionType, "837");
    // Header values are upper-cased: "5010x" is stored as "5010X".
    EXPECT_EQ(m.version, "5010X");
    // Empty items are kept, so "HL,,,20" gives four items.
    EXPECT_EQ(m.keyHeader.items, (std::vector<std::string>{"HL", "", "", "20"}));
    EXPECT_EQ(m.keyField.items, (std::vector<std::string>{"CLP"})) << "a key given twice keeps its last value";
    EXPECT_EQ(m.keyLine.items, (std::vector<std::string>{"SV2"}));
    ASSERT_EQ(m.fields.size(), 3u);
    EXPECT_EQ(m.fields[0].name(), "SubId") << "field values keep their case";
    // The items run name, 16, segment NM1, qualifier IL, qualifier position 2, element position 9.
    EXPECT_EQ(m.fields[0].elementPosition, 9);
    EXPECT_EQ(m.fields[0].qualifierPosition, 2);
    EXPECT_EQ(m.fields[1].condition, "SUBID");
    // PAYERID and NM1 are far-out items of the SUBADDR1 line, after the condition SUBID and seven
    // empty items.
    EXPECT_EQ(m.fields[1].pos[kToggleOff], "PAYERID");
    EXPECT_EQ(m.fields[1].pos[kPreviousSegment], "NM1");
    // "85:87" is split on the colon into two qualifier codes.
    EXPECT_EQ(m.fields[2].qualifierCodes, (std::vector<std::string>{"85", "87"})) << "last line without a line end";
    ASSERT_EQ(m.segments.size(), 1u);
    // A SEGMENT line keeps every item after the "=" in order, so item 0 is "2", item 1 is "CLM"
    // and item 10 is "C".
    EXPECT_EQ(m.segments[0][1], "CLM");
    EXPECT_EQ(m.segments[0][10], "C");
    EXPECT_EQ(m.screens.size(), 1u);
    EXPECT_TRUE(m.warnings.empty());
}

TEST(MapFile, ItemsAreNotTrimmedAndNumbersReadLeadingDigits)
{
    // " 10" and " NM1" keep their blanks. "x" has no leading digit and reads 0, while "3b" reads
    // 3.
    MapFile m = parseMap("FIELD=A, 10, NM1,,x,3b\r\n");
    ASSERT_EQ(m.fields.size(), 1u);
    EXPECT_EQ(m.fields[0].segment(), " NM1");
    EXPECT_EQ(m.fields[0].qualifierPosition, 0);
    EXPECT_EQ(m.fields[0].elementPosition, 3);
}

TEST(MapFile, LineEndsOfEveryKindAndVerticalTabs)
{
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        // The vertical tab before the second CLP is dropped, so both fields name segment "CLP".
        std::string text = std::string("KEYFIELD=CLP") + eol + "FIELD=A,1,CLP,,,1" + eol + "FIELD=B,1,\vCLP,,,2";
        MapFile m = parseMap(text);
        // The trace prints the first byte of the line end, 13 or 10.
        ASSERT_EQ(m.fields.size(), 2u) << "line end " << int(eol[0]);
        EXPECT_EQ(m.fields[1].segment(), "CLP");
        EXPECT_EQ(m.keyField.items.size(), 1u);
    }
}

TEST(MapFile, LinesOutsideTheFormatAreCutAndReported)
{
    // FIELD=A with 25 items of "x" goes past the last position, and one "x" falls where a
    // service-line number belongs.
    std::string longField = "FIELD=A";
    for (int i = 0; i < 25; ++i)
        longField += ",x";
    // SEGMENT=1,ST with 40 more items goes past the items a SEGMENT line may carry.
    std::string longSegment = "SEGMENT=1,ST";
    for (int i = 0; i < 40; ++i)
        longSegment += ",e";
    MapFile m = parseMap(longField + "\r\n" + longSegment + "\r\n");
    ASSERT_EQ(m.fields.size(), 1u);
    // The field is cut, not dropped: positions up to the toggle-off item still read "x".
    EXPECT_EQ(m.fields[0].pos[kToggleOff], "x");
    EXPECT_EQ(m.warnings.size(), 3u) << "too many positions, too many items, a service line that is no number";
}

TEST(MapFile, EnvelopeValuesMatchExactlyAtTheStartOfEachLine)
{
    // The value runs to the line end without the CR. A key in lowercase or after a leading blank
    // is not at the start of a line in upper case.
    const std::string text = "ISA05=ZZ\r\nISA06=SENDER\r\nisa07=01\r\nISA06=SECOND\r\n ISA08=X\r\n";
    EXPECT_EQ(envelopeValue(text, "ISA05="), "ZZ");
    EXPECT_EQ(envelopeValue(text, "ISA06="), "SENDER") << "envelope keys take their first occurrence";
    EXPECT_EQ(envelopeValue(text, "ISA07="), "") << "matched in upper case only";
    EXPECT_EQ(envelopeValue(text, "ISA08="), "");
}

TEST(MapFile, LoadMissingAndEmpty)
{
    // A missing file gives an empty optional rather than an empty map.
    EXPECT_FALSE(loadMap("/nonexistent/map.cfg").has_value());
    MapFile m = parseMap("");
    EXPECT_TRUE(m.fields.empty());
    // With no KEYFIELD line the key field reports not present.
    EXPECT_FALSE(m.keyField.present());
}
