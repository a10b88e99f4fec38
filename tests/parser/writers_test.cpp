/*
 * Covers RecordWriter, which turns a field table into CSV or XML. start writes the header or
 * prolog, writeRecord writes one record and clears values by their level, and end closes the
 * output. lineGroupCount picks how many rows the service-line layout gives a record, and
 * xmlElementName turns field names into element names. The last test runs convert end to end with
 * a very large element.
 */
#include "parser/parser_helpers.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace parser;
using parser_test::mapText;

namespace {

std::vector<Field> table(std::initializer_list<const char*> lines)
{
    // parseField reads a FIELD line's items without the "FIELD=" key.
    std::vector<Field> out;
    for (const char* l : lines)
        out.push_back(parseField(l));
    return out;
}

// The fields are taken by reference so tests can see which values the record cleared.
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
    // Item 11 is the description, and the header shows it trimmed.
    auto f = table({"SUBID,16,NM1", "CLAIMAMT,10,CLM,,,,,,,,,  Claim Amount  "});
    f[0].value = "12345";
    f[1].value = " 100.00 ";
    EXPECT_EQ(write(f, "HO", ConversionType::X12ToCsv), "SUBID,Claim Amount\r\n12345, 100.00 \r\n");
    EXPECT_EQ(f[0].value, "") << "level-0 values end with the record";
    // The values were cleared by the first call, so this second call writes nothing at all.
    EXPECT_EQ(write(f, "", ConversionType::X12ToCsv), "") << "no header without HO, no row without values";
}

TEST(XmlWriter, RecordLayoutEscapesValues)
{
    auto f = table({"SUBID,16,NM1", "NOTE,10,NTE"});
    f[0].value = "12345";
    f[1].value = "A&B <C>";
    // There are two blanks before encoding, EXPORTDATA wraps the output and each record is one
    // CLAIM element.
    EXPECT_EQ(write(f, "", ConversionType::X12ToXml),
              "<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>\r\n<EXPORTDATA>\r\n<CLAIM>\r\n<SUBID>12345</SUBID>\r\n"
              "<NOTE>A&amp;B &lt;C&gt;</NOTE>\r\n</CLAIM>\r\n</EXPORTDATA>\r\n");
}

TEST(Writers, EmptyRecordWritesNothingAndKeepsCounters)
{
    // No value is set, so the record is empty. writeRecord returns false and the counter set to 1
    // stays.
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
    // Item 9 is a level (4 for NOTE and PAID2, 3 for KEEP) and item 10 is a service-line number.
    auto f = table({"CLAIMID,20,CLM", "NOTE,20,NTE,,,,,,,4", "PROC1,10,SV1,,,,,,,,1", "PROC2,10,SV1,,,,,,,,2",
                    "PAID2,10,SVC,,,,,,,4,2", "KEEP,10,N1,,,,,,,3"});
    f[0].value = "C1";
    f[1].value = "once";
    f[2].value = "99213";
    f[3].value = "99214";
    f[4].value = "9.99";
    f[5].value = "payer";
    // The highest service line with a value is 2, so the record gives two rows.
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
    // In the line layout CLAIMID has no service line, so its element is written empty while PROC1
    // is filled.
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
    // The writer writes nothing for CsvToX12 yet still clears the record's values.
    EXPECT_EQ(write(f, "HO", ConversionType::CsvToX12), "");
    EXPECT_EQ(f[0].value, "");
}

TEST(CsvWriter, HeaderHasTheColumnsOfTheRows)
{
    struct Case {
        const char* what;
        std::vector<const char*> fields;
        const char* options;
        const char* expected; // header row, then the record's first row
    } cases[] = {
        {"a description without a name", {"SUBID,16,NM1", ",10,CLM,,,,,,,,,Claim Amount", "CLAIMID,20,CLM"}, "HO",
         "SUBID,CLAIMID\r\nv0,v2\r\n"},
        {"the map's first field without a name", {",10,CLM,,,,,,,,,Claim Amount", "SUBID,16,NM1"}, "HO",
         ",SUBID\r\n,v1\r\n"},
        {"service line 0 and text in the line layout",
         {"CLAIMID,20,CLM", "NOTE,20,NTE,,,,,,,,0", "TEXT,20,NTE,,,,,,,,X", "PROC1,10,SV1,,,,,,,,1",
          "PROC2,10,SV1,,,,,,,,2", "PAID,10,SVC,,,,,,,,,Paid"},
         "HO,SL", "CLAIMID,NOTE,TEXT,PROC1,Paid\r\nv0,v1,v2,v3,v5\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<Field> f;
        for (const char* line : c.fields)
            f.push_back(parseField(line));
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i].value = "v" + std::to_string(i);
        const std::string out = write(f, c.options, ConversionType::X12ToCsv);
        // Only the header and the record's first row are compared, and the column counts are
        // checked below.
        EXPECT_EQ(out.substr(0, std::string(c.expected).size()), c.expected) << c.what;
        const auto rows = parser_test::rows(out);
        ASSERT_GE(rows.size(), 2u) << c.what;
        EXPECT_EQ(rows[0].size(), rows[1].size()) << c.what;
    }
}

TEST(XmlWriter, FieldNamesThatAreNoXmlNamesBecomeValidElementNames)
{
    // Disallowed characters, ':' among them, become '_'. A leading digit or '-' and a leading
    // "xml" in any case get '_' put in front. Outer blanks are dropped, while '.', '-' and '_' are
    // kept.
    const std::pair<const char*, const char*> names[] = {
        {"SUBID", "SUBID"},        {"CLAIM AMT", "CLAIM_AMT"}, {"A&B", "A_B"},     {"1STNAME", "_1STNAME"},
        {"xmlNote", "_xmlNote"},   {"XML_ID", "_XML_ID"},      {" PAD ", "PAD"},   {"A.B-C_D", "A.B-C_D"},
        {"<X>", "_X_"},            {"-DASH", "_-DASH"},        {"NO:NS", "NO_NS"},
    };
    for (auto [name, element] : names)
        EXPECT_EQ(xmlElementName(name), element) << name;

    auto f = table({"CLAIM AMT,10,CLM", "1ST,10,NM1", "GOOD,5,REF"});
    f[0].value = "100";
    f[1].value = "JO";
    f[2].value = "G";
    Options o = parseOptions("SL");
    base::StringSink sink;
    // w only writes the prolog and EXPORTDATA around the records. The loop's writers add one
    // record in the record layout and one in the SL layout, whose fields have no service line and
    // so come out empty.
    RecordWriter w(ConversionType::X12ToXml, o, &sink);
    w.start(f, false);
    for (Options layout : {Options{}, o}) {
        RecordWriter each(ConversionType::X12ToXml, layout, &sink);
        f[0].value = "100";
        f[1].value = "JO";
        f[2].value = "G";
        each.writeRecord(f);
    }
    w.end();
    const std::string xml = sink.text();
    EXPECT_NE(xml.find("<CLAIM_AMT>100</CLAIM_AMT>\r\n<_1ST>JO</_1ST>\r\n<GOOD>G</GOOD>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<CLAIM_AMT></CLAIM_AMT>\r\n<_1ST></_1ST>\r\n<GOOD></GOOD>"), std::string::npos) << xml;
    testing_support::TempDir dir;
    const std::string path = dir.write("out.xml", xml);
    // xmllint must be on the PATH. A status of 0 means the file parsed as well-formed XML.
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0) << xml;
}

TEST(XmlWriter, EscapingKeepsPlainRunsAndBlanksControlBytes)
{
    struct Case {
        std::string value;
        std::string element;
        long blanked;
    };
    const Case cases[] = {
        {"plain", "<N>plain</N>", 0},
        {"&", "<N>&amp;</N>", 0},
        {"a<b>c&", "<N>a&lt;b&gt;c&amp;</N>", 0},
        {std::string("a\x01" "b\tc\x1f", 6), "<N>a b\tc </N>", 2},
        {"", "<N></N>", 0},
    };
    for (const Case& c : cases) {
        auto f = table({"N,1,NTE", "M,1,NTE"});
        f[0].value = c.value;
        f[1].value = "x"; // a record is written also when the first value is empty
        Options o;
        base::StringSink sink;
        RecordWriter w(ConversionType::X12ToXml, o, &sink);
        // Without start there is no prolog, so the sink holds the CLAIM element alone.
        w.writeRecord(f);
        EXPECT_EQ(sink.text(), "<CLAIM>\r\n" + c.element + "\r\n<M>x</M>\r\n</CLAIM>\r\n") << c.value;
        EXPECT_EQ(w.replacedControlBytes(), c.blanked) << c.value;
    }
}

// An element far larger than any real one, read by several fields: every field writes it
// whole, CSV cells and XML content alike, also where escapes fall across the pieces the
// writer sends it out in.
TEST(Writers, HugeValueReadByManyFieldsIsWrittenWholeByEach)
{
    std::string big;
    // Every seventh piece is "A&B<", so escapes turn up throughout a value of at least 300,000
    // bytes.
    for (int i = 0; big.size() < 300000; ++i)
        big += i % 7 == 0 ? "A&B<" : "0123456789";
    std::string escaped;
    for (char c : big)
        escaped += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    const std::string x12 = "ISA*00*          *00*          *ZZ*S              *ZZ*R              *230101*1200*^*00501*"
                            "000000001*0*P*:~ST*837*0001~NTE*ADD*" +
                            big + "~SE*3*0001~";
    // N1 and N2 read element 2 and K reads element 1. N3 adds the qualifier ADD.
    const std::string map = mapText({"FIELD=N1,1,NTE,,,2", "FIELD=N2,1,NTE,,,2", "FIELD=K,1,NTE,,,1",
                                     "FIELD=N3,1,NTE,ADD,2,2"});
    const std::string csv = parser_test::convert(x12, map).text;
    // CSV writes the value raw, '&' and '<' included, and once for each field that reads it.
    EXPECT_EQ(csv, big + "," + big + ",ADD," + big + "\r\n");
    // The line layouts send it out the same way.
    EXPECT_EQ(parser_test::convert(x12, map, "SL").text, csv);
    EXPECT_EQ(parser_test::convert(x12, map, "ML").text, csv);
    const std::string xml = parser_test::convert(x12, map, "", ConversionType::X12ToXml).text;
    // XML escapes every '&' and '<' in each copy, exactly as the hand-built escaped string does.
    EXPECT_EQ(xml, "<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>\r\n<EXPORTDATA>\r\n<CLAIM>\r\n<N1>" + escaped +
                       "</N1>\r\n<N2>" + escaped + "</N2>\r\n<K>ADD</K>\r\n<N3>" + escaped + "</N3>\r\n</CLAIM>\r\n"
                       "</EXPORTDATA>\r\n");
}
