// The viewer's segment dump (80-column print of the file), the lines of the segment view and
// its dialog model.
#include "viewer/segment_dump.h"
#include "sets/segments/segment_lines.h"
#include "viewer/segment_view.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/print_screens.h"

#include <gtest/gtest.h>

using namespace print;
using namespace viewer;

namespace {

// A fixed time and date stamp, so the page headers that dumpDocument builds compare equal on every
// run.
const PrintStamp kStamp{"13:45:07", "01/02/24"};

} // namespace

TEST(SegmentDump, NumberingAndEightyColumnContinuation)
{
    // The NTE is 8 + 90 + 1 = 99 characters long, so it cannot fit on one print line and is split.
    const std::string longSeg = "NTE*ADD*" + std::string(90, 'X') + "~";
    const std::string bytes = "ISA*1~\r\nGS*2~\r\nST*3~\r\nBHT*4~\r\n" + longSeg + "\r\nSE*6~";
    auto lines = dumpLines(bytes, '~', nullptr);
    // There are seven lines here but six segments, because the NTE takes two lines. The "\r\n"
    // after each terminator adds no line of its own.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, "    > ISA*1~");
    EXPECT_EQ(lines[2].text, "    > ST*3~");
    // The first three print lines carry no number. Numbering starts at the fourth print line,
    // which is BHT here.
    EXPECT_EQ(lines[3].text, "   1> BHT*4~");
    // The first part of the split NTE holds 80 characters of the segment (8 + 72 X). The remaining
    // 19 characters go on a line that takes the next number, so the SE that follows is numbered 4,
    // not 3.
    EXPECT_EQ(lines[4].text, "   2> NTE*ADD*" + std::string(72, 'X'));
    EXPECT_EQ(lines[5].text, "   3> " + std::string(18, 'X') + "~");
    EXPECT_EQ(lines[6].text, "   4> SE*6~");

    // A carriage-return terminator keeps one segment per line.
    auto cr = dumpLines("ISA*1\rGS*2\r\nST*3\r", '\r', nullptr);
    // With '\r' as the terminator, the LF in "GS*2\r\n" does not add a line, so three segments
    // give three lines.
    ASSERT_EQ(cr.size(), 3u);
    EXPECT_EQ(cr[1].text, "    > GS*2");
}

TEST(SegmentDump, ErrorNotesFollowTheirLine)
{
    const std::string bytes = x12test::interchange({x12test::set("837", "1", {"NM1*IL*1*DOE"})});
    viewer::SegmentTable t = viewer::loadSegmentTable(bytes, x12::Delimiters{'~', '*', ':'});
    // Row 3 is the NM1, since rows count from the ISA: ISA is 0, GS 1, ST 2.
    t.notes(3).segmentErrors.push_back("Segment has data element errors");
    t.notes(3).elementErrors.push_back("Invalid code value");
    auto lines = dumpLines(bytes, '~', &t);
    // The 106-character ISA takes two print lines, so the ST is numbered 1.
    EXPECT_EQ(lines[3].text, "   1> ST*837*1*005010X222A1~");
    // A row with notes is marked "**". Its segment errors and element errors follow it on indented
    // lines, and those lines do not take a number, so the SE is numbered 3.
    EXPECT_EQ(lines[4].text, "**   2> NM1*IL*1*DOE~");
    EXPECT_EQ(lines[5].text, "          - Segment Error : Segment has data element errors");
    EXPECT_EQ(lines[6].text, "               - Element Error : Invalid code value");
    EXPECT_EQ(lines[7].text, "   3> SE*3*1~");
}

TEST(SegmentDump, PagesAndEndMark)
{
    std::vector<DumpLine> lines;
    for (int i = 0; i < 60; ++i)
        lines.push_back({"x", false});
    // Sixty one-line entries overflow the first page. That page ends with the continuation mark on
    // row 60, and the body of the second page starts at row 6.
    PageDocument doc = dumpDocument("claims.x12", lines, kStamp);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].textAt(0), kDumpTitle);
    EXPECT_EQ(doc.pages[0].textAt(2).substr(0, 21), "  File : claims.x12  ");
    EXPECT_EQ(doc.pages[0].textAt(60), std::string(50, ' ') + "Continued on next page.");
    EXPECT_EQ(doc.pages[1].textAt(56), std::string(50, ' ') + "End of X12 File Printing.");
    EXPECT_EQ(doc.pages[1].textAt(6), "x");
    // A last page written past line 55 puts the end mark on a page of its own.
    lines.resize(52);
    // A 52-line last page runs past the line the end mark needs, so the mark gets a second page. A
    // 49-line last page stops short of that line, so the mark fits on the same page.
    EXPECT_EQ(dumpDocument("f", lines, kStamp).pages.size(), 2u);
    lines.resize(49);
    EXPECT_EQ(dumpDocument("f", lines, kStamp).pages.size(), 1u);
}

TEST(SegmentDump, MissingFilePrintsHeaderAndEndMarkOnly)
{
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    PrintContext ctx{ui, system, screens, "/tmp", kStamp};
    // This is the scripted destination choice, and printSegmentDump returns it even though the
    // file could not be read.
    screens.destinations = {Destination::Printer};
    EXPECT_EQ(printSegmentDump(ctx, "/nonexistent/file.x12", nullptr), Destination::Printer);
    ASSERT_EQ(screens.previews.size(), 1u);
    EXPECT_EQ(screens.previews[0].pages.size(), 1u);
    EXPECT_EQ(screens.previews[0].previewTitle, "Preview X12 File.");
    EXPECT_EQ(screens.waits, std::vector<std::string>{"Printing X12 File ...."});
}

TEST(SegmentViewLines, FiveViews)
{
    const std::string bytes = x12test::interchange({x12test::set("837", "1", {"NM1*IL*1*DOE"})});
    viewer::SegmentTable t = viewer::loadSegmentTable(bytes, x12::Delimiters{'~', '*', ':'});
    t.notes(3).segmentErrors.push_back("Bad");
    // Rows before the ST have no number in view 2.
    EXPECT_EQ(viewer::segmentLine(t, 0, 2), "        - " + std::string(t.text(0)));
    EXPECT_EQ(viewer::segmentLine(t, 3, 2), "     2> - NM1*IL*1*DOE");
    // View 5 counts rows from the ISA (row 3 is numbered 4), while views 2 to 4 count from the ST
    // (row 3 is numbered 2).
    EXPECT_EQ(viewer::segmentLine(t, 3, 5), "     4> - NM1*IL*1*DOE");
    // View 1 adds the loop name and a "*" flag, and ends the line with "Segment Error" when the
    // row has segment errors.
    EXPECT_EQ(viewer::segmentLine(t, 3, 1), "*     2>2010BA--- NM1*IL*1*DOE  Segment Error");
    // View 3 shows the ID followed by the segment's errors. View 4, on the next line, shows the ID
    // alone.
    EXPECT_EQ(viewer::segmentLine(t, 3, 3), "     2> - NM1 Bad");
    EXPECT_EQ(viewer::segmentLine(t, 3, 4), "     2> - NM1 ");

    // A table cut down to start at the ST still numbers the ST as 1. Numbering follows the ST, not
    // the row index.
    viewer::SegmentTable fromSt = t.withRows({t.row(2), t.row(3)});
    EXPECT_EQ(viewer::segmentLine(fromSt, 0, 2), "     1> - ST*837*1*005010X222A1");
}

TEST(SegmentViewLines, ElementDialogLines)
{
    // CLM05 holds three components, so element 5 reports their count and its raw text. The empty
    // elements 3 and 4 are still listed.
    viewer::SegmentTable t = viewer::loadSegmentTable("CLM*A1*100***11:B:1~", x12::Delimiters{'~', '*', ':'});
    EXPECT_EQ(viewer::segmentElementTitle(t, 0), "CLM Segment ");
    EXPECT_EQ(viewer::segmentElementLines(t, 0),
              (std::vector<std::string>{"Element 1 = A1", "Element 2 = 100", "Element 3 = ", "Element 4 = ",
                                        "Element 5 = 3 Subelements 11:B:1"}));
    EXPECT_EQ(viewer::elementValueTitle(t, 0, 5), "Segment CLM Element 5");
}

TEST(SegmentViewModel, ChangeViewGoToAndSearch)
{
    const std::string bytes = x12test::interchange(
        {x12test::set("837", "1", {"NM1*IL*1*doe", "NM1*PR*2*PAYER", "REF*EI*1"})});
    SegmentView v(viewer::loadSegmentTable(bytes, x12::Delimiters{'~', '*', ':'}), "f.x12");
    // A new view starts in view 2. changeView steps through 3, 4, 5, 1 and then back to 2.
    EXPECT_EQ(v.view(), 2);
    EXPECT_EQ(v.label(), "- ");
    for (int expected : {3, 4, 5, 1, 2}) {
        v.changeView();
        EXPECT_EQ(v.view(), expected);
    }
    EXPECT_EQ(v.label(), "Data Segment");

    EXPECT_TRUE(v.goTo(2)); // row 4
    EXPECT_EQ(v.current(), 3u);
    // An out-of-range number makes goTo return false and leaves the current row unchanged.
    EXPECT_FALSE(v.goTo(-1));
    EXPECT_FALSE(v.goTo(100));
    EXPECT_EQ(v.current(), 3u);

    // Only the current row holds "DOE": not found, the row stays.
    x12test::FakeUi ui;
    ui.textAnswers = {std::string("Doe")};
    v.searchAsked(ui);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Doe Not Found"});
    EXPECT_EQ(v.current(), 3u);
    // Search ignores case, and it begins after the current row, which is why "payer" moves from
    // row 3 to row 4.
    EXPECT_TRUE(v.search("payer"));
    EXPECT_EQ(v.current(), 4u);
    // The text the user types is trimmed before searching, so "  ref*  " finds the REF on row 5.
    ui.textAnswers = {std::string("  ref*  ")};
    v.searchAsked(ui);
    EXPECT_EQ(v.current(), 5u);

    // The summary gives the row count, then each delimiter as the character code of its value: '~'
    // is 126, '*' is 42 and ':' is 58.
    EXPECT_EQ(v.summary(), (std::vector<std::string>{std::to_string(v.rowCount()) + " Segments",
                                                       "ST=CHR(126) DS=CHR(42) SS=CHR(58) "}));
}
