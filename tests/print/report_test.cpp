/*
 * Checks the report module end to end: report letters and names map to a ReportFormat, and each
 * format proposes its own save-dialog title and file name. reportDocument renders one title, the
 * rows and a PrintStamp as text, HTML or RTF. The PDF path lays the same text lines out into
 * PdfPage lists with reportPdfPages and then passes them to a PdfWriter through renderPdfReport.
 * Most cases share the stamp and rows below, and the expected strings pin every line break, escape
 * and position.
 */
#include "print/report.h"

#include <algorithm>

#include "support/print_screens.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Time comes first in the stamp and the date second. The expected footers print the date before
// the time, so swapping the two fields would change every footer check.
const PrintStamp kStamp{"13:45:07", "2024/01/02"};
// The third row holds a less-than sign and an ampersand, which the HTML test expects escaped,
// while the greater-than signs of the row markers stay as written.
const std::vector<std::string> kRows = {"       - ISA*00~", "     1> - ST*835*0001", "     2> - CLP*A<1>&B"};

} // namespace

TEST(ReportFormats, LettersAndNamesChooseTheFormat)
{
    struct Case {
        const char* letter;
        const char* name;
        std::optional<ReportFormat> format;
    } cases[] = {
        {"A", "text", ReportFormat::Text},
        {"B", "html", ReportFormat::Html},
        {"C", "rtf", ReportFormat::Rtf},
        {"D", "pdf", ReportFormat::Pdf},
        {"", "", std::nullopt},
        {"E", "PDF", std::nullopt},
    };
    // Matching is exact and case sensitive: an empty letter or name, an unlisted letter and the
    // upper-case name PDF all give no format.
    for (const Case& c : cases) {
        EXPECT_EQ(reportFormatForLetter(c.letter), c.format) << c.letter;
        EXPECT_EQ(reportFormatNamed(c.name), c.format) << c.name;
    }
}

TEST(ReportFormats, EachFormatProposesItsOwnFile)
{
    struct Case {
        ReportFormat format;
        const char* title;
        const char* name;
    } cases[] = {
        {ReportFormat::Text, "Formatting to Text", "format.txt"},
        {ReportFormat::Html, "Formatting to HTML", "format.htm"},
        {ReportFormat::Rtf, "Formatting to RTF", "format.rtf"},
        {ReportFormat::Pdf, "Formatting to PDF", "format.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(reportFileChoice(c.format).title, c.title);
        EXPECT_STREQ(reportFileChoice(c.format).defaultName, c.name);
    }
}

TEST(ReportDocument, TextHoldsTitleRowsAndStampAndNothingElse)
{
    const std::string rule(60, '-');
    // The text layout is the title, a 60-dash rule, a blank line, one CRLF-ended line per row, the
    // rule, a blank line, the stamp over two lines (the time line indented by one space), the rule
    // and a final blank line. Any added header or footer line breaks this expectation.
    EXPECT_EQ(reportDocument(ReportFormat::Text, kRows, kStamp),
              "X12 Report\r\n" + rule + "\r\n\r\n" + kRows[0] + "\r\n" + kRows[1] + "\r\n" + kRows[2] + "\r\n" + rule +
                  "\r\n\r\nGenerated - Date:2024/01/02\r\n Time:13:45:07\r\n" + rule + "\r\n\r\n");
}

TEST(ReportDocument, HtmlEscapesRowsInsideItsPreBlock)
{
    // Rows are joined with <BR> inside one PRE block with no line breaks between them. The stamp
    // follows the closing PRE and an HR, and rows of plain ASCII declare windows-1252.
    EXPECT_EQ(reportDocument(ReportFormat::Html, kRows, kStamp),
              "<HTML>\r\n<HEAD>\r\n"
              "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
              "<TITLE>X12 Report</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"ffffff\">\r\n<PRE>\r\n"
              "       - ISA*00~<BR>     1> - ST*835*0001<BR>     2> - CLP*A&lt;1>&amp;B<BR>"
              "</PRE><HR>\r\nGenerated - Date:2024/01/02\r\n Time:13:45:07<BR>\r\n<HR>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST(ReportDocument, RtfEscapesBackslashesAndBraces)
{
    // In the C++ source each doubled backslash is one byte, so the row holds one backslash and a
    // pair of braces. The output doubles the backslash, puts one before each brace, and ends every
    // row with \par, a space and CRLF.
    const std::string rtf = reportDocument(ReportFormat::Rtf, {"     1> - ST\\835{x}"}, kStamp);
    EXPECT_EQ(rtf, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Tms Rmn;}{\\f20\\froman emperorPS;}"
                   "{Fsl240\\f5\\fmodern elite;}}\\par X12 Report \\par\r\n\\par\r\n"
                   "     1> - ST\\\\835\\{x\\}\\par \r\n\\par\r\nGenerated - Date:2024/01/02\r\n Time:13:45:07\r\n"
                   "\\par\r\n\\par\r\n}\r\n");
}

TEST(ReportDocument, TextBeyondAsciiIsEscapedInRtfAndNamedInHtml)
{
    struct Case {
        const char* what;
        std::string row;
        std::string rtfRow;  // the row as the RTF file writes it
        const char* charset; // what the HTML page names
    } cases[] = {
        {"a Windows-1252 apostrophe", "NM1*IL*1*O\x92" "BRIEN", "NM1*IL*1*O\\'92BRIEN", "windows-1252"},
        {"Windows-1252 accents", "N3*CAF\xc9 \xe9", "N3*CAF\\'c9 \\'e9", "windows-1252"},
        {"a UTF-8 apostrophe", "NM1*IL*1*O\xe2\x80\x99" "BRIEN", "NM1*IL*1*O\\u8217?BRIEN", "utf-8"},
        {"a UTF-8 accent and a character past 16 bits", "N3*CAF\xc3\xa9 \xf0\x9f\x98\x80",
         "N3*CAF\\u233? \\u-10179?\\u-8704?", "utf-8"},
        {"a cut UTF-8 character is a Windows-1252 byte", "N3*A\xc3", "N3*A\\'c3", "windows-1252"},
        {"plain ASCII", "N3*MAIN {ST}", "N3*MAIN \\{ST\\}", "windows-1252"},
    };
    for (const Case& c : cases) {
        const std::string rtf = reportDocument(ReportFormat::Rtf, {c.row}, kStamp);
        EXPECT_NE(rtf.find("\r\n\\par\r\n" + c.rtfRow + "\\par \r\n"), std::string::npos) << c.what << "\n" << rtf;
        EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
            << c.what;
        const std::string html = reportDocument(ReportFormat::Html, {c.row}, kStamp);
        EXPECT_NE(html.find(std::string("<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=") +
                            c.charset + "\">\r\n"),
                  std::string::npos)
            << c.what;
        // HTML keeps the row's bytes unchanged and only the charset in its META line differs. A
        // lone lead byte with no continuation keeps the page windows-1252, as the cut-character
        // case shows.
        EXPECT_NE(html.find(c.row + "<BR>"), std::string::npos) << c.what; // the bytes themselves, unchanged
    }
}

TEST(ReportPdf, SixtyLinesAPageFrom750DownTo40)
{
    // The text report has 9 framing lines; 120 rows make 129 lines: pages of 60, 60 and 9.
    std::vector<std::string> rows;
    for (int i = 1; i <= 120; ++i)
        rows.push_back("row " + std::to_string(i));
    const std::vector<PdfPage> pages = reportPdfPages(rows, kStamp);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 60u);
    EXPECT_EQ(pages[1].size(), 60u);
    EXPECT_EQ(pages[2].size(), 9u);
    EXPECT_EQ(pages[0].front().text, "X12 Report");
    EXPECT_EQ(pages[0].front().fromBottom, 750);
    // Lines step 12 points apart, so the sixtieth line sits at 750 - 59 * 12 = 42, above the floor
    // of 40 checked below.
    EXPECT_EQ(pages[0].back().fromBottom, 42);
    EXPECT_EQ(pages[1].front().fromBottom, 750);
    for (const PdfPage& page : pages)
        for (const PdfText& t : page) {
            EXPECT_EQ(t.left, 20);
            EXPECT_GE(t.fromBottom, 40);
        }
    EXPECT_EQ(pages[2][5].text, "Generated - Date:2024/01/02");
    EXPECT_EQ(pages[2][6].text, " Time:13:45:07");
}

TEST(ReportPdf, ARowWiderThanThePageGoesOnOnTheNextLine)
{
    const std::string wide(kPdfColumns + 5, 'X');
    const std::vector<PdfPage> pages = reportPdfPages({wide}, kStamp);
    ASSERT_EQ(pages.size(), 1u);
    // Index 3 is the first line after the title, the rule and the blank line. A row longer than
    // kPdfColumns is cut at exactly kPdfColumns characters, and the remainder goes on the next
    // line, 12 points lower.
    EXPECT_EQ(pages[0][3].text, std::string(kPdfColumns, 'X'));
    EXPECT_EQ(pages[0][4].text, "XXXXX");
    EXPECT_EQ(pages[0][4].fromBottom, pages[0][3].fromBottom - 12);
}

TEST(ReportPdf, PagesGoThroughTheWriter)
{
    // The recording writer keeps every page it receives, with each text's font size. Once fails is
    // set, renderPdfReport gives a result that tests false.
    x12test::RecordingPdfWriter writer;
    const auto bytes = renderPdfReport(writer, reportPdfPages({"row"}, kStamp));
    ASSERT_TRUE(bytes);
    ASSERT_EQ(writer.pages.size(), 1u);
    EXPECT_EQ(writer.pages[0][3].text, "row");
    EXPECT_EQ(writer.pages[0][3].points, kPdfFontPoints);
    writer.fails = true;
    EXPECT_FALSE(renderPdfReport(writer, reportPdfPages({"row"}, kStamp)));
}
