// Reading CSV and XML sources into records.
#include "parser/csv_input.h"
#include "parser/xml_input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

namespace {

// Reads every record of text with at most maxColumns columns; push_back copies cols, so each row
// keeps its own values while the same vector is passed to next again.
Rows csvRows(std::string_view text, std::size_t maxColumns = 10)
{
    parser::CsvRecords r(text, maxColumns);
    Rows rows;
    std::vector<std::string> cols;
    while (r.next(cols))
        rows.push_back(cols);
    return rows;
}

using Stored = std::vector<std::pair<std::string, std::string>>;

// Result of one XML read: the records collected, the success flag read returns and the reader's
// error text.
struct XmlRead {
    std::vector<Stored> records;
    bool ok;
    std::string error;
};

// The first callback gets each element name and value and adds them to the current record; the
// second runs at the end of each claim, stores that record and empties it for the next. The error
// is read after read returns.
XmlRead xmlRecords(std::string_view text)
{
    parser::XmlRecords reader(text);
    XmlRead r;
    Stored current;
    r.ok = reader.read([&](std::string_view n, std::string v) { current.emplace_back(std::string(n), v); },
                       [&] {
                           r.records.push_back(current);
                           current.clear();
                       });
    r.error = reader.error();
    return r;
}

} // namespace

// With CR line ends a CR ends the record and the LF after it reads as a blank, so the second
// record begins " c"; in "a\nb,c\rd\r" the LF inside the first line turns "a\nb" into "a b".
TEST(CsvRecords, LinesEndAtCarriageReturnsAndLineFeedsReadAsBlanks)
{
    EXPECT_EQ(csvRows("a,b\r\nc,d\r\n"), (Rows{{"a", "b"}, {" c", "d"}}));
    EXPECT_EQ(csvRows("a\nb,c\rd\r"), (Rows{{"a b", "c"}, {"d"}}));
    // countCsvRecords counts the same two records.
    EXPECT_EQ(parser::countCsvRecords("a,b\r\nc,d\r\n"), 2);
}

// With no CR anywhere, lineFeedLines is set, each LF ends a record without adding a blank, and the
// unended "c,d" still counts.
TEST(CsvRecords, FilesWithoutCarriageReturnsEndLinesAtLineFeeds)
{
    parser::CsvRecords r("a,b\nc,d\n", 10);
    EXPECT_TRUE(r.lineFeedLines());
    EXPECT_EQ(csvRows("a,b\nc,d\n"), (Rows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(parser::countCsvRecords("a,b\nc,d"), 2);
}

// Empty and blank-only lines yield no record: after "a,b" comes " c","d", its leading blank being
// the LF after the last CR; lastRecordUnterminated is set because "c,d" has no CR.
TEST(CsvRecords, BlankLinesAreNoRecordsAndAnUnendedLastLineIsOne)
{
    parser::CsvRecords r("a,b\r\n\r\n  \r\nc,d", 10);
    std::vector<std::string> cols;
    ASSERT_TRUE(r.next(cols));
    ASSERT_TRUE(r.next(cols));
    EXPECT_EQ(cols, (std::vector<std::string>{" c", "d"}));
    EXPECT_TRUE(r.lastRecordUnterminated());
    EXPECT_FALSE(r.next(cols));
    EXPECT_EQ(parser::countCsvRecords("a,b\r\n\r\n  \r\nc,d"), 2);

    // The line feed after the last CR LF is no unended record.
    parser::CsvRecords ended("a,b\r\n", 10);
    ASSERT_TRUE(ended.next(cols));
    EXPECT_FALSE(ended.next(cols));
    EXPECT_FALSE(ended.lastRecordUnterminated());
    // Empty text and text of blank lines count zero records.
    EXPECT_EQ(parser::countCsvRecords(""), 0);
    EXPECT_EQ(parser::countCsvRecords("\r\n\r\n"), 0);
}

// Quotes have no meaning: every comma splits, so "\"a,b\",c,d" with two columns keeps "\"a" and
// "b\"" and drops the rest; ",,\r" with room for five gives three empty columns, not five.
TEST(CsvRecords, NoQuotingAndColumnsBeyondTheFieldsDropped)
{
    EXPECT_EQ(csvRows("\"a,b\",c,d\r", 2), (Rows{{"\"a", "b\""}}));
    EXPECT_EQ(csvRows(",,\r", 5), (Rows{{"", "", ""}}));
}

// The declaration and the EXPORTDATA wrapper add nothing to a record; each CLAIM becomes one list
// of name and value pairs in document order, with the five predefined entities decoded.
TEST(XmlRecords, FlatElementsOfEachClaim)
{
    const XmlRead r = xmlRecords("<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>\r\n<EXPORTDATA>\r\n<CLAIM>\r\n"
                                 "<SUBID>12345</SUBID>\r\n<AMT>1&amp;2 &lt;3&gt; &quot;x&apos;</AMT>\r\n</CLAIM>\r\n"
                                 "<CLAIM>\r\n<SUBID>2</SUBID>\r\n</CLAIM>\r\n</EXPORTDATA>\r\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0], (Stored{{"SUBID", "12345"}, {"AMT", "1&2 <3> \"x'"}}));
    EXPECT_EQ(r.records[1], (Stored{{"SUBID", "2"}}));
}

// A UTF-8 byte order mark, the declaration and a comment are skipped; the BATCH container arrives
// in the first record as a name with an empty value, and the children of LINELEVEL join the
// claim's list with no LINELEVEL entry of their own.
TEST(XmlRecords, ByteOrderMarkCommentsAndClosingContainersLoseNothing)
{
    const XmlRead r = xmlRecords("\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- made by hand --><EXPORTDATA><BATCH>"
                                 "<SENDERID>S</SENDERID></BATCH><CLAIM><A>1</A><LINELEVEL><L1>x</L1></LINELEVEL>"
                                 "<B>2</B></CLAIM></EXPORTDATA>");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0], (Stored{{"BATCH", ""}, {"A", "1"}, {"L1", "x"}, {"B", "2"}}));
}

// A lone CLAIM with no wrapper and nothing after its end tag is still stored.
TEST(XmlRecords, TheLastClaimCountsEvenWithNothingAfterIt)
{
    const XmlRead r = xmlRecords("<CLAIM><A>1</A></CLAIM>");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.records.size(), 1u);
}

// Each error counts claims: an open claim at the end is number 2, a second opening tag inside
// claim 1 reports claim 1, and a closing tag before any opening one reports claim 0.
TEST(XmlRecords, ClaimsThatDoNotCloseAreReported)
{
    struct C {
        const char* text;
        const char* error;
    } cases[] = {
        {"<EXPORTDATA><CLAIM><A>1</A></CLAIM><CLAIM><A>2</A>", "CLAIM element 2 is not closed"},
        {"<EXPORTDATA><CLAIM><A>1</A><CLAIM><A>2</A></CLAIM>", "CLAIM element 1 is not closed"},
        {"<A>1</A></CLAIM>", "closing CLAIM tag without an opening one after CLAIM element 0"},
    };
    for (const C& c : cases) {
        const XmlRead r = xmlRecords(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error);
    }
}

// Text with no CLAIM element, even with stray < and > characters, reads as a success with no
// records.
TEST(XmlRecords, TextThatIsNotXmlHoldsNoRecords)
{
    const XmlRead r = xmlRecords("ISA*00*    ~GS*HC~ a > b, c < d\r\n");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.records.empty());
}

// batchElement finds the batch although it opens as <batch> and closes as </BATCH>; firstTagValue
// takes a list of candidate tags, decodes &amp;, and gives nothing when no candidate is inside the
// batch, as VERSION only occurs in the claim. With both SenderId and ISA06 present, the value
// expected is that of ISA06.
TEST(XmlTags, BatchElementAndFirstTagValues)
{
    const std::string text = "<EXPORTDATA><batch><ISA06>ONE</ISA06><SenderId>TWO</SenderId><GS01>H&amp;C</GS01>"
                             "</BATCH><CLAIM><VERSION>X</VERSION></CLAIM>";
    auto batch = parser::batchElement(text);
    ASSERT_TRUE(batch);
    EXPECT_EQ(parser::firstTagValue(*batch, {"SENDERID", "ISA06"}), "ONE");
    EXPECT_EQ(parser::firstTagValue(*batch, {"FUNCTIONID", "GS01"}), "H&C");
    EXPECT_FALSE(parser::firstTagValue(*batch, {"VERSION", "GS08"}));
    EXPECT_FALSE(parser::batchElement("<CLAIM></CLAIM>"));
}

// lineLevelMaximum gives the highest number ending a tag inside any LINELEVEL, 2 from PROC2 here,
// and nothing when there is no LINELEVEL; numberedTagMaximum finds 12 from PROC12 and skips PROCX,
// whose suffix is no number.
TEST(XmlTags, ServiceLineMaximum)
{
    EXPECT_EQ(parser::lineLevelMaximum("<CLAIM><LINELEVEL><PROC1>a</PROC1><CHG1>1</CHG1><PROC2>b</PROC2>"
                                       "</LINELEVEL><LINELEVEL><PROC1>c</PROC1></LINELEVEL></CLAIM>"),
              2);
    EXPECT_FALSE(parser::lineLevelMaximum("<CLAIM><PROC1>a</PROC1></CLAIM>"));
    EXPECT_EQ(parser::numberedTagMaximum("<PROC1>a</PROC1><PROC12>b</PROC12><PROCX>c</PROCX>", "PROC"), 12);
}
