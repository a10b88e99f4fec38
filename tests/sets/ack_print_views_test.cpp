// "x12parser --print ack" and "--print message": the lines on stdout for every real 997, 999
// and TA1 sample file, ITEM and --set, and an 864 written from the segment rules.
#include "sets/acknowledgements/ack_view.h"
#include "viewer/print_view.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/printed_view.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace viewer;

namespace {

using x12test::linesOf;
using x12test::printed;
using x12test::Printed;

// Every acknowledgement among the shared sample files and the test copies.
std::vector<std::string> acknowledgementFiles()
{
    std::vector<std::string> files;
    for (const std::string& folder :
         {std::string(X12_SHARED_DIR) + "/fixtures/x12", std::string(X12_TEST_DATA) + "/x12"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("997") || name.starts_with("999") || name.starts_with("ta1"))
                files.push_back(entry.path().string());
        }
    }
    return files;
}

const char* const kSummaryLabels[] = {
    "Acknowledgement Error Count :  ",
    "Interchange Acknowledgment Control Number :  ",
    "Interchange Acknowledgement Date-Time :  ",
    "Interchange Acknowledgement Code : ",
    "Interchange Acknowledgement Note :  ",
    "Group Control Number :  ",
    "Transaction Set Control Number :  ",
    "Transaction Set Acknowledgement Code :  ",
    "Transaction Set Error Code :  ",
};

} // namespace

TEST(AckPrintView, EveryRealAcknowledgementPrintsItsSheet)
{
    const std::vector<std::string> files = acknowledgementFiles();
    ASSERT_GE(files.size(), 3u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Printed p = printed({"ack", file, {}, {}, {}, {}});
        ASSERT_EQ(p.status, 0);
        EXPECT_TRUE(p.messages.empty());
        const std::vector<std::string> lines = linesOf(p.out);
        ASSERT_GE(lines.size(), 9u);
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_TRUE(lines[i].starts_with(kSummaryLabels[i])) << lines[i];
        // The error list numbers its segment errors 1, 2, ... up to the count of line 1.
        const long count = std::stol(lines[0].substr(std::string(kSummaryLabels[0]).size()));
        long numbered = 0;
        for (std::size_t i = 9; i < lines.size(); ++i)
            if (lines[i].starts_with(std::to_string(numbered + 1) + ") In Segment "))
                ++numbered;
        EXPECT_EQ(numbered, count);
        // The message view of the same file has nothing to show but does not fail.
        EXPECT_EQ(printed({"message", file, {}, {}, {}, {}}).out, "Message Title :  ");
    }
}

TEST(AckPrintView, ItemAndSetChooseTheErrors)
{
    const std::string file = testing_support::fixturePath("999-stupidedi-5010-x231a1-bom-one-line.x12");
    const Printed whole = printed({"ack", file, {}, {}, {}, {}});
    const Printed set1 = printed({"ack", file, {}, {}, 1, {}});
    ASSERT_EQ(set1.status, 0);
    EXPECT_EQ(set1.out, whole.out);
    // Items of a 999 are its IK3 and IK4 rows: item 2 is the IK4 (and the CTX before it is
    // part of item 1), item 3 the second IK3.
    const std::vector<std::string> item2 = linesOf(printed({"ack", file, 2, {}, {}, {}}).out);
    ASSERT_EQ(item2.size(), 13u);
    EXPECT_EQ(item2[9], "   - Within this segment, element 2");
    const std::vector<std::string> item3 = linesOf(printed({"ack", file, 3, {}, {}, {}}).out);
    EXPECT_EQ(std::vector<std::string>(item3.begin() + 9, item3.end()),
              (std::vector<std::string>{"2) In Segment 57, Loop , the REF", "   Mandatory segment missing."}));
    const Printed none = printed({"ack", file, 4, {}, {}, {}});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.messages, std::vector<std::string>{"Item 4 does not exist: the set holds 3."});
}

TEST(AckPrintView, MessageTitleThenOneLinePerMsg)
{
    testing_support::TempDir dir;
    const std::string notice = x12test::interchange({x12test::set(
        "864", "0001", {"BMG*00*NOTICE", "MIT*N1*OFFICE CLOSED", "MSG*CLOSED ON 07/04.", "MSG*CALL 555-1234."})});
    const std::string other = x12test::interchange({x12test::set("864", "0002", {"BMG*00", "MIT*N2*SECOND"})});
    const std::string path = dir.write("notice.864", notice);
    EXPECT_EQ(printed({"message", path, {}, {}, {}, {}}).out,
              "Message Title :  OFFICE CLOSED\r\nCLOSED ON 07/04.\r\nCALL 555-1234.");
    EXPECT_EQ(printed({"message", path, 2, {}, {}, {}}).out, "Message Title :  OFFICE CLOSED\r\nCALL 555-1234.");
    // Two interchanges: --batch picks one; without MSG only the title line is written.
    const std::string two = dir.write("two.864", notice + "\n" + other);
    EXPECT_EQ(printed({"message", two, {}, 2, {}, {}}).out, "Message Title :  SECOND");
}
