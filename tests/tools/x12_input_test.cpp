/*
 * Tests SegmentStream, which reads an X12Input in blocks and returns raw segments split at the
 * terminator. An observer callback gets every block with its file offset. The split helper feeds
 * in-memory bytes and keeps each segment and its cut flag. It checks that the observed blocks
 * rebuild the input and that each uncut segment's offset points at its own text. Further tests
 * cover delimitersAtStart, the open failure message and codes, and DecimalSum's exact decimal
 * addition.
 */
#include "tools/decimal_sum.h"
#include "tools/x12_input.h"
#include "tools_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace tools;
using toolstest::isa;

namespace {

// What one split kept: the segment texts, whether each was cut, and the bytes the observer saw, in
// order.
struct Split {
    std::vector<std::string> segments;
    std::vector<bool> cut;
    std::string observed;
};

// longest caps a segment's length; longer segments come back cut to it.
Split split(const std::string& bytes, std::size_t block, std::size_t longest = kLongestSegment)
{
    const std::string_view view(bytes);
    X12Input in{"mem", &view, block, longest};
    SegmentStream s;
    Split out;
    s.observe([&](std::string_view b, std::uint64_t offset) {
        // Each block must start where the previous one ended, so blocks arrive in order with no
        // gap or overlap.
        EXPECT_EQ(offset, out.observed.size());
        out.observed.append(b);
    });
    EXPECT_TRUE(s.open(in));
    RawSegment seg;
    while (s.next(seg)) {
        out.segments.emplace_back(seg.text);
        out.cut.push_back(seg.cut);
        // A cut segment is shorter than its bytes, so only uncut ones are matched against the
        // input at their offset.
        if (!seg.cut) {
            EXPECT_EQ(bytes.substr(seg.offset, seg.text.size()), std::string(seg.text));
        }
    }
    return out;
}

} // namespace

TEST(SegmentStream, SameSegmentsWhateverTheBlockSize)
{
    // Line breaks, leading blanks and an unterminated tail are all things that must split the same
    // at every block size.
    const std::string bytes = isa() + "\r\nGS*HC*A~\r\nST*837*1~\r\n  NM1*IL*1*DOE~\r\nSE*2*1~\r\ntrailing";
    // The reference split is splitRawSegments over the whole buffer at once.
    const std::vector<std::string_view> expected = x12::splitRawSegments(bytes, '~');
    // Block sizes range from one byte, far smaller than the ISA, to one mebibyte, larger than the
    // whole input.
    for (std::size_t block : {1u, 2u, 7u, 64u, 200u, 1u << 20}) {
        const Split s = split(bytes, block);
        ASSERT_EQ(s.segments.size(), expected.size()) << "block " << block;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(s.segments[i], expected[i]) << "block " << block;
        EXPECT_EQ(s.observed, bytes) << "every byte is seen once, in order";
    }
    EXPECT_EQ(split(bytes, 5).segments.back(), "\r\nSE*2*1") << "line breaks stay in front of the next segment";
}

TEST(SegmentStream, OverlongSegmentIsCutAndTheRestStillSplits)
{
    // Segments: ISA, an NM1 of over 5000 bytes, N3, and a tail of B with no terminator that forms
    // no segment, so three in all.
    const std::string bytes = isa() + "NM1*" + std::string(5000, 'A') + "~N3*MAIN~" + std::string(300, 'B');
    for (std::size_t block : {3u, 100u, 4096u}) {
        const Split s = split(bytes, block, 1000);
        ASSERT_EQ(s.segments.size(), 3u);
        EXPECT_TRUE(s.cut[1]);
        // The NM1 is cut to the 1000-byte cap, and splitting resumes after its terminator.
        EXPECT_EQ(s.segments[1].size(), 1000u);
        EXPECT_EQ(s.segments[1].substr(0, 6), "NM1*AA");
        EXPECT_EQ(s.segments[2], "N3*MAIN");
        EXPECT_EQ(s.observed, bytes);
    }
    // No terminator at all: nothing forms a segment, however long the file.
    EXPECT_EQ(split(isa() + std::string(100000, 'x'), 4096, 1000).segments.size(), 1u);
}

TEST(SegmentStream, DelimitersFromTheFixedOffsetsOfTheStart)
{
    // The element separator comes from offset 103, the component separator from 104 and the
    // terminator from 105.
    x12::Delimiters d = delimitersAtStart(isa('|', '^', '\n'));
    EXPECT_EQ(d.element, '|');
    EXPECT_EQ(d.component, '^');
    EXPECT_EQ(d.segment, '\n');
    // An ISA that does not start the file: whatever sits at 103 to 105 is taken.
    d = delimitersAtStart("\r\n" + isa());
    // Two leading bytes shift the ISA, so offsets 103 to 105 hold "*P*" from its tail.
    EXPECT_EQ(std::string({d.element, d.component, d.segment}), "*P*");
    d = delimitersAtStart("\xEF\xBB\xBF" + isa());
    EXPECT_EQ(d.segment, '~') << "a byte-order mark is no part of the interchange";
    // Input too short for offset 105 gives blanks for all three.
    d = delimitersAtStart("ISA*00");
    EXPECT_EQ(std::string({d.element, d.component, d.segment}), "   ");
}

TEST(SegmentStream, FileThatCannotBeOpenedSaysWhy)
{
    testing_support::TempDir dir;
    SegmentStream s;
    EXPECT_FALSE(s.open(X12Input::file(dir / "missing.x12")));
    // openFailure formats the stream's error code after the path, here code 2.
    EXPECT_EQ(openFailure("/x/missing.x12", s.errorCode()), "Cfile <ERROR> FC-Open # 2 /x/missing.x12");
    SegmentStream folder;
    EXPECT_FALSE(folder.open(X12Input::file(dir.path())));
    // A folder opens with failure code 21.
    EXPECT_EQ(folder.errorCode(), 21);
}

TEST(DecimalSum, AddsExactly)
{
    struct Case {
        std::vector<const char*> values;
        const char* total;
    };
    // Empty input sums to "0". Non-numeric text, a bare sign or point, and nineteen whole digits
    // are each skipped. Blanks around a value and a plus sign are accepted, and the 36-digit case
    // carries into a new whole digit.
    const Case cases[] = {
        {{"0.1", "0.2"}, "0.3"},
        {{"100.00", "250.50"}, "350.5"},
        {{"100", "250"}, "350"},
        {{}, "0"},
        {{"12.5", "ABC", "", "1.2.3", "-", "."}, "12.5"},
        {{" 7 ", "+3"}, "10"},
        {{"-0.5", "0.2"}, "-0.3"},
        {{"-2", "0.25"}, "-1.75"},
        {{"999999999999999999.999999999999999999", "0.000000000000000001"}, "1000000000000000000"},
        {{"1234567890123456789"}, "0"}, // nineteen whole digits: not an amount
    };
    for (const Case& c : cases) {
        DecimalSum sum;
        for (const char* v : c.values)
            sum.add(v);
        EXPECT_EQ(sum.text(), c.total);
    }
    DecimalSum many;
    // A thousand times 0.01 gives exactly 10, where binary floating point would drift.
    for (int i = 0; i < 1000; ++i)
        many.add("0.01");
    EXPECT_EQ(many.text(), "10");
}
