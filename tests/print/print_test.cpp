/*
 * Checks the page builders and the printLines flow against fixed layouts. linesDocument splits a
 * numbered list into pages with a repeated header, a "Continued." foot and an optional end mark,
 * and dataSheetDocument gives each item pages of its own. printLines takes one destination per
 * call from the scripted screens and sends the lines to the clipboard, a file chosen through the
 * fake Ui, or the print preview, or cancels. Body lines are told apart from header and mark
 * placements by their "line " prefix.
 */
#include "base/text.h"
#include "print/page_document.h"
#include "print/print_lines.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"
#include "support/print_screens.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace print;

namespace {

const PrintStamp kStamp{"13:45:07", "01/02/24"};

std::vector<std::string> numbered(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// rfind with position 0 is a prefix test; header, rule and mark texts never start with "line ".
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
    // Expected body lines on each page, one entry per page.
    std::vector<int> perPage;
};

class LinesDocument : public testing::TestWithParam<PageCase> {};

TEST_P(LinesDocument, PagesBreakAtTheBodyLimit)
{
    const PageCase& c = GetParam();
    PageDocument doc = linesDocument("Claim Listing", numbered(c.lines), c.orientation, true, kStamp);
    ASSERT_EQ(doc.pages.size(), c.perPage.size());
    // The foot line, where "Continued." or the end mark goes: 59 in portrait, 49 in landscape.
    const int foot = c.orientation == Orientation::Portrait ? 59 : 49;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bodyLines(doc.pages[i]), c.perPage[i]);
        const bool last = i + 1 == doc.pages.size();
        // textAt gives the whole line, so a mark's column shows as its leading spaces: the end
        // mark at column 36, "Continued." at column 60.
        EXPECT_EQ(doc.pages[i].textAt(foot), last ? std::string(36, ' ') + "End of Claim Listing."
                                                  : std::string(60, ' ') + "Continued.");
    }
}

// Portrait pages hold 52 body lines, landscape 42. Exactly 52 or 42 lines still add an empty last
// page for the end mark; 85 landscape lines give 42 + 42 + 1.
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
    // False asks for no end mark; 60 landscape lines make two pages, the second checked for its
    // header.
    PageDocument doc = linesDocument("EOB", numbered(60), Orientation::Landscape, false, kStamp);
    const Page& p2 = doc.pages[1];
    EXPECT_EQ(doc.previewTitle, "Preview EOB.");
    EXPECT_EQ(p2.textAt(2).substr(0, 5), "  EOB");
    bool page = false, rule = false;
    for (const Placement& pl : p2.items) {
        page |= pl.line == 1 && pl.column == 92 && pl.text == "      Page :  2";
        rule |= pl.line == 4 && pl.column == 0 && pl.text == std::string(120, '=');
    }
    EXPECT_TRUE(page);
    EXPECT_TRUE(rule);
    EXPECT_NE(doc.pages[0].textAt(3).find("Print Date : 01/02/24"), std::string::npos);
    EXPECT_EQ(doc.pages.back().textAt(49), ""); // no end mark asked for
    // A list holding only a blank line yields no pages at all.
    EXPECT_TRUE(linesDocument("X", {" "}, Orientation::Portrait, true, kStamp).pages.empty());
}

namespace {
// Where a text was placed on a page, as "line:column"; empty when it is not on the page.
std::string placed(const Page& page, const std::string& text)
{
    // The first placement with exactly this text wins.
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
            // The page number is right-aligned in three columns, at 1:52 in portrait and 1:92 in
            // landscape.
            EXPECT_EQ(placed(page, "      Page :" + base::rightAligned(static_cast<long>(p + 1), 3)),
                      c.o == Orientation::Portrait ? "1:52" : "1:92");
        }
    }
    // Even with no items, the preview title is set.
    EXPECT_EQ(dataSheetDocument("EOB", {}, Orientation::Landscape, kStamp).previewTitle, "Preview EOB.");
}

TEST(PrintLines, DestinationsAndCancel)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    PrintContext ctx{ui, system, screens, dir.path(), kStamp};

    // One destination is used per printLines call, in this order; each File choice takes the next
    // file answer, and the second one, nullopt, makes that call a cancel.
    screens.destinations = {Destination::Clipboard, Destination::File, Destination::Printer, Destination::Cancel,
                            Destination::File};
    ui.fileAnswers = {dir / "out.txt", std::nullopt};
    EXPECT_EQ(printLines(ctx, "T", {"a", "b"}, Orientation::Portrait, true), Destination::Clipboard);
    // Lines are joined with CRLF and no line end after the last.
    EXPECT_EQ(system.clipboard, "a\r\nb");
    EXPECT_EQ(printLines(ctx, "T", {"a", "b"}, Orientation::Portrait, true), Destination::File);
    EXPECT_EQ(testing_support::readFile(dir / "out.txt"), "a\r\nb");
    EXPECT_EQ(ui.shown.back().title, "Destination File");
    EXPECT_NE(ui.shown.back().extra.find("x12data.txt"), std::string::npos);
    EXPECT_EQ(printLines(ctx, "T", {"a"}, Orientation::Portrait, true), Destination::Printer);
    // Printer shows one wait text and one preview for the call.
    EXPECT_EQ(screens.waits, std::vector<std::string>{"Printing T ...."});
    EXPECT_EQ(screens.previews.at(0).previewTitle, "Preview T.");
    EXPECT_EQ(printLines(ctx, "T", {"a"}, Orientation::Portrait, true), Destination::Cancel);
    EXPECT_EQ(printLines(ctx, "T", {"a"}, Orientation::Portrait, true), Destination::Cancel); // no file name

    // When the screens are not ready, a Printer choice becomes a cancel and no preview is added,
    // so only the earlier preview remains.
    screens.ready = false;
    screens.destinations = {Destination::Printer};
    EXPECT_EQ(printLines(ctx, "T", {"a"}, Orientation::Portrait, true), Destination::Cancel);
    EXPECT_EQ(screens.previews.size(), 1u);
}
