// "--print VIEW FILE [ITEM] [--batch K] [--set K]": the lines a view writes, checked against
// the segments they name, and the refusals a script meets.
#include "viewer/print_view.h"
#include "sets/segments/segment_lines.h"
#include "table/segment_table.h"
#include "viewer/view_registry.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/printed_view.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace viewer;
using namespace x12test;

namespace {

Printed print(const PrintViewRequest& r) { return printed(r); }

} // namespace

TEST(PrintView, SegmentLinesNameEverySegmentOfTheFileInOrder)
{
    // Every fixture: one line per segment, the segment's own text after the view's prefix,
    // CR LF between lines and none after the last.
    for (const char* name : {"835-moov-5010-x221a1-two-st.x12", "997-stupidedi-5010-x230-bom-one-line.x12",
                             "820-moov-4010-stp-backslash-terminator.x12", "837p-uhin-5010-x222a1-simple.x12"}) {
        const Printed p = print({"segments", testing_support::fixturePath(name), {}, {}, {}});
        ASSERT_EQ(p.status, 0) << name;
        EXPECT_NE(p.out.substr(p.out.size() - 2), "\r\n") << name;
        x12test::FakeUi ui;
        LoadedFile f = loadFile(testing_support::fixturePath(name), ui, false, 0);
        const SegmentTable table = countRows(f.table, "ISA") == 1 && countRows(f.table, "ST") > 1
                                       ? mergeSets(f.table)
                                       : f.table;
        const std::vector<std::string> lines = linesOf(p.out);
        ASSERT_EQ(lines.size(), table.size()) << name;
        for (std::size_t r = 0; r < table.size(); ++r) {
            EXPECT_EQ(lines[r], segmentLine(table, r, 2)) << name << " row " << r;
            const std::string id(table.id(r));
            EXPECT_NE(lines[r].find("- " + id), std::string::npos) << name << " row " << r;
        }
    }
}

TEST(PrintView, BatchSetAndItemChooseTheRows)
{
    testing_support::TempDir dir;
    const std::string twoInterchanges =
        interchange({set("837", "1", claims837({"20", "22"})), set("837", "2", claims837({"20", "22", "22"}))}, "000000001") +
        interchange({set("835", "7", {"BPR*I*10*C", "CLP*A*1*10*10", "CLP*B*1*20*20"})}, "000000002");
    const std::string path = dir.write("two.x12", twoInterchanges);

    // Several interchanges and no --batch: the whole file, as the viewer holds it before a choice.
    const Printed whole = print({"segments", path, {}, {}, {}});
    ASSERT_EQ(whole.status, 0);
    // 40 segments of the 837 interchange (sets of 15 and 21), 9 of the 835 one.
    EXPECT_EQ(linesOf(whole.out).size(), 49u);

    // Batch 2 is the 835 interchange; its first line is its own ISA.
    const Printed second = print({"segments1", path, {}, 2, {}});
    ASSERT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("000000002"), std::string::npos);
    EXPECT_EQ(second.out.find("ST*837"), std::string::npos);

    // Set 2 of batch 1: the second 837 within its envelope.
    const Printed set2 = print({"segments", path, {}, 1, 2});
    ASSERT_EQ(set2.status, 0);
    EXPECT_NE(set2.out.find("ST*837*2*"), std::string::npos);
    EXPECT_EQ(set2.out.find("ST*837*1*"), std::string::npos);
    EXPECT_EQ(set2.out.find("ST*835"), std::string::npos);

    // An item is the item index's entry: for an 835, the rows of one item only.
    const Printed item = print({"segments", path, 1, 2, {}});
    ASSERT_EQ(item.status, 0);
    EXPECT_LT(linesOf(item.out).size(), linesOf(second.out).size());
}

TEST(PrintView, OneInterchangeOfSeveralSetsIsMerged)
{
    testing_support::TempDir dir;
    const std::string path = dir.write(
        "sets.x12", interchange({set("837", "1", claims837({"20", "22"})), set("837", "2", claims837({"20", "22"}))}));
    x12test::FakeUi ui;
    const SegmentTable merged = mergeSets(loadFile(path, ui, false, 0).table);
    const Printed p = print({"segments", path, {}, {}, {}});
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(linesOf(p.out).size(), merged.size());
}

TEST(PrintView, RefusalsSayWhyAndWriteNothing)
{
    testing_support::TempDir dir;
    const std::string good = dir.write("good.x12", interchange({set("837", "1", claims837({"20", "22"}))}));
    const std::string text = dir.write("notes.txt", "no interchange in here\r\n");
    struct Case {
        PrintViewRequest request;
        std::string message;
    } cases[] = {
        {{"nope", good, {}, {}, {}}, "Unknown view \"nope\". Views: segments, segments1, listing, detail, loop, form, status-listing, status-detail, elig-listing, elig-detail, remit-listing, remit-detail, remit-detail2, eob, extract, ack, message."},
        {{"segments", dir / "missing.x12", {}, {}, {}}, dir / "missing.x12" + " File Not Found (1)"},
        {{"segments", text, {}, {}, {}}, text + " ISA segment is unreadable. This may not be a standard X12 file."},
        {{"segments", good, {}, 2, {}}, "Batch 2 does not exist: " + good + " holds 1."},
        {{"segments", good, {}, {}, 3}, "Set 3 does not exist: " + good + " holds 1."},
        {{"segments", good, {}, 1, 2}, "Set 2 does not exist: batch 1 holds 1."},
        {{"segments", good, 5, {}, {}}, "Item 5 does not exist: the set holds 1."},
    };
    for (const Case& c : cases) {
        const Printed p = print(c.request);
        EXPECT_EQ(p.status, 1) << c.message;
        EXPECT_EQ(p.out, "") << c.message;
        EXPECT_EQ(p.messages, std::vector<std::string>{c.message});
    }
}

TEST(PrintView, IniNamesTheSettingsFileOfTheListing)
{
    testing_support::TempDir dir;
    const std::string file = testing_support::fixturePath("837p-uhin-5010-x222a1-simple.x12");
    const std::string ini = dir.write("listing.ini", "[X12837VIEWER]\r\nFIELD=SUBLNAME,,10\r\nFIELD=CLAIMAMT,,10\r\n");
    const Printed plain = print({"listing", file, {}, {}, {}, ""});
    const Printed configured = print({"listing", file, {}, {}, {}, ini});
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(configured.status, 0);
    EXPECT_NE(plain.out, configured.out);
    EXPECT_NE(configured.out.find("MARQUARDT"), std::string::npos);
    EXPECT_EQ(configured.out.find("1606"), std::string::npos) << "only the configured fields are listed";
    const Printed missing = print({"listing", file, {}, {}, {}, dir / "none.ini"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.messages, std::vector<std::string>{"Settings file " + dir / "none.ini" + " not found."});
}

TEST(ViewRegistry, EveryViewHasAUniqueNameAndLines)
{
    std::set<std::string_view> names;
    for (const ViewRegistration& v : viewRegistry()) {
        EXPECT_TRUE(names.insert(v.name).second) << v.name;
        EXPECT_NE(v.lines, nullptr) << v.name;
        EXPECT_EQ(findView(v.name), &v);
    }
    EXPECT_EQ(findView("Segments"), nullptr);
}

// A file whose levels name parents that are not open is still shown; the person is told which
// level was read where, once per load, and a well-formed file says nothing.
TEST(PrintView, OutOfOrderLevelsAreToldBesideTheLines)
{
    testing_support::TempDir dir;
    const std::string bad = dir.write(
        "bad.x12", interchange({set("837", "1", {"HL*1**20", "NM1*85*2*BILLING", "HL*2*7*22", "NM1*IL*1*DOE", "CLM*A*10"})}));
    const Printed p = print({"listing", bad, {}, {}, {}, {}});
    EXPECT_EQ(p.status, 0);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find("HL 2 names parent 7, which is not an open level before it: placed under the set"),
              std::string::npos)
        << p.messages[0];
    EXPECT_NE(p.out.find("DOE"), std::string::npos) << p.out;

    const std::string good = dir.write("good.x12", interchange({set("837", "1", claims837({"20", "22"}))}));
    EXPECT_TRUE(print({"listing", good, {}, {}, {}, {}}).messages.empty());
}
