/*
 * Runs startViewer on files written to a temporary folder and checks the questions, dialogs and
 * views it produces. Harness stands in for the UI, the system and the screens, and records each
 * view opened through services.views. Scripted yes/no answers, picks and file answers decide which
 * path a run takes. The tests cover dispatch by set type, files with several sets or several
 * interchanges, the batch listing, files that are not standard X12, and the file chooser's mask.
 */
#include "viewer/viewer_run.h"

#include "print/print_lines.h"
#include "viewer/segment_view.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"
#include "support/interchange.h"
#include "support/print_screens.h"
#include "support/viewer_screens.h"

#include <gtest/gtest.h>

using namespace viewer;
using namespace x12test;

namespace {

struct Harness {
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    ScriptedViewerScreens screens;
    NoPrinter printer;
    ViewContext context{ui, system, printer, ""};
    ViewerServices services{context, screens, {}, {}};
    std::vector<std::string> opened; // "<kind>:<set type>:<items>"

    Harness()
    {
        // The settings folder is the temporary folder, so settings files that a test writes there
        // (such as qz.ini) are found.
        context.settingsFolder = dir.path();
        // Only these three kinds get recorders. Each open is recorded as "kind:set type:item
        // count", with the kind written as its enum value, so expectations read 0 for ClaimListing
        // and 1 for Remittance.
        for (ViewKind k : {ViewKind::ClaimListing, ViewKind::Remittance, ViewKind::Acknowledgement})
            services.views[k] = [this, k](const ViewRequest& r) {
                opened.push_back(std::to_string(static_cast<int>(k)) + ":" + r.setType + ":" +
                                 std::to_string(r.itemIndex.size()));
            };
    }
    // Writes the content to a file, then starts the viewer on that file with the temporary folder
    // as its folder argument.
    void run(const std::string& name, const std::string& content) { startViewer(services, dir.path(), dir.write(name, content)); }
};

// Three 837 sets with 1, 2 and 1 subscriber levels, so each set holds 1, 2 and 1 items, or 4 once
// merged.
std::string threeSets()
{
    return interchange({set("837", "1", claims837({"20", "22"})), set("837", "2", claims837({"20", "22", "22"})),
                        set("837", "3", claims837({"20", "22"}))});
}

} // namespace

TEST(ViewerDispatch, SetTypes)
{
    struct Case {
        const char* type;
        ViewKind kind;
    };
    for (const Case& c : {Case{"837", ViewKind::ClaimListing}, Case{"835", ViewKind::Remittance},
                          Case{"997", ViewKind::Acknowledgement}, Case{"999", ViewKind::Acknowledgement},
                          Case{"864", ViewKind::TextReport}, Case{"275", ViewKind::TextReport},
                          Case{"277", ViewKind::ClaimStatus}, Case{"270", ViewKind::Eligibility},
                          Case{"271", ViewKind::Eligibility}, Case{"820", ViewKind::SegmentView},
                          Case{"276", ViewKind::SegmentView}, Case{"", ViewKind::SegmentView}})
        EXPECT_EQ(viewForSetType(c.type), c.kind) << c.type;
}

TEST(ViewerRun, ThreeSetsAnsweredYesOffersTheSetDialogThreeTimes)
{
    Harness h;
    h.ui.yesNoAnswers = {true};
    // Picks 0, 1 and 2 open the three sets in turn, and each listing gets that set's own item
    // count.
    h.screens.picks = {0, 1, 2, 0};
    h.run("three.x12", threeSets());
    EXPECT_EQ(h.ui.questions(), std::vector<std::string>{"Would you like to see the individual batchs?"});
    ASSERT_EQ(h.screens.lists.size(), 3u);
    EXPECT_EQ(h.screens.lists[0].title, "Select Transaction Set (ST)");
    EXPECT_EQ(h.screens.lists[0].lines[1], "2 837  005010X222A1  SUBMITTER");
    EXPECT_EQ(h.opened, (std::vector<std::string>{"0:837:1", "0:837:2", "0:837:1"}));
}

TEST(ViewerRun, ThreeSetsAnsweredNoShowsOneMergedListing)
{
    Harness h;
    // Answering no merges all three sets into one listing of 1 + 2 + 1 = 4 items, and no set
    // dialog is shown.
    h.ui.yesNoAnswers = {false};
    h.run("three.x12", threeSets());
    EXPECT_TRUE(h.screens.lists.empty());
    EXPECT_EQ(h.opened, std::vector<std::string>{"0:837:4"});
}

// The interchange list shows each ISA's set type and control number. With no scripted pick,
// nothing opens and the run ends.
TEST(ViewerRun, TwoInterchangesExitEndsTheRun)
{
    Harness h;
    h.run("two.x12", interchange({set("835", "1", {"CLP*1"})}, "1") + interchange({set("835", "2", {"CLP*2"})}, "2"));
    ASSERT_EQ(h.screens.lists.size(), 1u);
    EXPECT_EQ(h.screens.lists[0].title, "Select Interchange Control Batch (ISA)");
    EXPECT_EQ(h.screens.lists[0].lines,
              (std::vector<std::string>{"1 835  1  005010X222A1", "2 835  2  005010X222A1"}));
    EXPECT_TRUE(h.opened.empty());

    Harness picked;
    // Pick 1 opens the second interchange (two CLP items) and pick 0 then opens the first (one
    // item).
    picked.screens.picks = {1, 0, 0};
    picked.run("two.x12",
               interchange({set("835", "1", {"CLP*1"})}, "1") + interchange({set("835", "2", {"CLP*2", "CLP*3"})}, "2"));
    EXPECT_EQ(picked.opened, (std::vector<std::string>{"1:835:2", "1:835:1"}));
}

// The batch listing is offered only when services.listing is set. listingOnce makes the scripted
// screen take that option once, and the listing receives the 835 table.
TEST(ViewerRun, BatchListingIsOfferedOnlyWhenTheListingIsThere)
{
    const std::string two =
        interchange({set("835", "1", {"CLP*1"})}, "1") + interchange({set("835", "2", {"CLP*2"})}, "2");
    Harness without;
    without.run("two.x12", two);
    EXPECT_EQ(without.screens.listingOffered, std::vector<bool>{false});

    Harness with;
    std::vector<std::string> listed;
    with.services.listing = [&](const SegmentTable& t, const std::string& setType) {
        listed.push_back(setType + ":" + std::to_string(t.size()));
    };
    // With listingOnce set, the scripted screen chooses the batch listing once, which sends one
    // table to the listing callback.
    with.screens.listingOnce = true;
    with.run("two.x12", two);
    EXPECT_EQ(with.screens.listingOffered, std::vector<bool>{true});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].substr(0, 4), "835:");
}

TEST(ViewerRun, OtherSetsOpenTheSegmentViewAndViewData)
{
    Harness h;
    h.services.views.clear();
    h.run("a.x12", interchange({set("999", "1", {"AK1*HC*1"})}));
    h.run("b.x12", interchange({set("820", "1", {"BPR*C"})}));
    // With no views registered, the 999 and the 820 both fall back to the segment view. Each table
    // has 7 rows: ISA, GS, ST, one body segment, SE, GE and IEA.
    EXPECT_EQ(h.screens.segmentViews, (std::vector<std::size_t>{7, 7}));
}

TEST(ViewerRun, NonStandardFiles)
{
    const std::string text = interchange({set("835", "1", {"CLP*1", "CLP*2"})});
    {   // blank line before ISA: continue, no editor, the file loads
        Harness h;
        // Yes to "Continue", then no to the editor, so the file is loaded in spite of the blank
        // line before the ISA.
        h.ui.yesNoAnswers = {true, false};
        h.run("blank.x12", "\r\n" + text);
        ASSERT_EQ(h.ui.messages().size(), 1u);
        EXPECT_EQ(h.ui.messages()[0], h.dir / "blank.x12" + " ISA segment is unreadable. This may not be a standard X12 file.");
        EXPECT_EQ(h.ui.questions(), (std::vector<std::string>{"Do you wish to Continue to try and read this file?",
                                                               "Do you wish to use Notepad?"}));
        EXPECT_EQ(h.opened, std::vector<std::string>{"1:835:2"});
    }
    {   // the editor takes it
        Harness h;
        // Yes to both questions hands the path to the system's editor, and the viewer opens
        // nothing.
        h.ui.yesNoAnswers = {true, true};
        h.run("blank.x12", "\n" + text);
        EXPECT_EQ(h.system.editorPaths, std::vector<std::string>{h.dir / "blank.x12"});
        EXPECT_TRUE(h.opened.empty());
    }
    {   // a byte-order mark is not a reason to ask
        Harness h;
        h.run("bom.x12", "\xEF\xBB\xBF" + text);
        EXPECT_TRUE(h.ui.messages().empty());
        EXPECT_EQ(h.opened, std::vector<std::string>{"1:835:2"});
    }
    {   // missing delimiters still loads
        Harness h;
        std::string broken = text;
        // Byte 3 is the element separator right after "ISA". Blanking it gives only the
        // missing-delimiters warning, and the file still loads.
        broken[3] = ' ';
        h.run("md.x12", broken);
        EXPECT_EQ(h.ui.messages(), std::vector<std::string>{"DIZOD file warning error. File is missing delimiters."});
    }
    {   // no ISA anywhere: the delimiters read past the end are blanks, and the rows start
        // at the file's first byte
        Harness h;
        h.ui.yesNoAnswers = {true, false};
        h.run("notes.txt", "Hello there ");
        EXPECT_EQ(h.screens.segmentViews, std::vector<std::size_t>{2});
        EXPECT_EQ(h.screens.firstTexts, std::vector<std::string>{"Hello"});
    }
    // Empty content, content with no terminator, and binary bytes all open no view. The explicit
    // length 18 keeps the bytes after the embedded NUL.
    for (const std::string& content : {std::string(), std::string("no terminator here"),
                                       std::string("\x01\x02\xff\xfe binary \x00 data", 18)}) {
        Harness h;
        h.ui.yesNoAnswers = {true, false};
        h.run("odd.bin", content);
        EXPECT_TRUE(h.opened.empty());
    }
}

TEST(ViewerRun, FileChooserUsesTheSettingsMask)
{
    Harness h;
    h.dir.write("qz.ini", "[X12VIEWER]\r\nsetextension=*.x12\r\n");
    // No file is given, so the chooser is shown. The nullopt answer cancels it, and the mask from
    // setextension is shown in both upper and lower case.
    h.ui.fileAnswers = {std::nullopt};
    startViewer(h.services, h.dir.path(), "");
    ASSERT_EQ(h.ui.shown.size(), 1u);
    EXPECT_EQ(h.ui.shown[0].title, "Select X12 File");
    EXPECT_EQ(h.ui.shown[0].extra, "X12 files (*.X12 *.x12)");
}

