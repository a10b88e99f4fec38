#pragma once
// Amount totals kept as exact decimals: a file of many claims must add up to the cent the
// way the claims were written, which binary floating point does not (0.1 + 0.2).

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// 128 bits leave room for billions of 18-digit amounts.
__extension__ typedef __int128 WideInt;

class DecimalSum {
public:
    // Adds the element text read as a decimal number; text that is not a number adds 0.
    // A number has an optional sign, digits and an optional fraction, at most 18 digits on
    // either side of the point (X12 amounts are at most 18 characters long).
    void add(std::string_view text);
    // The shortest exact form: no trailing fraction zeros, no point for whole numbers.
    std::string text() const;

private:
    WideInt whole_ = 0;    // total = whole_ + fraction_ / 10^18, 0 <= fraction_ < 10^18
    std::int64_t fraction_ = 0;
};

} // namespace tools
