// Every printed page keeps every character on the paper: each view's print path, run over
// every fixture in portrait and landscape, yields no placement outside its page's lines and
// columns and no text running into the next one on its line.

#include "print/page_document.h"
#include "print/print_lines.h"
#include "sets/acknowledgements/ack_view.h"
#include "sets/message/message_view.h"
#include "sets/remittance/remit_print.h"
#include "sets/remittance/remit_view.h"
#include "sets/view_request.h"
#include "table/chosen_table.h"
#include "viewer/segment_dump.h"
#include "viewer/view_registry.h"

#include "support/fake_ui.h"
#include "support/print_screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace print;

namespace {

// A fixed stamp keeps every header identical from run to run; SegmentDumpPages looks for its time
// on the file line, next to the shortened path.
const PrintStamp kStamp{"13:45:07", "2024/01/02"};

// Collects the .x12 files directly inside the test-data x12 folder (no subfolders) and sorts them,
// so the parameter order and the generated test names do not depend on directory iteration order.
std::vector<std::string> fixtures()
{
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(X12_TEST_DATA "/x12"))
        if (e.path().extension() == ".x12")
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Runs one print path with "Printer" chosen; the documents its preview showed.
std::vector<PageDocument> printed(const std::function<void(PrintContext&)>& print)
{
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    // Printer is the one scripted destination; with it a print path hands its page documents to
    // the preview, and the fake screens keep them in previews, which is what this returns.
    screens.destinations = {Destination::Printer};
    PrintContext ctx{ui, system, screens, ".", kStamp};
    print(ctx);
    return screens.previews;
}

// Parameterised by the full path of each fixture file.
class EveryPrintedView : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(EveryPrintedView, StaysInsideThePage)
{
    const std::string& file = GetParam();
    x12test::FakeUi ui;
    // The table is loaded the way the viewer loads it; a fixture that fails to load stops this
    // instance before any view is printed.
    std::optional<viewer::SegmentTable> table = viewer::loadChosenTable(file, std::nullopt, std::nullopt, ui);
    ASSERT_TRUE(table);
    const viewer::ViewRequest request = viewer::makeViewRequest(*table, file);

    // Counts every document checked, so the final EXPECT_GT fails when no print path produced a
    // preview instead of passing with nothing checked.
    std::size_t documents = 0;
    auto check = [&](const std::string& what, const std::vector<PageDocument>& docs) {
        for (const PageDocument& doc : docs) {
            ++documents;
            // An empty result means every placement fits; any other text fails the test, tagged
            // with the view and the orientation.
            EXPECT_EQ(placementOutsidePage(doc), "") << what;
        }
    };
    for (const Orientation o : {Orientation::Portrait, Orientation::Landscape}) {
        const std::string side = o == Orientation::Portrait ? " portrait" : " landscape";
        // The views printed as lists of lines, for the whole set and for its first items.
        for (const viewer::ViewRegistration& view : viewer::viewRegistry()) {
            if (view.name == "extract") // a file of X12, never printed
                continue;
            // The whole set (nullopt) plus items 1 up to 3: an itemIndex of 5 gives {whole, 1, 2,
            // 3}, of 1 gives {whole, 1}, and an empty one gives the whole set alone.
            std::vector<std::optional<std::size_t>> items{std::nullopt};
            for (std::size_t k = 1; k <= std::min<std::size_t>(3, request.itemIndex.size()); ++k)
                items.push_back(k);
            for (const auto& item : items) {
                // A view whose refusal returns text for this item would not print it, so it is
                // skipped.
                if (view.refusal && !view.refusal(request, item).empty())
                    continue;
                // The lines are built once, outside the print callback, and the same lines are
                // printed in each orientation.
                const std::vector<std::string> lines = view.lines(request, item);
                check(std::string(view.name) + side, printed([&](PrintContext& ctx) {
                          // The last argument asks for the end mark, as linesDocument's flag does
                          // in print_test.
                          printLines(ctx, "Printed " + std::string(view.name), lines, o, true);
                      }));
            }
        }
        // The data sheets of the remittance and the acknowledgement, and the 864 report.
        const sets::RemittanceView remittance(*table, request.itemIndex, request.setType, request.version);
        check("remittance data sheet" + side, printed([&](PrintContext& ctx) {
                  sets::printDataSheet(ctx, "Remittance Data Sheet", remittance.everyDetail(), o);
              }));
        check("EOB data sheet" + side, printed([&](PrintContext& ctx) {
                  sets::printDataSheet(ctx, "EOB", remittance.everyEob(), o);
              }));
    }
    // The 997 sheet and the 864 report take no orientation, so they are printed once, outside the
    // orientation loop.
    check("997 data sheet", printed([&](PrintContext& ctx) {
              sets::printAcknowledgement(ctx, sets::readAcknowledgement(*table));
          }));
    check("864 report", printed([&](PrintContext& ctx) {
              sets::printTextReport(ctx, sets::readTextMessage(*table), file);
          }));
    // The segment dump, of the file under its full (long) path.
    check("segment dump", printed([&](PrintContext& ctx) { viewer::printSegmentDump(ctx, file, &*table); }));
    // At least one print path must have reached the preview for this fixture.
    EXPECT_GT(documents, 0u);
}

// gtest names allow only letters, digits and underscores, so each other character of the file stem
// becomes '_': "837p-batch.x12" becomes "837p_batch".
INSTANTIATE_TEST_SUITE_P(Fixtures, EveryPrintedView, testing::ValuesIn(fixtures()), [](const auto& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(FitToPage, LongTextsWrapAndWhatFallsBelowMovesToAPageOfItsOwn)
{
    struct Case {
        const char* what;
        Orientation o;
        std::vector<Placement> placements;
        // Expected pages, each as its lines "line:column:text" in line and column order.
        std::vector<std::vector<std::string>> pages;
    } cases[] = {
        {"a page that fits is kept", Orientation::Portrait, {{5, 0, "short"}, {59, 60, "Continued."}},
         {{"5:0:short", "59:60:Continued."}}},
        {"a line past the right edge wraps and pushes the rest down", Orientation::Portrait,
         {{5, 2, std::string(78, 'a') + "bcd"}, {6, 2, "next"}, {59, 36, "End of T."}},
         {{"5:2:" + std::string(78, 'a'), "6:2:+ bcd", "7:2:next", "60:36:End of T."}}},
        {"a text running into the next one on its line wraps before it", Orientation::Portrait,
         {{2, 0, "  File : " + std::string(50, 'p')}, {2, 52, "Print Time : 13:45:07"}, {4, 0, "===="}},
         {{"2:0:  File : " + std::string(42, 'p'), "2:52:Print Time : 13:45:07", "3:0:+ " + std::string(8, 'p'),
           "5:0:===="}}},
        {"a text placed past the edge comes back to it", Orientation::Landscape, {{1, 138, "      Page :  1"}},
         {{"1:105:      Page :  1"}}},
        {"what falls below the last line goes on a new page under the header", Orientation::Portrait,
         {{2, 2, "Title"}, {4, 0, "===="}, {64, 0, std::string(100, 'x')}, {65, 60, "Continued."}},
         {{"2:2:Title", "4:0:====", "64:0:" + std::string(80, 'x'), "65:0:+ " + std::string(20, 'x')},
          {"2:2:Title", "4:0:====", "5:60:Continued."}}},
    };
    for (const Case& c : cases) {
        PageDocument doc;
        doc.orientation = c.o;
        // Every placement starts on one page; fitToPage decides which move down or to a new page.
        doc.pages.push_back(Page{c.placements});
        const PageDocument fitted = fitToPage(doc);
        EXPECT_EQ(placementOutsidePage(fitted), "") << c.what;
        std::vector<std::vector<std::string>> pages;
        for (const Page& page : fitted.pages) {
            std::vector<Placement> items = page.items;
            // Sorting by line, then column, makes the comparison independent of the order
            // fitToPage emits placements; stable_sort keeps ties in their emitted order.
            std::stable_sort(items.begin(), items.end(), [](const Placement& a, const Placement& b) {
                return a.line != b.line ? a.line < b.line : a.column < b.column;
            });
            std::vector<std::string> texts;
            for (const Placement& p : items)
                texts.push_back(std::to_string(p.line) + ":" + std::to_string(p.column) + ":" + p.text);
            pages.push_back(texts);
        }
        EXPECT_EQ(pages, c.pages) << c.what;
    }
}

TEST(FitToPage, WrapKeepsEveryCharacterAndShorteningKeepsTheFileName)
{
    const std::string line = "   1> " + std::string(80, 'z');
    // The 86-character line splits at 80: the first piece is cut with no mark, the second is the
    // 6-character mark followed by the last 6 characters.
    const std::vector<std::string> pieces = wrapLine(line, 80, "     +");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], line.substr(0, 80));
    EXPECT_EQ(pieces[1], "     +" + line.substr(80));
    EXPECT_EQ(wrapLine("fits", 80, "+ "), std::vector<std::string>{"fits"});

    EXPECT_EQ(shortenMiddle("/short/path.x12", 42), "/short/path.x12");
    // Shortened to exactly 42 characters: the start of the path and the whole file name stay, with
    // "..." between them.
    const std::string shortened = shortenMiddle("/home/someone/claims/2024/january/incoming/837p-batch-0001.x12", 42);
    EXPECT_EQ(shortened.size(), 42u);
    EXPECT_EQ(shortened.substr(0, 13), "/home/someone");
    EXPECT_NE(shortened.find("..."), std::string::npos);
    EXPECT_EQ(shortened.substr(shortened.size() - 19), "837p-batch-0001.x12");
}

TEST(SegmentDumpPages, FullLinesWrapWithAMarkAndLongPathsGiveUpTheirMiddle)
{
    const std::string isa = "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*0942*^*00501*"
                            "000000001*0*P*:~";
    // This input is expected to give three dump lines; per the check below, the first holds a
    // 6-character prefix followed by 80 characters of the file.
    const std::vector<viewer::DumpLine> lines = viewer::dumpLines(isa + "GS*HC~", '~', nullptr);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].text.size(), 86u); // the prefix and 80 characters of the file
    const std::string path = "/home/clerk/claims/2024/incoming/from-the-clearing-house/batch-0001.x12";
    // The path is long enough that the header's file line cannot hold it in full next to "Print
    // Time".
    const PageDocument doc = viewer::dumpDocument(path, lines, kStamp);
    EXPECT_EQ(placementOutsidePage(doc), "");
    // Every character of the first line is on the page: its end goes on after the mark,
    // its data lining up under the data above.
    EXPECT_EQ(doc.pages[0].textAt(6), lines[0].text.substr(0, 80));
    EXPECT_EQ(doc.pages[0].textAt(7), "     +" + lines[0].text.substr(80));
    EXPECT_EQ(doc.pages[0].textAt(8), lines[1].text);
    const std::string fileLine = doc.pages[0].textAt(2);
    EXPECT_EQ(fileLine.substr(0, 9), "  File : ");
    EXPECT_NE(fileLine.find("batch-0001.x12 "), std::string::npos);
    EXPECT_NE(fileLine.find("...") , std::string::npos);
    EXPECT_NE(fileLine.find("Print Time : 13:45:07"), std::string::npos);
}
