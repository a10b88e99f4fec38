/*
 * Tests for the format-report flow. A fixture queues a format letter on scripted print screens and
 * a save-file answer on a fake UI, then calls sets::formatReport on a fixed 835 remittance. Each
 * test checks the written file, the progress meter, the dialogs shown and which program the fake
 * system was asked to open. The cancel cases show that formatting switches the display date format
 * to year-month-day even when nothing is written. The last test drives runReportCommand, which
 * loads its own input file and can pick a single set.
 */
#include "sets/remittance/format_report.h"

#include "base/display_date.h"
#include "base/file_io.h"
#include "base/text.h"
#include "table/segment_table.h"

#include "support/fake_ui.h"
#include "support/print_screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

const std::string kRemittance = X12_TEST_DATA "/x12/835-lfh-5010-x221a1-managed-care.x12";

// Loads the remittance through a throwaway fake UI and keeps only its segment table.
viewer::SegmentTable remittance()
{
    x12test::FakeUi ui;
    return viewer::loadFile(kRemittance, ui, false).table;
}

class FormatReport : public testing::Test {
protected:
    // Both reset to month-day-year, so a switch to year-month-day made by formatReport shows up in
    // the checks and does not carry into the next test.
    void SetUp() override { base::setDisplayDateFormat(base::DateFormat::MonthDayYear); }
    void TearDown() override { base::setDisplayDateFormat(base::DateFormat::MonthDayYear); }

    // A nullopt file stands for a cancelled save dialog. The print context is rebuilt on each call
    // from the fixture's fakes and the temp directory.
    std::optional<std::string> run(const std::string& letter, std::optional<std::string> file)
    {
        screens.formats.push_back(letter);
        ui.fileAnswers.push_back(std::move(file));
        print::PrintContext ctx{ui, system, screens, dir.path()};
        return sets::formatReport(ctx, table);
    }

    testing_support::TempDir dir;
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    viewer::SegmentTable table = remittance();
};

// Matches only the shape dddd/dd/dd, with the year first.
bool yearFirst(const std::string& date) { return std::regex_match(date, std::regex(R"(\d{4}/\d{2}/\d{2})")); }

} // namespace

TEST_F(FormatReport, TextReportHoldsOneRowPerSegmentFramedByTitleAndStamp)
{
    const std::string path = dir / "format.txt";
    // Only the text format's completion message ends in CRLF. The other formats in the next test
    // have none.
    EXPECT_EQ(run("A", path), "Format File " + path + " Complete\r\n");
    const std::vector<std::string> lines = base::splitLines(base::readFileBytes(path).value());
    // Three lines come before the segments and six after. With 40 segments the file has 49 lines,
    // and IEA sits at index 42.
    ASSERT_EQ(lines.size(), table.size() + 9);
    EXPECT_EQ(lines[0], "X12 Report");
    EXPECT_EQ(lines[3], "        - ISA*03*9876543210*01*9876543210*30*000000005      *30*12345          *131031*1147*^*"
                        "00501*000000907*1*T*:");
    // ISA and GS carry no number, so ST is numbered 1. With 40 segments, IEA is therefore labelled
    // 38, right-aligned in six columns.
    EXPECT_EQ(lines[5], "     1> - ST*835*112233");
    EXPECT_EQ(lines[table.size() + 2],
              base::rightAligned(static_cast<long>(table.size()) - 2, 6) + "> - IEA*1*000000907");
    // The stamp after the 17-character prefix must be year-first, which shows the date format was
    // switched while formatting.
    EXPECT_EQ(lines[table.size() + 5].substr(0, 17), "Generated - Date:");
    EXPECT_TRUE(yearFirst(lines[table.size() + 5].substr(17)));
    EXPECT_EQ(system.editorPaths, std::vector<std::string>{path});
    ASSERT_EQ(ui.progress.size(), 1u);
    EXPECT_EQ(ui.progress[0].title, "Please Wait..");
    EXPECT_EQ(ui.progress[0].text, "Formatting File");
    EXPECT_TRUE(ui.progress[0].closed);
    // The second dialog shown is the save dialog. It is titled by format and starts in the temp
    // directory.
    EXPECT_EQ(ui.shown[1].title, "Formatting to Text");
    EXPECT_EQ(ui.shown[1].text, dir.path());
}

TEST_F(FormatReport, EachFormatIsWrittenAndOpenedByItsProgram)
{
    struct Case {
        const char* letter;
        const char* name;
        const char* title;
        const char* head;
        bool editor;
    } cases[] = {
        {"B", "r.htm", "Formatting to HTML", "<HTML>\r\n", false},
        {"C", "r.rtf", "Formatting to RTF", "{\\rtf1", false},
        {"D", "r.pdf", "Formatting to PDF", "%PDF", false},
    };
    // The PDF writer factory receives the report title.
    screens.makePdfWriter = [](const std::string& title) {
        EXPECT_EQ(title, "X12 Report");
        return std::make_unique<x12test::RecordingPdfWriter>();
    };
    for (const Case& c : cases) {
        const std::string path = dir / c.name;
        EXPECT_EQ(run(c.letter, path), "Format File " + path + " Complete") << c.letter;
        // rfind at position 0 is a starts-with test, and value_or("") turns a missing file into a
        // failed check instead of a throw.
        EXPECT_EQ(base::readFileBytes(path).value_or("").rfind(c.head, 0), 0u) << c.letter;
        EXPECT_EQ(ui.shown.back().title, c.title);
        EXPECT_EQ(system.documentPaths.back(), path);
    }
    // Formats other than text are opened by the document program and never by the editor.
    EXPECT_TRUE(system.editorPaths.empty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FormatReport, CancellingStillSwitchesTheDateFormat)
{
    struct Case {
        const char* name;
        std::string letter;
        std::optional<std::string> file;
        std::size_t meters; // progress meters opened, all closed
    } cases[] = {
        {"Cancel in Select Format", "", std::string("x.txt"), 0},
        {"save dialog cancelled", "A", std::nullopt, 1},
        {"save dialog left empty", "B", std::string(), 1},
    };
    for (const Case& c : cases) {
        // Resetting the date format and the UI on each case means the year-first checks and meter
        // counts reflect that case alone.
        SetUp();
        ui = x12test::FakeUi();
        // An empty letter cancels at format selection, before any meter opens. An empty file name
        // counts the same as a cancelled save dialog.
        EXPECT_FALSE(run(c.letter, c.file)) << c.name;
        EXPECT_EQ(base::displayDateFormat(), base::DateFormat::YearMonthDay) << c.name;
        EXPECT_TRUE(yearFirst(print::currentStamp().date)) << c.name;
        ASSERT_EQ(ui.progress.size(), c.meters) << c.name;
        for (const auto& p : ui.progress)
            EXPECT_TRUE(p.closed) << c.name;
        EXPECT_TRUE(ui.messages().empty()) << c.name;
    }
    // No case may leave any file behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(FormatReport, AReportThatCannotBeWrittenSaysSoInsteadOfComplete)
{
    struct Case {
        const char* name;
        std::string letter;
        std::string file;
        bool pdfWriter;
        bool pdfFails;
    } cases[] = {
        {"folder missing", "A", "missing/format.txt", false, false},
        {"no PDF writer in this build", "D", "format.pdf", false, false},
        {"PDF writer fails", "D", "format.pdf", true, true},
    };
    for (const Case& c : cases) {
        ui = x12test::FakeUi();
        // Cleared on each case, so nullptr models a build without a PDF writer.
        screens.makePdfWriter = nullptr;
        if (c.pdfWriter)
            screens.makePdfWriter = [fails = c.pdfFails](const std::string&) {
                auto w = std::make_unique<x12test::RecordingPdfWriter>();
                w->fails = fails;
                return w;
            };
        const std::string path = dir / c.file;
        EXPECT_FALSE(run(c.letter, path)) << c.name;
        ASSERT_EQ(ui.messages().size(), 1u) << c.name;
        // The message must start with this prefix and then give a reason.
        EXPECT_EQ(ui.messages()[0].rfind("Format File " + path + " was not written: ", 0), 0u) << ui.messages()[0];
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        // at(0) fails the test by throwing if no meter was opened.
        EXPECT_TRUE(ui.progress.at(0).closed) << c.name;
    }
    EXPECT_TRUE(system.editorPaths.empty());
    EXPECT_TRUE(system.documentPaths.empty());
}

TEST_F(FormatReport, AnExistingReportIsReplacedWithoutAskingAndNothingIsLeftBeside)
{
    // write returns the full path of the file it created.
    const std::string path = dir.write("format.txt", "old report");
    ASSERT_TRUE(run("A", path));
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_EQ(base::readFileBytes(path).value().rfind("X12 Report\r\n", 0), 0u);
    // Counting the directory entries proves that no temporary or backup copy is left next to the
    // report.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(FormatReport, WithoutAnEditorThePersonIsToldTheFileIsReady)
{
    // When starting the editor fails, the person gets a ready message instead.
    system.startsSucceed = false;
    const std::string path = dir / "format.txt";
    EXPECT_TRUE(run("A", path));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{path + " is Ready."});
}

TEST(ReportCommand, WritesTheReportOfTheChosenSet)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    struct Case {
        const char* name;
        // A set field of {} asks for all sets merged, and a number picks that set.
        sets::ReportRequest request;
        int status;
        const char* message; // start of the one message shown, "" none
    } cases[] = {
        {"text of the merged sets",
         {print::ReportFormat::Text, X12_TEST_DATA "/x12/835-moov-5010-x221a1-two-st.x12", dir / "a.txt", {}, {}},
         0,
         ""},
        {"set 2",
         {print::ReportFormat::Html, X12_TEST_DATA "/x12/835-moov-5010-x221a1-two-st.x12", dir / "b.htm", {}, 2},
         0,
         ""},
        {"set out of range",
         {print::ReportFormat::Text, X12_TEST_DATA "/x12/835-moov-5010-x221a1-two-st.x12", dir / "c.txt", {}, 3},
         1,
         "Set 3 does not exist"},
        {"missing file", {print::ReportFormat::Rtf, dir / "none.x12", dir / "d.rtf", {}, {}}, 1, ""},
        {"missing folder", {print::ReportFormat::Text, kRemittance, dir / "no/e.txt", {}, {}}, 1, "Format File "},
        {"pdf without a writer",
         {print::ReportFormat::Pdf, kRemittance, dir / "f.pdf", {}, {}},
         1,
         "PDF reports are made"},
    };
    for (const Case& c : cases) {
        ui = x12test::FakeUi();
        // The command returns 0 on success and 1 on any failure.
        EXPECT_EQ(sets::runReportCommand(c.request, ui, nullptr), c.status) << c.name;
        // The output file must exist exactly when the command succeeded.
        EXPECT_EQ(std::filesystem::exists(c.request.out), c.status == 0) << c.name;
        // An empty message skips the message check, so the missing-file case asserts only its
        // status.
        if (*c.message) {
            ASSERT_EQ(ui.messages().size(), 1u) << c.name;
            EXPECT_EQ(ui.messages()[0].rfind(c.message, 0), 0u) << ui.messages()[0];
        }
    }
    // Set 2 alone: its ST and not the first set's.
    const std::string set2 = base::readFileBytes(dir / "b.htm").value();
    // The HTML of set 2 holds that set's ST and not the first set's.
    EXPECT_NE(set2.find("ST*835*0002"), std::string::npos);
    EXPECT_EQ(set2.find("ST*835*0001"), std::string::npos);
}
