// A file cut short (a transfer that stopped, a disk that filled) loads what is there: the
// claim at the cut is listed like the others, and the viewer says where the file ends
// without its IEA.

#include "support/printed_view.h"
#include "support/temp_dir.h"
#include "table/segment_table.h"

#include <gtest/gtest.h>

namespace {

std::string fixture()
{
    return testing_support::readFile(X12_TEST_DATA "/x12/837p-uhin-5010-x222a1-simple.x12");
}

// The fixture up to and including the first `through`.
std::string cutAfter(const std::string& text, const std::string& through)
{
    const std::size_t at = text.find(through);
    EXPECT_NE(at, std::string::npos) << through;
    return text.substr(0, at + through.size());
}

std::vector<std::string> claimRows(const std::string& listing)
{
    std::vector<std::string> rows = x12test::linesOf(listing);
    if (!rows.empty())
        rows.pop_back(); // the status line
    return rows;
}

} // namespace

TEST(TruncatedFile, LoadsWhatIsThereListsTheClaimAtTheCutAndSaysWhereItEnds)
{
    testing_support::TempDir dir;
    const std::string whole = fixture();
    const std::string full = dir.write("full.x12", whole);
    const x12test::Printed fullListing = x12test::printed({"listing", full});
    ASSERT_EQ(fullListing.status, 0);
    ASSERT_EQ(claimRows(fullListing.out).size(), 1u);

    struct Case {
        const char* what;
        std::string text;
        std::string message; // after the file's path; "" for none
        bool lastRowRead = true; // the claim views read its last row (not when the CLM is the last row)
    } cases[] = {
        {"cut inside a segment of the claim", cutAfter(whole, "HI*ABK:R69~\nLX*"),
         " ends without IEA, at segment 22: HI*ABK:R69, followed by \"LX*\" without a segment terminator"},
        {"cut after a whole segment of the claim", cutAfter(whole, "HI*ABK:R69~"),
         " ends without IEA, at segment 22: HI*ABK:R69"},
        {"cut right after the claim segment", cutAfter(whole, "CLM*1606*2***11:B:1*Y*A*Y*Y*P~"),
         " ends without IEA, at segment 21: CLM*1606*2***11:B:1*Y*A*Y*Y*P", false},
        {"cut after the set", cutAfter(whole, "SE*24*800000372~"), " ends without IEA, at segment 26: SE*24*800000372"},
        {"an IEA without its terminator", cutAfter(whole, "IEA*1*800000372"),
         " ends without IEA, at segment 27: GE*1*800000372, followed by \"IEA*1*800000372\" without a segment "
         "terminator"},
        {"the whole file", whole, ""},
    };
    for (const Case& c : cases) {
        const std::string path = dir.write("cut.x12", c.text);
        const x12test::Printed cut = x12test::printed({"listing", path});
        EXPECT_EQ(cut.status, 0) << c.what;
        const std::vector<std::string> rows = claimRows(cut.out);
        ASSERT_EQ(rows.size(), 1u) << c.what << "\n" << cut.out;
        const std::string fullRow = claimRows(fullListing.out)[0];
        // The claim lookup leaves a table's last row out, as it does an IEA: a CLM that is
        // the last row gives its claim a line without its amount and number.
        EXPECT_EQ(c.lastRowRead ? rows[0] : rows[0].substr(0, 30), c.lastRowRead ? fullRow : fullRow.substr(0, 30))
            << c.what;
        const std::vector<std::string> expected =
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{path + c.message};
        EXPECT_EQ(cut.messages, expected) << c.what;
    }
}

TEST(TruncatedFile, TheRowsStopWhereTheFileDoes)
{
    const std::string cut = cutAfter(fixture(), "HI*ABK:R69~\nLX*");
    const viewer::SegmentTable t = viewer::loadSegmentTable(cut, x12::Delimiters{'~', '*', ':'});
    // The piece at the cut has no terminator: like every splitter here, the table stops
    // at the last one.
    ASSERT_EQ(t.size(), 22u);
    EXPECT_EQ(t.id(20), "CLM");
    EXPECT_EQ(t.id(21), "HI");
    // The claim's rows up to the cut belong to its item.
    EXPECT_EQ(t.batchItem(20), "1");
    EXPECT_EQ(t.batchItem(21), "1");
}
