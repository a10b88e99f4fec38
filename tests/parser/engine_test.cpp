#include "parser/parser_helpers.h"
#include "support/interchange.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace parser_test;
using x12test::claimsFile;
using x12test::kIsa;
using Rows = std::vector<std::vector<std::string>>;

TEST(EngineRecords, KeyFieldStartsRecordsAndSeWritesTheLast)
{
    const auto map = mapText({"KEYFIELD=HL,,,22", "FIELD=SUBID,16,NM1,IL,2,9", "FIELD=CLAIMID,20,CLM,,,1",
                              "FIELD=AMT,10,CLM,,,2"});
    EXPECT_EQ(rows(convert(claimsFile(), map, "HO").text),
              (Rows{{"SUBID", "CLAIMID", "AMT"}, {"SUB1", "C1", "100"}, {"SUB2", "C2", "200"}, {"SUB3", "C3", "300"}}));
}

TEST(EngineRecords, KeyHeaderWritesOpenRecordAndClearsLevelTwo)
{
    const auto map = mapText({"KEYHEADERFIELD=HL,,,20", "KEYFIELD=HL,,,22", "FIELD=PROVIDER,30,NM1,85:87,2,3,,,,2",
                              "FIELD=SUBID,16,NM1,IL,2,9"});
    EXPECT_EQ(rows(convert(claimsFile(), map).text),
              (Rows{{"FIRST CLINIC", "SUB1"}, {"SECOND CLINIC", "SUB2"}, {"SECOND CLINIC", "SUB3"}}));

    // Without the header key the level-2 value of the first provider is never replaced.
    const auto noHeader =
        mapText({"KEYFIELD=HL,,,22", "FIELD=PROVIDER,30,NM1,85,2,3,,,,2", "FIELD=SUBID,16,NM1,IL,2,9"});
    EXPECT_EQ(rows(convert(claimsFile(), noHeader).text),
              (Rows{{"FIRST CLINIC", "SUB1"}, {"FIRST CLINIC", "SUB2"}, {"FIRST CLINIC", "SUB3"}}));
}

TEST(EngineRecords, KeyTrailerClosesTheRecord)
{
    // Records close at each claim; segments after it (LX/SV1) no longer belong to a record.
    const auto map = mapText({"KEYFIELD=CLM", "KEYTRAILERFIELD=LX", "FIELD=CLAIMID,20,CLM,,,1"});
    EXPECT_EQ(rows(convert(claimsFile(), map).text), (Rows{{"C1"}, {"C2"}, {"C3"}}));
}

TEST(FieldMatching, OccurrenceQualifierAndComponents)
{
    const auto map = mapText({"KEYFIELD=HL,,,22", "FIELD=FIRST,20,NM1,IL,2,4", "FIELD=SECOND,20,NM1,IL,2,4,,,2",
                              "FIELD=PROC,10,SV1,,,1,2", "FIELD=MOD,10,SV1,HC,2,1,3", "FIELD=CLINIC,30,NM1,85:87,2,3"});
    Rows r = rows(convert(claimsFile(), map).text);
    ASSERT_EQ(r.size(), 3u);
    // HC:99213 has no modifier, so the modifier field stays empty and takes the next line's.
    EXPECT_EQ(r[0], (std::vector<std::string>{"JOHN", "", "99213", "25", "FIRST CLINIC"}));
    // The second NM1*IL of the record fills the occurrence-2 field. The second clinic's NM1
    // came while the first record was open and already had its clinic.
    EXPECT_EQ(r[1], (std::vector<std::string>{"JANE", "JANET", "99215", "", ""}));
    EXPECT_EQ(r[2], (std::vector<std::string>{"JIM", "", "A1", "", ""}));
}

TEST(FieldMatching, ConditionFieldGatesAFieldAndAMissingOneLeavesOnlyTheQualifierPath)
{
    const auto map = mapText({"KEYFIELD=HL,,,22", "FIELD=CLAIMID,20,CLM,,,1", "FIELD=SUBNAME,20,NM1,,,3,,CLAIMID",
                              "FIELD=SUBID,16,NM1,IL,2,9,,NOSUCH", "FIELD=ORPHAN,16,NM1,,,9,,NOSUCH"});
    Rows r = rows(convert(claimsFile(), map).text);
    ASSERT_EQ(r.size(), 3u);
    // NM1*IL comes before CLM, so SUBNAME waits for the first NM1 after the claim.
    EXPECT_EQ(r[0], (std::vector<std::string>{"C1", "SECOND CLINIC", "SUB1", ""}));
}

TEST(FieldMatching, PreviousSegmentAndToggleOff)
{
    // DTP dates only after an SV1 (the DTP follows it, so SV1 is among the recent segments);
    // the claim-level payer name stops being taken once PAYERSEEN has a value.
    const auto map = mapText({"KEYFIELD=HL,,,22", "FIELD=CLAIMID,20,CLM,,,1",
                              "FIELD=SVCDATE,8,DTP,,,3,,CLAIMID,,,,,,,,SV1,UN,4",
                              "FIELD=PAYERSEEN,20,NM1,PR,2,3", "FIELD=ANYNAME,20,NM1,,,3,,CLAIMID,,,,,,,,,,,PAYERSEEN"});
    Rows r = rows(convert(claimsFile(), map).text);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][1], "20240105");
    EXPECT_EQ(r[0][2], "PAYER ONE");
    EXPECT_EQ(r[0][3], "") << "the toggle-off field already holds a value";
    EXPECT_EQ(r[1][1], "") << "no DTP in the second claim";
}

TEST(ServiceLines, FieldsFillOnlyOnTheirOwnLine)
{
    const auto map = mapText({"KEYFIELD=HL,,,22", "KEYLINEFIELD=LX", "FIELD=CLAIMID,20,CLM,,,1",
                              "FIELD=PROC1,10,SV1,,,1,2,,,,1", "FIELD=PROC2,10,SV1,,,1,2,,,,2",
                              "FIELD=DATE2,8,DTP,472,2,3,,,,,2", "FIELD=NAME1,20,NM1,IL,2,3,,,,,1"});
    Converted c = convert(claimsFile(), map);
    Rows r = rows(c.text);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (std::vector<std::string>{"C1", "99213", "99214", "20240106", ""}))
        << "line-1 fields are not filled before the first LX; line 2's date is the second DTP";
    EXPECT_EQ(r[2], (std::vector<std::string>{"C3", "A1", "A2", "", ""}));
    EXPECT_EQ(c.maxServiceLines, 3);
}

TEST(ServiceLines, LineExpansionRepeatsTheBlockPerLine)
{
    const auto map = mapText({"KEYFIELD=HL,,,22", "KEYLINEFIELD=LX", "FIELD=CLAIMID,20,CLM,,,1",
                              "FIELD=PROC1,10,SV1,,,1,2,,,,1", "FIELD=CHG1,10,SV1,,,2,,PROC1,,,1",
                              "FIELD=TOTAL,10,CLM,,,2"});
    Converted c = convert(claimsFile(), map, "HO,ML");
    ASSERT_EQ(c.fields.size(), 8u);
    EXPECT_EQ(c.fields[3].name(), "PROC2");
    EXPECT_EQ(c.fields[4].pos[parser::kConditionField], "PROC2");
    EXPECT_EQ(c.fields[6].name(), "CHG3");
    Rows r = rows(c.text);
    // The header holds record-level and line-1 columns; each service line makes a row.
    EXPECT_EQ(r[0], (std::vector<std::string>{"CLAIMID", "PROC1", "CHG1", "TOTAL"}));
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[1], (std::vector<std::string>{"C1", "99213", "60", "100"}));
    EXPECT_EQ(r[2], (std::vector<std::string>{"C1", "99214", "40", "100"}));
    EXPECT_EQ(r[3], (std::vector<std::string>{"C2", "99215", "200", "200"}));
    EXPECT_EQ(r[6], (std::vector<std::string>{"C3", "A3", "100", "300"}));
}

TEST(EngineRecords, TransactionWithoutSeStillYieldsItsLastRecord)
{
    std::string file = claimsFile();
    file = file.substr(0, file.find("SE*33"));
    const auto map = mapText({"KEYFIELD=HL,,,22", "FIELD=CLAIMID,20,CLM,,,1"});
    EXPECT_EQ(rows(convert(file, map).text), (Rows{{"C1"}, {"C2"}, {"C3"}}));
}

TEST(EngineRecords, SeClearsEveryLevel)
{
    std::string twoSets = std::string(kIsa) +
                          "GS*HP*S*R*20240101*1200*1*X*005010X221A1~ST*835*1~N1*PR*PAYER A~CLP*A1*1*10~SE*4*1~"
                          "ST*835*2~CLP*B1*1*20~SE*3*2~GE*2*1~IEA*1*1~";
    const auto map = mapText({"KEYFIELD=CLP", "FIELD=PAYER,20,N1,PR,2,2,,,,3", "FIELD=CLAIM,20,CLP,,,1"});
    EXPECT_EQ(rows(convert(twoSets, map).text), (Rows{{"PAYER A", "A1"}, {"", "B1"}}));
}

TEST(ValueFunctions, TranslationTableAndWholeSegment)
{
    testing_support::TempDir dir;
    const std::string table = dir.write("pos.csv", "11,Office\r\n1,Other\r\n");
    const std::string script = dir.write("pos.txt", "CALLDLL x\r\nCSVTABLE " + table + "\r\n");
    const std::string whole = dir.write("whole.txt", "RETURNSEGMENT\n");
    const std::string map = mapText({"KEYFIELD=HL,,,22"}) + "FIELD=PLACE,10,CLM,,,5,1,,,,,,,," + script +
                            "\r\nFIELD=SEG,10,CLM,,,1,,,,,,,,," + whole +
                            "\r\nFIELD=KEPT,10,CLM,,,1,,,,,,,,,USERDEF.DLL:X\r\n"
                            "FIELD=MISSING,10,CLM,,,1,,,,,,,,," +
                            dir.path() + "/absent.txt\r\n";
    Rows r = rows(convert(claimsFile(), map).text);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], (std::vector<std::string>{"Office", "CLM*C1*100***11:B:1", "C1", "C1"}));
}

TEST(EngineRecords, PrefixRuleReachesLongerSegmentIds)
{
    // A field of segment STC is reached by the ST segment too: the ordinary comparison is a prefix test.
    std::string file = std::string(kIsa) + "GS*HN*S*R*20240101*1200*1*X*005010X212~ST*277*1~STC*A1:20*20240101~SE*3*1~";
    const auto map = mapText({"FIELD=FIRST,10,STC,,,1", "FIELD=STATUS,10,STC,,,1,1,,2"});
    EXPECT_EQ(rows(convert(file, map).text), (Rows{{"277", "A1"}}));
}
