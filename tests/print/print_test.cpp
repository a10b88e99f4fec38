#include "base/text.h"
#include "print/page_document.h"
#include "print/print_lines.h"
#include "viewer/segment_dump.h"
#include "viewer/segment_view.h"
#include "viewer/segment_lines.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"
#include "support/interchange.h"
#include "support/print_screens.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace print;
using namespace viewer;

namespace {

const PrintStamp kStamp{"13:45:07", "01/02/24"};

std::vector<std::string> numbered(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

int bodyLines(const Page& page)
{
    int n = 0;
    for (const Placement& p : page.items)
        n += p.text.rfind("line ", 0) == 0;
    return n;
}

} // namespace

struct PageCase {
    const char* name;
    Orientation orientation;
    int lines;
    std::vector<int> perPage;
};

class LinesDocument : public testing::TestWithParam<PageCase> {};

TEST_P(LinesDocument, PagesBreakAtTheBodyLimit)
{
    const PageCase& c = GetParam();
    PageDocument doc = linesDocument("Claim Listing", numbered(c.lines), c.orientation, true, kStamp);
    ASSERT_EQ(doc.pages.size(), c.perPage.size());
    const int foot = c.orientation == Orientation::Portrait ? 59 : 49;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodyLines(doc.pages[i]), c.perPage[i]);
        const bool last = i + 1 == doc.pages.size();
        EXPECT_EQ(doc.pages[i].textAt(foot), last ? std::string(36, ' ') + "End of Claim Listing."
                                                  : std::string(60, ' ') + "Continued.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pitches, LinesDocument,
    testing::Values(PageCase{"Portrait51", Orientation::Portrait, 51, {51}},
                    PageCase{"Portrait52", Orientation::Portrait, 52, {52, 0}},
                    PageCase{"Portrait53", Orientation::Portrait, 53, {52, 1}},
                    PageCase{"Landscape42", Orientation::Landscape, 42, {42, 0}},
                    PageCase{"Landscape85", Orientation::Landscape, 85, {42, 42, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinesDocument, HeaderPlacements)
{
    PageDocument doc = linesDocument("EOB", numbered(60), Orientation::Landscape, false, kStamp);
    const Page& p2 = doc.pages[1];
    EXPECT_EQ(doc.previewTitle, "Preview EOB.");
    EXPECT_EQ(p2.textAt(2).substr(0, 5), "  EOB");
    bool page = false, rule = false;
    for (const Placement& pl : p2.items) {
        page |= pl.line == 1 && pl.column == 138 && pl.text == "      Page :  2";
        rule |= pl.line == 4 && pl.column == 0 && pl.text == std::string(148, '=');
    }
    EXPECT_TRUE(page);
    EXPECT_TRUE(rule);
    EXPECT_NE(doc.pages[0].textAt(3).find("Print Date : 01/02/24"), std::string::npos);
    EXPECT_EQ(doc.pages.back().textAt(49), ""); // no end mark asked for
    EXPECT_TRUE(linesDocument("X", {" "}, Orientation::Portrait, true, kStamp).pages.empty());
}

namespace {
// Where a text was placed on a page, as "line:column"; empty when it is not on the page.
std::string placed(const Page& page, const std::string& text)
{
    for (const Placement& pl : page.items)
        if (pl.text == text)
            return std::to_string(pl.line) + ":" + std::to_string(pl.column);
    return "";
}
} // namespace

TEST(DataSheetDocument, EachItemOnItsOwnPagesWithContinuationAndEndMark)
{
    struct Case {
        const char* what;
        Orientation o;
        std::vector<int> itemLengths;
        std::vector<int> bodyLinesPerPage;
        std::vector<std::string> continued; // per page: where "Continued." is, "" for none
        std::vector<std::string> endMark;   // per page: where the end mark is, "" for none
    } cases[] = {
        {"two short claims", Orientation::Portrait, {3, 2}, {3, 2}, {"", ""}, {"59:36", "59:36"}},
        // Lines 5 to 64 are 60 body lines; the mark would fall on line 59's text.
        {"a full portrait page", Orientation::Portrait, {61}, {60, 1}, {"65:60", ""}, {"", "59:36"}},
        {"a body that ends past the mark line", Orientation::Portrait, {57}, {57}, {""}, {"62:36"}},
        {"landscape stops at line 46", Orientation::Landscape, {43}, {42, 1}, {"59:60", ""}, {"", "59:36"}},
        {"an empty item still gets its page", Orientation::Portrait, {0, 1}, {0, 1}, {"", ""}, {"59:36", "59:36"}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> items;
        for (int n : c.itemLengths)
            items.push_back(numbered(n));
        const PageDocument doc = dataSheetDocument("Remittance Data Sheet", items, c.o, kStamp);
        ASSERT_EQ(doc.pages.size(), c.bodyLinesPerPage.size()) << c.what;
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            const Page& page = doc.pages[p];
            EXPECT_EQ(bodyLines(page), c.bodyLinesPerPage[p]) << c.what << " page " << p + 1;
            EXPECT_EQ(placed(page, "Continued."), c.continued[p]) << c.what << " page " << p + 1;
            EXPECT_EQ(placed(page, "End of Remittance Data Sheet."), c.endMark[p]) << c.what << " page " << p + 1;
            EXPECT_EQ(placed(page, "      Page :" + base::rightAligned(static_cast<long>(p + 1), 3)),
                      c.o == Orientation::Portrait ? "1:52" : "1:138");
        }
    }
    EXPECT_EQ(dataSheetDocument("EOB", {}, Orientation::Landscape, kStamp).previewTitle, "Preview EOB.");
}

TEST(PrintLines, DestinationsAndCancel)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    PrintContext ctx{ui, system, screens, dir.path(), kStamp};

    screens.destinations = {Destination::Clipboard, Destination::File, Destination::Printer, Destination::Cancel,
                            Destination::File};
    ui.fileAnswers = {dir / "out.txt", std::nullopt};
    EXPECT_EQ(printLines(ctx, "T", {"a", "b"}, Orientation::Portrait, true), Destination::Clipboard);
    EXPECT_EQ(system.clipboard, "a\r\nb");
    EXPECT_EQ(printLines(ctx, "T", {"a", "b"}, Orientation::Portrait, true), Destination::File);
    EXPECT_EQ(testing_support::readFile(dir / "out.txt"), "a\r\nb");
    EXPECT_EQ(ui.shown.back().title, "Destination File");
    EXPECT_NE(ui.shown.back().extra.find("x12data.txt"), std::string::npos);
    EXPECT_EQ(printLines(ctx, "T", {"a"}, Orientation::Portrait, true), Destination::Printer);
    EXPECT_EQ(screens.waits, std::vector<std::string>{"Printing T ...."});
    EXPECT_EQ(screens.previews.at(0).previewTitle, "Preview T.");
    EXPECT_EQ(printLines(ctx, "T", {"a"}, Orientation::Portrait, true), Destination::Cancel);
    EXPECT_EQ(printLines(ctx, "T", {"a"}, Orientation::Portrait, true), Destination::Cancel); // no file name

    screens.ready = false;
    screens.destinations = {Destination::Printer};
    EXPECT_EQ(printLines(ctx, "T", {"a"}, Orientation::Portrait, true), Destination::Cancel);
    EXPECT_EQ(screens.previews.size(), 1u);
}

TEST(SegmentDump, NumberingAndEightyColumnContinuation)
{
    const std::string longSeg = "NTE*ADD*" + std::string(90, 'X') + "~";
    const std::string bytes = "ISA*1~\r\nGS*2~\r\nST*3~\r\nBHT*4~\r\n" + longSeg + "\r\nSE*6~";
    auto lines = dumpLines(bytes, '~', nullptr);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].text, "    > ISA*1~");
    EXPECT_EQ(lines[2].text, "    > ST*3~");
    EXPECT_EQ(lines[3].text, "   1> BHT*4~");
    EXPECT_EQ(lines[4].text, "   2> NTE*ADD*" + std::string(72, 'X'));
    EXPECT_EQ(lines[5].text, "   3> " + std::string(18, 'X') + "~");
    EXPECT_EQ(lines[6].text, "   4> SE*6~");

    // A carriage-return terminator keeps one segment per line.
    auto cr = dumpLines("ISA*1\rGS*2\r\nST*3\r", '\r', nullptr);
    ASSERT_EQ(cr.size(), 3u);
    EXPECT_EQ(cr[1].text, "    > GS*2");
}

TEST(SegmentDump, ErrorNotesFollowTheirLine)
{
    const std::string bytes = x12test::interchange({x12test::set("837", "1", {"NM1*IL*1*DOE"})});
    viewer::SegmentTable t = viewer::loadSegmentTable(bytes, x12::Delimiters{'~', '*', ':'});
    t.notes(3).segmentErrors.push_back("Segment has data element errors");
    t.notes(3).elementErrors.push_back("Invalid code value");
    auto lines = dumpLines(bytes, '~', &t);
    // The 106-character ISA takes two print lines, so the ST is numbered 1.
    EXPECT_EQ(lines[3].text, "   1> ST*837*1*005010X222A1~");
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
    PageDocument doc = dumpDocument("claims.x12", lines, kStamp);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].textAt(0), kDumpTitle);
    EXPECT_EQ(doc.pages[0].textAt(2).substr(0, 21), "  File : claims.x12  ");
    EXPECT_EQ(doc.pages[0].textAt(60), std::string(50, ' ') + "Continued on next page.");
    EXPECT_EQ(doc.pages[1].textAt(56), std::string(50, ' ') + "End of X12 File Printing.");
    EXPECT_EQ(doc.pages[1].textAt(6), "x");
    // A last page written past line 55 puts the end mark on a page of its own.
    lines.resize(52);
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
    EXPECT_EQ(viewer::segmentLine(t, 0, 2), "        - " + std::string(t.text(0)));
    EXPECT_EQ(viewer::segmentLine(t, 3, 2), "     2> - NM1*IL*1*DOE");
    EXPECT_EQ(viewer::segmentLine(t, 3, 5), "     4> - NM1*IL*1*DOE");
    EXPECT_EQ(viewer::segmentLine(t, 3, 1), "*     2>2010BA--- NM1*IL*1*DOE  Segment Error");
    EXPECT_EQ(viewer::segmentLine(t, 3, 3), "     2> - NM1 Bad");
    EXPECT_EQ(viewer::segmentLine(t, 3, 4), "     2> - NM1 ");

    viewer::SegmentTable fromSt = t.withRows({t.row(2), t.row(3)});
    EXPECT_EQ(viewer::segmentLine(fromSt, 0, 2), "     1> - ST*837*1*005010X222A1");
}

TEST(SegmentViewLines, ElementDialogLines)
{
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
    EXPECT_EQ(v.view(), 2);
    EXPECT_EQ(v.label(), "- ");
    for (int expected : {3, 4, 5, 1, 2}) {
        v.changeView();
        EXPECT_EQ(v.view(), expected);
    }
    EXPECT_EQ(v.label(), "Data Segment");

    EXPECT_TRUE(v.goTo(2)); // row 4
    EXPECT_EQ(v.current(), 3u);
    EXPECT_FALSE(v.goTo(-1));
    EXPECT_FALSE(v.goTo(100));
    EXPECT_EQ(v.current(), 3u);

    // Only the current row holds "DOE": not found, the row stays.
    x12test::FakeUi ui;
    ui.textAnswers = {std::string("Doe")};
    v.searchAsked(ui);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Doe Not Found"});
    EXPECT_EQ(v.current(), 3u);
    EXPECT_TRUE(v.search("payer"));
    EXPECT_EQ(v.current(), 4u);
    ui.textAnswers = {std::string("  ref*  ")};
    v.searchAsked(ui);
    EXPECT_EQ(v.current(), 5u);

    EXPECT_EQ(v.summary(), (std::vector<std::string>{std::to_string(v.rowCount()) + " Segments",
                                                       "ST=CHR(126) DS=CHR(42) SS=CHR(58) "}));
}
