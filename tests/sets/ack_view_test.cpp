// The 997/999 acknowledgement sheet: summary lines, error list, the printed data sheet and
// its "Send to:" flow, on small acknowledgements and on the real 997, 999 and TA1 files.
#include "sets/acknowledgements/ack_codes.h"
#include "sets/acknowledgements/ack_view.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/print_screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace sets;

namespace {

// The date is in the short form that the data sheet prints unchanged on each page header.
const print::PrintStamp kStamp{"13:45:07", "01/02/24"};

viewer::SegmentTable tableOf(const std::string& text)
{
    // These are the same delimiters the set bodies below are written with: ~, * and :.
    return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
}

viewer::SegmentTable fixture(const std::string& name)
{
    x12test::FakeUi ui;
    // The sample file is read through a FakeUi, so no dialog or message reaches a real screen, and
    // only the segment table is kept.
    return viewer::loadFile(testing_support::fixturePath(name), ui, false).table;
}

AcknowledgementSheet sheetOf(const std::string& type, const std::vector<std::string>& body)
{
    // Every small sheet is one set numbered 0001 of the given type, and readAcknowledgement sees
    // only its segment table.
    return readAcknowledgement(tableOf(x12test::interchange({x12test::set(type, "0001", body)})));
}

std::vector<std::string> linesOf(const AcknowledgementSheet& s) { return acknowledgementLines(s); }

} // namespace

TEST(AckCodes, WholeCodesAndWhatUnlistedCodesGive)
{
    struct Case {
        std::string got, expected;
    } cases[] = {
        {ackText(AckList::ElementErrorCode, "10"), "Exclusion condition violated"},
        {ackText(AckList::ElementErrorCode, "1"), "Mandatory data element missing"},
        {ackText(AckList::ElementErrorCode, "11"), ""},
        {ackText(AckList::ElementErrorCode, "I1"), ""}, // not the text of I10 or I11
        {ackText(AckList::SegmentErrorCode, "8"), "Segment has data element errors"},
        {ackText(AckList::SegmentErrorCode, "9"), "Error Code Not Set"},
        {ackText(AckList::SegmentErrorCode, ""), "Error Code Not Set"},
        {ackText(AckList::SetErrorCode, "23"), "Set control function unique error "},
        {ackText(AckList::SetErrorCode, "13"), "aithentification failed"},
        {ackText(AckList::SetErrorCode, "14"), ""},
        // The codes a 999's IK502 and a newer AK502 add, in their published wording.
        {ackText(AckList::SetErrorCode, "18"), "Transaction Set not in Functional Group"},
        {ackText(AckList::SetErrorCode, "19"), "Invalid Transaction Set Implementation Convention Reference"},
        {ackText(AckList::SetErrorCode, "I5"), "Implementation One or More Segments in Error"},
        {ackText(AckList::SetErrorCode, "I6"), "Implementation Convention Not Supported"},
        {ackText(AckList::SetErrorCode, "I"), ""},
        {ackText(AckList::AcknowledgementCode, "R "), "Rejected Advised"},
        {ackText(AckList::AcknowledgementCode, "P"), "Partially Accepted, At Least One Transaction Set Was Rejected"},
        {ackText(AckList::AcknowledgementCode, "Q"), ""},
        {ackText(AckList::InterchangeCode, "R"), "Rejected"},
        {ackText(AckList::InterchangeNote, "004"), "Segment Terminator Invalid "},
        {ackText(AckList::InterchangeNote, "031"), "Invalid Grade of Service Code"},
        {ackText(AckList::InterchangeNote, "4"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(AckSheet, SummaryInTheDialogsOrderThenTheErrorList)
{
    const AcknowledgementSheet s = sheetOf("997", {"AK1*HC*17456", "AK2*837*0001", "AK3*NM1*12*2010BA*8",
                                                   "AK4*3*1035*10", "AK4*9:2*67*1", "AK5*E*5", "AK9*E*1*1*1"});
    // The error count counts AK3 rows, not AK4s. Each AK3 opens a numbered entry giving its
    // position, loop and segment ID, followed by its code's sentence. Each AK4 adds the element
    // position, its reference number and its error text, then a blank line.
    EXPECT_EQ(linesOf(s),
              (std::vector<std::string>{
                  "Acknowledgement Error Count :  1",
                  "Interchange Acknowledgment Control Number :  ",
                  "Interchange Acknowledgement Date-Time :  ",
                  "Interchange Acknowledgement Code : ",
                  "Interchange Acknowledgement Note :  ",
                  "Group Control Number :  17456",
                  "Transaction Set Control Number :  0001",
                  "Transaction Set Acknowledgement Code :  Accepted But Errors Were Noted (Functional Group "
                  "Response)",
                  "Transaction Set Error Code :  One or more segments in error",
                  "1) In Segment 12, Loop 2010BA, the NM1",
                  "   Segment has data element errors.",
                  "   - Within this segment, element 3",
                  "     which is element 1035 of the transaction,",
                  "     has Exclusion condition violated.",
                  "",
                  // The last AK4, directly followed by AK5, is listed too.
                  "   - Within this segment, element 9:2",
                  "     which is element 67 of the transaction,",
                  "     has Mandatory data element missing.",
                  "",
              }));
}

TEST(AckSheet, TheLastResponseDecidesTheAcknowledgementCode)
{
    // summary holds the group, set, acknowledgement code and set error code lines at 0 to 3, the
    // four interchange lines at 4 to 7 and the error count at 8. acknowledgementLines prints index
    // 8 first, then 4 to 7, then 0 to 3.
    auto code = [](const std::vector<std::string>& body) { return sheetOf("997", body).summary[2]; };
    // AK9*R after AK5*A: the group's rejection is what the set line shows.
    EXPECT_EQ(code({"AK1*HC*1", "AK2*837*1", "AK5*A", "AK9*R*1*1*0"}),
              "Transaction Set Acknowledgement Code :  Rejected Advised (Functional Group Response)");
    // Here the AK5 comes after the AK9, so the set response is the last one and decides. The
    // suffix names which kind of response gave the code.
    EXPECT_EQ(code({"AK1*HC*1", "AK9*A*1*1*1", "AK2*837*1", "AK5*W"}),
              "Transaction Set Acknowledgement Code :  Rejected Validity (Transaction Set Response)");
    // A group of which some sets were rejected.
    EXPECT_EQ(code({"AK1*HC*1", "AK9*P*2*2*1"}), "Transaction Set Acknowledgement Code :  Partially Accepted, At "
                                                 "Least One Transaction Set Was Rejected (Functional Group Response)");
    // An unlisted code keeps only the suffix; no response at all leaves the value empty.
    EXPECT_EQ(code({"AK1*HC*1", "AK9*Q*2*2*1"}),
              "Transaction Set Acknowledgement Code :   (Functional Group Response)");
    // With neither AK5 nor AK9 there is no value and no suffix.
    EXPECT_EQ(code({"AK1*HC*1"}), "Transaction Set Acknowledgement Code :  ");
}

TEST(AckSheet, A999ListsIkSegmentsLikeAkSegmentsAndAnswersWithIk5)
{
    const AcknowledgementSheet s =
        sheetOf("999", {"AK1*HC*5*005010X222A1", "AK2*837*0002", "IK3*CLM*22**8", "CTX*CLM01:123", "IK4*2*782*1",
                        "IK5*R*5", "AK2*837*0003", "IK3*REF*57**3", "IK5*R*5", "AK9*R*2*2*0"});
    // The error count covers IK3 rows as well as AK3 rows, and the CTX between IK3 and IK4 adds no
    // line of its own.
    EXPECT_EQ(s.errorCount, 2u);
    EXPECT_EQ(s.summary[8], "Acknowledgement Error Count :  2");
    EXPECT_EQ(s.summary[3], "Transaction Set Error Code :  One or more segments in error");
    // The error code only a 999 gives for a set that broke its implementation guide.
    EXPECT_EQ(sheetOf("999", {"AK1*HC*5", "AK2*837*0002", "IK3*NM1*8**I4", "IK5*R*I5", "AK9*R*1*1*0"}).summary[3],
              "Transaction Set Error Code :  Implementation One or More Segments in Error");
    // An empty loop ID still prints "Loop ,". An IK3 without an IK4 gets only its heading and
    // sentence, with no blank line after it.
    EXPECT_EQ(s.errorLines(),
              (std::vector<std::string>{"1) In Segment 22, Loop , the CLM", "   Segment has data element errors.",
                                        "   - Within this segment, element 2",
                                        "     which is element 782 of the transaction,",
                                        "     has Mandatory data element missing.", "",
                                        "2) In Segment 57, Loop , the REF", "   Mandatory segment missing."}));
}

TEST(AckSheet, BadInputGivesEmptyValuesAndClearLines)
{
    // No AK1, AK2, AK5 or AK9: every value empty, no errors.
    const AcknowledgementSheet bare = sheetOf("997", {});
    EXPECT_EQ(bare.errorCount, 0u);
    EXPECT_TRUE(bare.errorLines().empty());
    EXPECT_EQ(bare.summary[0], "Group Control Number :  ");
    EXPECT_EQ(bare.summary[1], "Transaction Set Control Number :  ");
    EXPECT_EQ(bare.summary[3], "Transaction Set Error Code :  ");
    EXPECT_EQ(bare.summary[8], "Acknowledgement Error Count :  0");

    // An AK3 with empty elements and one with an unknown error code; an AK4 before any AK3;
    // an AK5 without its code.
    const AcknowledgementSheet odd = sheetOf("997", {"AK4*1", "AK3*", "AK3*N4*3**77", "AK5*"});
    // An AK4 before any AK3 still gives its element lines, ahead of the numbered entries, and
    // having no code it says "an error without a code". The empty AK3 and the one with code 77
    // both fall back to Error Code Not Set, and numbering starts at the first AK3.
    EXPECT_EQ(odd.errorLines(), (std::vector<std::string>{"   - Within this segment, element 1",
                                                          "     which is element  of the transaction,",
                                                          "     has an error without a code.", "",
                                                          "1) In Segment , Loop , the ", "   Error Code Not Set.",
                                                          "2) In Segment 3, Loop , the N4", "   Error Code Not Set."}));
    // An AK5 with no code still adds the Transaction Set Response suffix, with empty text before
    // it.
    EXPECT_EQ(odd.summary[2], "Transaction Set Acknowledgement Code :   (Transaction Set Response)");
}

// The implementation codes a 999 gives in IK304 (element 620) and IK403 (element 621), with
// their published texts; an unlisted element code is named rather than left out of its
// sentence.
TEST(AckSheet, ImplementationCodesOfA999HaveTheirTexts)
{
    struct Case {
        const char* segment;
        const char* line;
    };
    const Case segments[] = {
        {"I4", "   Implementation \"Not Used\" Segment Present."},
        {"I6", "   Implementation Dependent Segment Missing."},
        {"I7", "   Implementation Loop Occurs Under Minimum Times."},
        {"I8", "   Implementation Segment Below Minimum Use."},
        {"I9", "   Implementation Dependent \"Not Used\" Segment Present."},
    };
    for (const Case& c : segments) {
        const AcknowledgementSheet s =
            sheetOf("999", {"AK1*HC*1", "AK2*837*1", std::string("IK3*NM1*8*2010BA*") + c.segment});
        ASSERT_EQ(s.errorLines().size(), 2u) << c.segment;
        // An IK3 alone gives two lines, the heading and then the sentence for its IK304 code.
        EXPECT_EQ(s.errorLines()[1], c.line);
    }
    const Case elements[] = {
        {"I6", "     has Code Value Not Used in Implementation."},
        {"I9", "     has Implementation Dependent Data Element Missing."},
        {"I10", "     has Implementation \"Not Used\" Data Element Present."},
        {"I11", "     has Implementation Too Few Repetitions."},
        {"I12", "     has Implementation Pattern Match Failure."},
        {"I13", "     has Implementation Dependent \"Not Used\" Data Element Present."},
        {"12", "     has Too Many Repetitions."},
        {"13", "     has Too Many Components."},
        {"99", "     has error code 99."},
    };
    for (const Case& c : elements) {
        const AcknowledgementSheet s =
            sheetOf("999", {"AK1*HC*1", "AK2*837*1", "IK3*NM1*8**8", std::string("IK4*3*1035*") + c.segment});
        ASSERT_EQ(s.errorLines().size(), 6u) << c.segment;
        // Index 4 is the "has" line, after the heading, the segment sentence, the element position
        // and the reference number. An unlisted code such as 99 is named in the sentence.
        EXPECT_EQ(s.errorLines()[4], c.line);
    }
    // No sentence of the sheet is ever left empty.
    for (const char* code : {"I4", "I6", "I7", "I8", "I9", "I10", "I11", "I12", "I13", "12", "13", "", "X"}) {
        const AcknowledgementSheet s = sheetOf(
            "999", {"AK1*HC*1", "AK2*837*1", std::string("IK3*NM1*8**") + code, std::string("IK4*3*1*") + code});
        for (const std::string& line : s.errorLines()) {
            // An empty code and X both take the fallbacks, and neither may leave a sentence with
            // nothing before its period.
            EXPECT_NE(line, "     has .") << code;
            EXPECT_NE(line, "   .") << code;
        }
    }
}

// One sample file paired with the full list of lines its sheet should print.
struct RealAck {
    const char* file;
    std::vector<std::string> lines;
};

class RealAcknowledgements : public testing::TestWithParam<RealAck> { };

TEST_P(RealAcknowledgements, SheetOfTheWholeFile)
{
    const RealAck& c = GetParam();
    EXPECT_EQ(linesOf(readAcknowledgement(fixture(c.file))), c.lines);
}

// Each test is named by the first three characters of its file name, which differ for the three
// samples. The TA1 sample fills only the interchange lines and has no group or set values.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealAcknowledgements,
    testing::Values(
        RealAck{"997-stupidedi-5010-x230-bom-one-line.x12",
                {"Acknowledgement Error Count :  1", "Interchange Acknowledgment Control Number :  ",
                 "Interchange Acknowledgement Date-Time :  ", "Interchange Acknowledgement Code : ",
                 "Interchange Acknowledgement Note :  ", "Group Control Number :  17456",
                 "Transaction Set Control Number :  0002",
                 "Transaction Set Acknowledgement Code :  Partially Accepted, At Least One Transaction Set Was "
                 "Rejected (Functional Group Response)",
                 "Transaction Set Error Code :  One or more segments in error", "1) In Segment 22, Loop , the CLM",
                 "   Segment has data element errors.", "   - Within this segment, element 1",
                 "     which is element 1028 of the transaction,", "     has Mandatory data element missing.", ""}},
        RealAck{"999-stupidedi-5010-x231a1-bom-one-line.x12",
                {"Acknowledgement Error Count :  2", "Interchange Acknowledgment Control Number :  ",
                 "Interchange Acknowledgement Date-Time :  ", "Interchange Acknowledgement Code : ",
                 "Interchange Acknowledgement Note :  ", "Group Control Number :  17456",
                 "Transaction Set Control Number :  0003",
                 "Transaction Set Acknowledgement Code :  Partially Accepted, At Least One Transaction Set Was "
                 "Rejected (Functional Group Response)",
                 "Transaction Set Error Code :  One or more segments in error", "1) In Segment 22, Loop , the CLM",
                 "   Segment has data element errors.", "   - Within this segment, element 2",
                 "     which is element 782 of the transaction,", "     has Mandatory data element missing.", "",
                 "2) In Segment 57, Loop , the REF", "   Mandatory segment missing."}},
        RealAck{"ta1-uhin-ta1.x12",
                {"Acknowledgement Error Count :  0", "Interchange Acknowledgment Control Number :  000000100",
                 "Interchange Acknowledgement Date-Time :  030809 0823", "Interchange Acknowledgement Code : Rejected",
                 "Interchange Acknowledgement Note :  Invalid Interchange Content",
                 "Group Control Number :  ", "Transaction Set Control Number :  ",
                 "Transaction Set Acknowledgement Code :  ", "Transaction Set Error Code :  "}}),
    [](const auto& info) { return std::string(info.param.file).substr(0, 3); });

namespace {

// n segment errors without element errors: 2n error lines.
AcknowledgementSheet withSegmentErrors(int n)
{
    // AK3 positions run from 1 to n, so each entry's heading can be recognised by its number, and
    // AK5*R*5 sets the error code line.
    std::vector<std::string> body = {"AK1*HC*1", "AK2*837*1"};
    for (int i = 1; i <= n; ++i)
        body.push_back("AK3*NM1*" + std::to_string(i) + "*2010BA*8");
    body.push_back("AK5*R*5");
    return sheetOf("997", body);
}

std::string at(const print::Page& page, int line, int column)
{
    for (const print::Placement& p : page.items)
        if (p.line == line && p.column == column)
            return p.text;
    // A missing placement returns a marker naming the coordinates rather than an empty string. A
    // failed lookup therefore shows where it looked and cannot match an expected empty text.
    return "<nothing at " + std::to_string(line) + "," + std::to_string(column) + ">";
}

int errorLinesOn(const print::Page& page)
{
    int n = 0;
    for (const print::Placement& p : page.items)
        n += p.line >= 17 && p.line < 59;
    return n;
}

} // namespace

TEST(AckDataSheet, HeaderBlockOnEveryPageAndTwentyNineErrorLinesAPage)
{
    // 15 AK3: 30 error lines, one more than a page holds.
    const print::PageDocument doc = acknowledgementDataSheet(withSegmentErrors(15), kStamp);
    EXPECT_EQ(doc.previewTitle, "Preview X12 997 Data Sheet.");
    EXPECT_EQ(doc.orientation, print::Orientation::Portrait);
    ASSERT_EQ(doc.pages.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const print::Page& p = doc.pages[i];
        EXPECT_EQ(at(p, 1, 2), "ANSI X12 997 Acknowledgement Data Sheet");
        EXPECT_EQ(at(p, 1, 52), "      Page :  " + std::to_string(i + 1));
        EXPECT_EQ(at(p, 2, 52), "Print Time : 13:45:07");
        EXPECT_EQ(at(p, 3, 52), "Print Date : 01/02/24");
        EXPECT_EQ(at(p, 3, 2), "Total Error Count = 15");
        // Summary lines 5, 6, 7, 8, 1, 2, 3, 4 on lines 5 to 12.
        EXPECT_EQ(at(p, 5, 2), "Interchange Acknowledgment Control Number :  ");
        EXPECT_EQ(at(p, 9, 2), "Group Control Number :  1");
        EXPECT_EQ(at(p, 12, 2), "Transaction Set Error Code :  One or more segments in error");
        EXPECT_EQ(p.textAt(13), "");
    }
    EXPECT_EQ(errorLinesOn(doc.pages[0]), 29);
    EXPECT_EQ(at(doc.pages[0], 17, 2), "1) In Segment 1, Loop 2010BA, the NM1");
    EXPECT_EQ(at(doc.pages[0], 45, 2), "15) In Segment 15, Loop 2010BA, the NM1");
    EXPECT_EQ(at(doc.pages[0], 59, 60), "Continued.");
    EXPECT_EQ(errorLinesOn(doc.pages[1]), 1);
    EXPECT_EQ(at(doc.pages[1], 17, 2), "   Segment has data element errors.");
    EXPECT_EQ(doc.pages[1].textAt(59), std::string(36, ' ') + "End of 997 Acknowledgement Data Sheet.");
}

TEST(AckDataSheet, PagesOnlyForLinesThatAreLeft)
{
    struct Case {
        int segmentErrors;
        std::size_t pages;
    } cases[] = {{0, 1}, {14, 1}, {15, 2}, {29, 2}, {30, 3}};
    for (const Case& c : cases) {
        const print::PageDocument doc = acknowledgementDataSheet(withSegmentErrors(c.segmentErrors), kStamp);
        EXPECT_EQ(doc.pages.size(), c.pages) << c.segmentErrors;
        // Every document, including one without errors, ends with the end note on its last page.
        EXPECT_EQ(at(doc.pages.back(), 59, 36), "End of 997 Acknowledgement Data Sheet.") << c.segmentErrors;
    }
}

TEST(AckPrint, SendToPrinterFileClipboardOrCancel)
{
    testing_support::TempDir dir;
    const AcknowledgementSheet sheet = readAcknowledgement(fixture("999-stupidedi-5010-x231a1-bom-one-line.x12"));
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    // One context serves every call below, and each call's destination comes from the scripted
    // screens.
    print::PrintContext ctx{ui, system, screens, dir.path(), kStamp};

    screens.destinations = {print::Destination::Printer};
    EXPECT_EQ(printAcknowledgement(ctx, sheet), print::Destination::Printer);
    EXPECT_EQ(screens.waits, std::vector<std::string>{"Printing X12 997 Data Sheet ...."});
    ASSERT_EQ(screens.previews.size(), 1u);
    EXPECT_EQ(screens.previews[0].pages[0].textAt(3).substr(0, 22), "  Total Error Count = ");

    // "File" writes the lines --print writes.
    screens.destinations = {print::Destination::File};
    ui.fileAnswers.push_back(dir / "ack.txt");
    EXPECT_EQ(printAcknowledgement(ctx, sheet), print::Destination::File);
    // File and Clipboard both receive the plain summary and error lines joined together, not the
    // paged sheet; for File, the dialog answer is the save path.
    EXPECT_EQ(testing_support::readFile(dir / "ack.txt"), print::joinLines(acknowledgementLines(sheet)));

    screens.destinations = {print::Destination::Clipboard};
    EXPECT_EQ(printAcknowledgement(ctx, sheet), print::Destination::Clipboard);
    EXPECT_EQ(system.clipboard, print::joinLines(acknowledgementLines(sheet)));

    // Cancel, and a printer that is not there, print nothing.
    screens.destinations = {print::Destination::Cancel};
    EXPECT_EQ(printAcknowledgement(ctx, sheet), print::Destination::Cancel);
    screens.ready = false;
    screens.destinations = {print::Destination::Printer};
    // When the printer is not ready, its choice ends as Cancel and no preview is made, so the
    // preview count stays at one.
    EXPECT_EQ(printAcknowledgement(ctx, sheet), print::Destination::Cancel);
    EXPECT_EQ(screens.previews.size(), 1u);
}
