/*
 * Keeps an exact running total as a 128-bit whole part plus a fraction counted in units of 10^-18;
 * add parses one amount into that form and carries or borrows between the parts, and text turns
 * the pair back into decimal text.
 */
#include "tools/decimal_sum.h"

#include "tools/x12_input.h"

namespace tools {

namespace {
constexpr std::int64_t kScale = 1000000000000000000LL; // 10^18
}

void DecimalSum::add(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t whole = 0, fraction = 0;
    int wholeDigits = 0, fractionDigits = 0;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return;
        if (!point) {
            // Any side past 18 digits drops the whole amount rather than adding part of it; 18
            // digits always fit in an int64.
            if (++wholeDigits > 18)
                return;
            whole = whole * 10 + (c - '0');
        } else {
            if (++fractionDigits > 18)
                return;
            fraction = fraction * 10 + (c - '0');
        }
    }
    if (wholeDigits + fractionDigits == 0)
        return;
    // Scales the fraction to 18 places: "0.25" gives 25, then 250000000000000000.
    for (int i = fractionDigits; i < 18; ++i)
        fraction *= 10;
    if (!negative) {
        whole_ += whole;
        fraction_ += fraction;
        // Keeps fraction_ within 0 to 10^18 by carrying one into whole_, or by borrowing one
        // below.
        if (fraction_ >= kScale) {
            fraction_ -= kScale;
            ++whole_;
        }
    } else {
        whole_ -= whole;
        fraction_ -= fraction;
        if (fraction_ < 0) {
            fraction_ += kScale;
            --whole_;
        }
    }
}

std::string DecimalSum::text() const
{
    // Negative totals print as -(|total|): fold the fraction back before writing.
    WideInt whole = whole_;
    std::int64_t fraction = fraction_;
    bool negative = false;
    if (whole < 0) {
        negative = true;
        // Worked case: a total of -1.25 is held as whole_ -2 and fraction_ 0.75*10^18, which
        // becomes whole 1 and fraction 0.25*10^18, printed as -1.25.
        if (fraction > 0) {
            whole = -(whole + 1);
            fraction = kScale - fraction;
        } else {
            whole = -whole;
        }
    }
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    std::string out = negative ? "-" + digits : digits;
    if (fraction > 0) {
        std::string f = std::to_string(fraction);
        // Padding back to 18 places keeps the fraction's leading zeros: 5*10^16 pads to
        // 050000000000000000 and trims to .05.
        f.insert(0, 18 - f.size(), '0');
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        out += "." + f;
    }
    return out;
}

} // namespace tools
