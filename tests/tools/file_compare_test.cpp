/*
 * Checks compareFiles, which sets a base X12 interchange against a second one segment by position
 * and fills a KeptComparison with three views: a report of the differences, a tree with a Match or
 * Source/Comparison line per element, and a listing of each file's elements and components. Most
 * tests feed in-memory text built by interchange() through the compare helper, and one reads real
 * files to see a missing file reported through the UI. The cases cover identical input, values
 * compared by prefix, shifted and cut-off segments, differing element counts and input that is not
 * X12 at all.
 */
#include "tools/file_compare.h"
#include "tools_support.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace tools;
using toolstest::interchange;
using toolstest::KeptComparison;

namespace {

// Wraps both texts as views named /b.x12 and /c.x12, the names that report and listing lines
// quote; the UI pointer is null. block is passed through, so tests can use sizes such as 5 and 61
// besides kDefaultBlock.
KeptComparison compare(const std::string& base, const std::string& other, std::size_t block = kDefaultBlock)
{
    KeptComparison kept;
    const std::string_view a(base), b(other);
    compareFiles(X12Input{"/b.x12", &a, block, kLongestSegment}, X12Input{"/c.x12", &b, block, kLongestSegment}, kept,
                 nullptr);
    return kept;
}

// Five segments from ST to IEA; NM1 ends in 12345, the value the prefix tests shorten.
const std::vector<std::string> kClaim = {"ST*837*0001", "NM1*IL*1*DOE*JOHN****MI*12345", "N3*1 MAIN ST",
                                         "SE*4*0001", "IEA*1*000000001"};

} // namespace

TEST(FileCompare, IdenticalFilesReportNothingAndMatchEveryField)
{
    // The second copy differs only by the \r\n given to interchange(), and it still reports
    // nothing.
    const KeptComparison k = compare(interchange(kClaim), interchange(kClaim, "\r\n"), 5);
    EXPECT_TRUE(k.report.empty());
    EXPECT_EQ(k.tree.front(), "File Segment Comparison");
    EXPECT_EQ(k.tree[1], "  Segment Data");
    // In the tree NM11 is the segment ID itself, and each later element gets a Match line with its
    // value.
    const std::vector<std::string> nm1 = {"    Segment NM1", "      Element", "        NM11 Match NM1",
                                          "        NM12 Match IL", "        NM13 Match 1", "        NM14 Match DOE"};
    auto at = std::find(k.tree.begin(), k.tree.end(), nm1[0]);
    ASSERT_NE(at, k.tree.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 6), nm1);
    // The last segments (IEA) are compared like every other position.
    EXPECT_EQ(k.tree.back(), "        IEA3 Match 000000001");
}

TEST(FileCompare, ValuesMatchByTheBeginningOfTheBase)
{
    // The second value must be a prefix of the first once blanks and line ends around both are
    // trimmed: 123 fits 12345, an empty value fits anything, and a value longer than the base
    // never fits.
    EXPECT_TRUE(valuesMatch("12345", "123"));
    EXPECT_TRUE(valuesMatch(" 12345\r\n", "123 "));
    EXPECT_TRUE(valuesMatch("12345", ""));
    EXPECT_FALSE(valuesMatch("123", "12345"));
    EXPECT_FALSE(valuesMatch("", "1"));
    std::vector<std::string> shorter = kClaim;
    shorter[1] = "NM1*IL*1*DOE*JOHN****MI*123";
    // A shorter value in the compare file is a prefix of the base's, so nothing is reported;
    // swapping the files reports it as NM110, the tenth element when the ID counts as NM11.
    EXPECT_TRUE(compare(interchange(kClaim), interchange(shorter)).report.empty());
    const KeptComparison k = compare(interchange(shorter), interchange(kClaim));
    EXPECT_EQ(k.report, std::vector<std::string>{"NM110 Source 123 Comparison 12345"});
    auto at = std::find(k.tree.begin(), k.tree.end(), "        NM110 Source 123");
    ASSERT_NE(at, k.tree.end());
    EXPECT_EQ(*(at + 1), "          Comparison 12345");
}

TEST(FileCompare, MissingSegmentShiftsEveryLaterPositionAndTheRestIsExtra)
{
    std::vector<std::string> lacking = kClaim;
    lacking.erase(lacking.begin() + 1); // no NM1
    // Positions are compared index by index, so after the gap each base segment meets the one
    // after it in the other file, and the base's last segment has no partner and is extra.
    const KeptComparison k = compare(interchange(kClaim), interchange(lacking));
    EXPECT_EQ(k.report, (std::vector<std::string>{"Missing Segment NM1 - N3", "Missing Segment N3 - SE",
                                                  "Missing Segment SE - IEA",
                                                  "Extra Segment IEA - Base File:/b.x12"}));
    const KeptComparison back = compare(interchange(lacking), interchange(kClaim));
    // An extra segment names the file it belongs to, here the compare file.
    EXPECT_EQ(back.report.back(), "Extra Segment IEA - Compare File:/c.x12");
    EXPECT_EQ(back.tree.back(), "    Extra Segment IEA - Compare File:/c.x12");
}

TEST(FileCompare, FileCutShortIsNotEqualToTheWhole)
{
    // The cut copy ends after NM1; base segments past its end are reported as extra, not missing.
    std::vector<std::string> cut(kClaim.begin(), kClaim.begin() + 2);
    const KeptComparison k = compare(interchange(kClaim), interchange(cut));
    EXPECT_EQ(k.report, (std::vector<std::string>{"Extra Segment N3 - Base File:/b.x12",
                                                  "Extra Segment SE - Base File:/b.x12",
                                                  "Extra Segment IEA - Base File:/b.x12"}));
}

TEST(FileCompare, DifferentElementCountsGiveOneLine)
{
    std::vector<std::string> more = kClaim;
    more[2] = "N3*1 MAIN ST*APT 2";
    const KeptComparison k = compare(interchange(kClaim), interchange(more));
    // N3 has its ID plus one element in the base and plus two in the other, and one count line
    // stands in for per-element lines.
    EXPECT_EQ(k.report, std::vector<std::string>{"N3 Element Count is Off - Source:2 - Comparison:3"});
    auto at = std::find(k.tree.begin(), k.tree.end(), "    Segment N3");
    ASSERT_NE(at, k.tree.end());
    EXPECT_EQ(*(at + 2), "        Element Counts Off");
}

TEST(FileCompare, ListingShowsElementsAndComponents)
{
    // In the listing the composite HC:99213:25 is SV11 with one Sub Element line per component,
    // while a plain element such as 100 gets a Value= line.
    const KeptComparison k = compare(interchange({"SV1*HC:99213:25*100"}), interchange({"SV1*HC*100"}));
    auto at = std::find(k.listing.begin(), k.listing.end(), "  Segment SV1");
    ASSERT_NE(at, k.listing.end());
    EXPECT_EQ(std::vector<std::string>(at, at + 6),
              (std::vector<std::string>{"  Segment SV1", "    Element SV11", "      Sub Element SV11-1 Value=HC",
                                        "      Sub Element SV11-2 Value=99213", "      Sub Element SV11-3 Value=25",
                                        "    Element SV12 Value=100"}));
    EXPECT_EQ(k.listing.front(), "Base File:/b.x12");
    EXPECT_NE(std::find(k.listing.begin(), k.listing.end(), "Compare File:/c.x12"), k.listing.end());
    EXPECT_NE(std::find(k.listing.begin(), k.listing.end(), "    Element SV11 Value=HC"), k.listing.end());
}

TEST(FileCompare, MissingFileContributesNoSegments)
{
    testing_support::TempDir dir;
    const std::string base = dir.write("base.x12", interchange(kClaim));
    x12test::FakeUi ui;
    KeptComparison k;
    // X12Input::file reads from disk; the missing second file is reported through ui and
    // contributes no segments.
    const CompareRun run = compareFiles(X12Input::file(base), X12Input::file(dir / "gone.x12"), k, &ui);
    EXPECT_TRUE(run.baseRead);
    EXPECT_FALSE(run.otherRead);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Cfile <ERROR> FC-Open # 2 " + (dir / "gone.x12")});
    EXPECT_NE(std::find(k.listing.begin(), k.listing.end(), "Compare File:" + (dir / "gone.x12")), k.listing.end());
    // All six segments that interchange() produced for the base count as extra.
    EXPECT_EQ(k.report.size(), 6u) << "every segment of the base is extra";
    EXPECT_EQ(ui.progress.size(), 2u) << "the base's listing and the comparison";
    EXPECT_EQ(ui.progress[0].text, "Parsing File " + base);
}

TEST(FileCompare, BadInputNeitherCrashesNorHangs)
{
    // Every pairing of empty text, 20000 bytes of 0x7f, separators only and a real interchange is
    // compared; the test passes by simply returning.
    const std::string binary(20000, '\x7f');
    for (const std::string& x : {std::string(), binary, std::string("~~~~"), interchange(kClaim)})
        for (const std::string& y : {std::string(), binary, std::string("*~*~"), interchange(kClaim)})
            (void)compare(x, y, 61);
}
