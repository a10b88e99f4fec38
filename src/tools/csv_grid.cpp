/*
 * Indexes CSV bytes by the positions of their carriage returns, so that rows are cut out on demand
 * without copying the bytes. CsvRow splits one such line into cells. The column count is fixed by
 * the first line's commas. Lines with more fields are counted and still indexed. open takes its
 * bytes from the file object, openBytes from the caller, and both rebuild the index.
 */
#include "tools/csv_grid.h"

#include <algorithm>
#include <cstring>

namespace tools {

CsvRow::CsvRow(std::string_view line, std::size_t columns) : columns_(columns)
{
    std::string t;
    std::size_t f = 0;
    for (char c : line) {
        // Line feeds are dropped wherever they stand, so in a CRLF file the line feed at the start
        // of each row is lost.
        if (c == '\n')
            continue;
        if (c == ',') {
            // Fields beyond the column count are not stored in leading_.
            if (f + 1 <= columns_) {
                if (leading_.size() < f + 1)
                    leading_.resize(f + 1);
                leading_[f] = std::move(t);
            }
            ++f;
            t.clear();
            continue;
        }
        t.push_back(c);
    }
    last_ = std::move(t);
    hasLast_ = true;
}

std::string_view CsvRow::cell(std::size_t j) const
{
    if (j == 0 || j > columns_)
        return {};
    if (j == columns_ && hasLast_)
        return last_;
    return j <= leading_.size() ? std::string_view(leading_[j - 1]) : std::string_view();
}

bool CsvGrid::open(const std::string& path)
{
    if (!file_.open(path)) {
        error_ = file_.error();
        return false;
    }
    bytes_ = file_.bytes();
    index();
    return true;
}

void CsvGrid::openBytes(std::string_view bytes)
{
    file_.close();
    bytes_ = bytes;
    index();
}

void CsvGrid::index()
{
    lineEnds_.clear();
    longLines_ = 0;
    const char* p = bytes_.data();
    const std::size_t n = bytes_.size();
    const void* firstCr = std::memchr(p, '\r', n);
    const std::size_t firstEnd = firstCr ? static_cast<std::size_t>(static_cast<const char*>(firstCr) - p) : n;
    // Columns come from the first line only, up to the first carriage return or the whole buffer
    // when there is none. For example, "a,b,c\r" gives 3.
    columns_ = 1 + static_cast<std::size_t>(std::count(p, p + firstEnd, ','));
    std::size_t start = 0;
    while (start < n) {
        const void* cr = std::memchr(p + start, '\r', n - start);
        if (!cr)
            break;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - p);
        // Keeping each carriage return's offset lets row r be the bytes between the (r-1)th and
        // the r-th end.
        lineEnds_.push_back(at);
        if (static_cast<std::size_t>(std::count(p + start, p + at, ',')) + 1 > columns_)
            ++longLines_;
        start = at + 1;
    }
}

CsvRow CsvGrid::row(std::size_t r) const
{
    // Text after the last carriage return is not stored: the last row stays empty.
    if (r == 0 || r > lineEnds_.size())
        return CsvRow();
    // Row 1 starts at byte 0, and each later row starts one byte past the previous carriage
    // return.
    const std::size_t start = r == 1 ? 0 : static_cast<std::size_t>(lineEnds_[r - 2]) + 1;
    const std::size_t end = static_cast<std::size_t>(lineEnds_[r - 1]);
    return CsvRow(bytes_.substr(start, end - start), columns_);
}

// Gives spreadsheet column names, 1-based and bijective base 26. For example, 26 gives Z, and 27
// gives AA (k=0 puts A in front, then j=1 adds another A), while 0 gives the empty string.
std::string columnLetters(std::size_t j)
{
    std::string out;
    while (j > 0) {
        const std::size_t k = (j - 1) % 26;
        out.insert(out.begin(), static_cast<char>('A' + k));
        j = (j - 1) / 26;
    }
    return out;
}

} // namespace tools
