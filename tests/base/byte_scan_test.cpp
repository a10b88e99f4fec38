#include "base/byte_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector paths and the byte-by-byte tail must agree wherever a hit falls, and bytes of
// 128 and above (signed negative) are no control characters.
std::string sample()
{
    std::string s;
    for (int i = 0; i < 70; ++i)
        s += static_cast<char>(i % 7 == 0 ? 0x80 + i : 'A' + i % 26);
    s[3] = '\n';
    s[15] = '\r';
    s[16] = '\x01';
    s[31] = '\t';
    s[69] = '\x1F';
    return s;
}

TEST(ByteScan, EveryControlByteOnceInOrderWhateverTheLength)
{
    const std::string s = sample();
    for (std::size_t n : {0u, 3u, 4u, 15u, 16u, 17u, 32u, 69u, 70u}) {
        std::vector<std::size_t> expected, seen;
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(s[i]) < 32)
                expected.push_back(i);
        base::forEachControlByte(s.data(), n, [&](std::size_t i) { seen.push_back(i); });
        EXPECT_EQ(seen, expected) << "length " << n;
    }
}

TEST(ByteScan, FindEitherOfTwoBytes)
{
    const std::string s = std::string(20, 'x') + "*" + std::string(20, 'y') + "~";
    EXPECT_EQ(base::findEither(s.data(), s.size(), '*', '~'), 20u);
    EXPECT_EQ(base::findEither(s.data() + 21, s.size() - 21, '*', '~'), 20u);
    EXPECT_EQ(base::findEither(s.data(), 20, '*', '~'), 20u); // none: the length
    EXPECT_EQ(base::findEither(s.data(), s.size(), '\x80', '\x80'), s.size());
}

} // namespace
