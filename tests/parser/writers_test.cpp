#include "parser/parser_helpers.h"

#include <gtest/gtest.h>

using namespace parser;
using parser_test::mapText;

namespace {

std::vector<Field> table(std::initializer_list<const char*> lines)
{
    std::vector<Field> out;
    for (const char* l : lines)
        out.push_back(parseField(l));
    return out;
}

std::string write(std::vector<Field>& fields, const std::string& options, ConversionType type)
{
    Options o = parseOptions(options);
    base::StringSink sink;
    RecordWriter w(type, o, &sink);
    w.start(fields, false);
    w.writeRecord(fields);
    w.end();
    return sink.text();
}

} // namespace

TEST(CsvWriter, HeaderUsesDescriptionsAndRecordRowKeepsValuesAsStored)
{
    auto f = table({"SUBID,16,NM1", "CLAIMAMT,10,CLM,,,,,,,,,  Claim Amount  "});
    f[0].value = "12345";
    f[1].value = " 100.00 ";
    EXPECT_EQ(write(f, "HO", ConversionType::X12ToCsv), "SUBID,Claim Amount\r\n12345, 100.00 \r\n");
    EXPECT_EQ(f[0].value, "") << "level-0 values end with the record";
    EXPECT_EQ(write(f, "", ConversionType::X12ToCsv), "") << "no header without HO, no row without values";
}

TEST(XmlWriter, RecordLayoutEscapesValues)
{
    auto f = table({"SUBID,16,NM1", "NOTE,10,NTE"});
    f[0].value = "12345";
    f[1].value = "A&B <C>";
    EXPECT_EQ(write(f, "", ConversionType::X12ToXml),
              "<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>\r\n<EXPORTDATA>\r\n<CLAIM>\r\n<SUBID>12345</SUBID>\r\n"
              "<NOTE>A&amp;B &lt;C&gt;</NOTE>\r\n</CLAIM>\r\n</EXPORTDATA>\r\n");
}

TEST(Writers, EmptyRecordWritesNothingAndKeepsCounters)
{
    auto f = table({"A,1,NM1,,,1,,,2"});
    f[0].counter = 1;
    Options o;
    base::StringSink sink;
    RecordWriter w(ConversionType::X12ToCsv, o, &sink);
    EXPECT_FALSE(w.writeRecord(f));
    EXPECT_EQ(f[0].counter, 1);
    EXPECT_EQ(sink.text(), "");
}

TEST(Writers, LineLayoutRowsPerServiceLine)
{
    auto f = table({"CLAIMID,20,CLM", "NOTE,20,NTE,,,,,,,4", "PROC1,10,SV1,,,,,,,,1", "PROC2,10,SV1,,,,,,,,2",
                    "PAID2,10,SVC,,,,,,,4,2", "KEEP,10,N1,,,,,,,3"});
    f[0].value = "C1";
    f[1].value = "once";
    f[2].value = "99213";
    f[3].value = "99214";
    f[4].value = "9.99";
    f[5].value = "payer";
    EXPECT_EQ(lineGroupCount(f), 2);
    EXPECT_EQ(write(f, "HO,SL", ConversionType::X12ToCsv),
              "CLAIMID,NOTE,PROC1,KEEP\r\nC1,once,99213,payer\r\nC1,,99214,9.99,payer\r\n")
        << "record-level values repeat; a level-4 value is written once; line 2's level-4 value reaches its row";
    EXPECT_EQ(f[5].value, "payer") << "level 3 outlives the record";
    EXPECT_EQ(f[0].value, "");
}

TEST(Writers, XmlLineLayoutLeavesRecordLevelElementsEmpty)
{
    auto f = table({"CLAIMID,20,CLM", "PROC1,10,SV1,,,,,,,,1"});
    f[0].value = "C1";
    f[1].value = "99213";
    const std::string out = write(f, "SL", ConversionType::X12ToXml);
    EXPECT_NE(out.find("<CLAIM>\r\n<CLAIMID></CLAIMID>\r\n<PROC1>99213</PROC1>\r\n</CLAIM>"), std::string::npos);
}

TEST(Writers, LineGroupCount)
{
    struct Case {
        std::vector<const char*> values; // for CLAIMID (record), L1, L2, L3, TOTAL (record)
        int expected;
    } cases[] = {
        {{"C", "", "", "", ""}, 1},
        {{"C", "a", "", "", "T"}, 1},
        {{"C", "a", "b", "", "T"}, 2},
        {{"C", "a", "", "c", "T"}, 3},
        {{"", "", "", "", ""}, 1},
    };
    for (const Case& c : cases) {
        auto f = table({"CLAIMID,1,CLM", "L1,1,SV1,,,,,,,,1", "L2,1,SV1,,,,,,,,2", "L3,1,SV1,,,,,,,,3", "TOTAL,1,CLM"});
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i].value = c.values[i];
        EXPECT_EQ(lineGroupCount(f), c.expected);
    }
}

TEST(Writers, OtherTypesWriteNothingButStillClear)
{
    auto f = table({"A,1,NM1"});
    f[0].value = "x";
    EXPECT_EQ(write(f, "HO", ConversionType::CsvToX12), "");
    EXPECT_EQ(f[0].value, "");
}
