// The 864 text message: title and lines, the report's page and its "Send to:" flow. There is
// no real 864 among the sample files, so the messages are written here from the segment
// rules: BMG opens the message, MIT titles it, each MSG is one line (and one item).
#include "sets/message/message_view.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/print_screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace sets;

namespace {

// A fixed print time and date make the end line a known string; it prints them date first, as
// "Printed:01/02/24 13:45:07".
const print::PrintStamp kStamp{"13:45:07", "01/02/24"};

// Wraps the given segments in one 864 set inside a full interchange, after a fixed BMG, DTM and
// two N1 segments, so each test varies only the message part.
std::string file864(const std::vector<std::string>& messageSegments)
{
    std::vector<std::string> body = {"BMG*00*CLAIM NOTICE", "DTM*097*20240105", "N1*41*CLEARING HOUSE*46*CH01",
                                     "N1*40*DOCTOR OFFICE*46*DO01"};
    body.insert(body.end(), messageSegments.begin(), messageSegments.end());
    return x12test::interchange({x12test::set("864", "0001", body)});
}

// Splits with the '~', '*' and ':' delimiters that the generated interchange text is written with.
viewer::SegmentTable tableOf(const std::string& text)
{
    return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
}

// One MIT and three MSG segments; the title is the MIT's second element, so the trailing "80*60"
// plays no part in it.
const std::vector<std::string> kThreeLines = {"MIT*BATCH1*FILE RECEIVED WITH ERRORS*80*60",
                                              "MSG*YOUR FILE OF 01/05 WAS RECEIVED.", "MSG*2 CLAIMS FAILED EDITS.",
                                              "MSG*SEE THE 999 FOR DETAILS."};

// Finds the placement at exactly this line and column; "<nothing>" differs from any placed text,
// so an absent placement cannot pass for an empty one.
std::string at(const print::Page& page, int line, int column)
{
    for (const print::Placement& p : page.items)
        if (p.line == line && p.column == column)
            return p.text;
    return "<nothing>";
}

} // namespace

TEST(TextMessage, TitleFromTheLastMitAndOneLinePerMsg)
{
    // Of two MIT segments the later one gives the title; "MSG*TWO*LC" keeps only its first
    // element, and a bare "MSG*" still gives an empty line.
    const viewer::SegmentTable t =
        tableOf(file864({"MIT*A*FIRST TITLE", "MSG*ONE", "MIT*B*SECOND TITLE", "MSG*TWO*LC", "MSG*"}));
    const TextMessage m = readTextMessage(t);
    EXPECT_EQ(m.title, "SECOND TITLE");
    EXPECT_EQ(m.lines, (std::vector<std::string>{"ONE", "TWO", ""}));
    // The shown lines are the title line, with two spaces after the colon, then one line per MSG:
    // three MSG segments give four lines.
    EXPECT_EQ(textMessageLines(m), (std::vector<std::string>{"Message Title :  SECOND TITLE", "ONE", "TWO", ""}));
    // Every MSG is its own item.
    EXPECT_EQ(viewer::buildItemIndex(t, viewer::ItemField::File).size(), 3u);
}

TEST(TextMessage, WithoutMitOrMsg)
{
    const TextMessage noTitle = readTextMessage(tableOf(file864({"MSG*ONLY A LINE"})));
    // With no MIT the title line still comes first, its title empty; with neither MIT nor MSG it
    // is the only line.
    EXPECT_EQ(textMessageLines(noTitle), (std::vector<std::string>{"Message Title :  ", "ONLY A LINE"}));
    const TextMessage nothing = readTextMessage(tableOf(file864({})));
    EXPECT_EQ(textMessageLines(nothing), std::vector<std::string>{"Message Title :  "});
    // The report of a message without lines holds the end line only.
    const print::PageDocument doc = textReportDocument(nothing, "/data/in/notice.864", kStamp);
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_EQ(doc.pages[0].items.size(), 1u);
    EXPECT_EQ(doc.pages[0].items[0].line, 47);
}

TEST(TextMessage, ReportPrintsEachLineOnItsOwnLineAndTheEndLineAt47)
{
    const TextMessage m = readTextMessage(tableOf(file864(kThreeLines)));
    const print::PageDocument doc = textReportDocument(m, "/data/in/notice.864", kStamp);
    EXPECT_EQ(doc.previewTitle, "Preview X12 864 Report");
    EXPECT_EQ(doc.orientation, print::Orientation::Landscape);
    // Landscape paper, the 66 by 80 grid.
    EXPECT_EQ(doc.linesPerPage(), 66);
    EXPECT_EQ(doc.columnsPerPage(), 80);
    ASSERT_EQ(doc.pages.size(), 1u);
    const print::Page& p = doc.pages[0];
    EXPECT_EQ(at(p, 1, 2), "YOUR FILE OF 01/05 WAS RECEIVED.");
    EXPECT_EQ(at(p, 2, 2), "2 CLAIMS FAILED EDITS.");
    EXPECT_EQ(at(p, 3, 2), "SEE THE 999 FOR DETAILS.");
    EXPECT_EQ(p.textAt(4), "");
    // The end line joins the file path and the stamp, with five spaces between the parts.
    EXPECT_EQ(at(p, 47, 2), "End of 864 Report.     File:/data/in/notice.864     Printed:01/02/24 13:45:07");
}

TEST(TextMessage, LongMessagesGoOnToFurtherPages)
{
    std::vector<std::string> segments = {"MIT*L*LONG"};
    for (int i = 1; i <= 100; ++i)
        segments.push_back("MSG*LINE " + std::to_string(i));
    const print::PageDocument doc = textReportDocument(readTextMessage(tableOf(file864(segments))), "long.864", kStamp);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(at(doc.pages[0], 46, 2), "LINE 46");
    // Only the last page gets the end line.
    EXPECT_EQ(doc.pages[0].textAt(47), "");
    EXPECT_EQ(at(doc.pages[1], 1, 2), "LINE 47");
    EXPECT_EQ(at(doc.pages[2], 8, 2), "LINE 100");
    EXPECT_EQ(at(doc.pages[2], 47, 2).substr(0, 18), "End of 864 Report.");
}

TEST(TextMessage, PrintThroughSendTo)
{
    testing_support::TempDir dir;
    const TextMessage m = readTextMessage(tableOf(file864(kThreeLines)));
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    print::PrintContext ctx{ui, system, screens, dir.path(), kStamp};

    // The scripted screens hand out one destination per print, in queue order.
    screens.destinations = {print::Destination::Printer, print::Destination::File, print::Destination::Cancel};
    EXPECT_EQ(printTextReport(ctx, m, "notice.864"), print::Destination::Printer);
    EXPECT_EQ(screens.waits, std::vector<std::string>{"Printing X12 864 Report ...."});
    ASSERT_EQ(screens.previews.size(), 1u);
    // The file name must be queued before the File print asks for it.
    ui.fileAnswers.push_back(dir / "message.txt");
    EXPECT_EQ(printTextReport(ctx, m, "notice.864"), print::Destination::File);
    // The file holds the shown lines, title first, joined by CR LF, with no line end after the
    // last one.
    EXPECT_EQ(testing_support::readFile(dir / "message.txt"),
              "Message Title :  FILE RECEIVED WITH ERRORS\r\nYOUR FILE OF 01/05 WAS RECEIVED.\r\n2 CLAIMS FAILED "
              "EDITS.\r\nSEE THE 999 FOR DETAILS.");
    EXPECT_EQ(printTextReport(ctx, m, "notice.864"), print::Destination::Cancel);
    // With the screens not ready the print ends as Cancel although Printer is queued, and no
    // preview is added.
    screens.ready = false;
    screens.destinations = {print::Destination::Printer};
    EXPECT_EQ(printTextReport(ctx, m, "notice.864"), print::Destination::Cancel);
    EXPECT_EQ(screens.previews.size(), 1u);
}
