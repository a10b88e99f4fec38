#pragma once
// The rows of one item of a set view and the searches its field lookups make in them: the
// first segment of an ID and qualifier, the next segment after such an anchor before the
// anchor comes again, and the k-th segment of an ID.

#include "table/segment_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sets {

class SegmentScope {
public:
    // Rows [first, end) of table; end is clamped to the table.
    SegmentScope(const viewer::SegmentTable& table, std::size_t first, std::size_t end);

    const viewer::SegmentTable& table() const { return table_; }
    std::size_t first() const { return first_; }
    std::size_t end() const { return end_; }

    // The first row with the ID whose element 01 is the qualifier ("" = any).
    std::optional<std::size_t> find(std::string_view id, std::string_view qualifier = {}) const;
    // After the first anchor (id, qualifier): the next row with thenId and thenQualifier that
    // comes before the anchor's next occurrence.
    std::optional<std::size_t> findThen(std::string_view id, std::string_view qualifier, std::string_view thenId,
                                        std::string_view thenQualifier = {}) const;
    // The k-th (from 1) row with the ID.
    std::optional<std::size_t> nth(std::string_view id, std::size_t k) const;
    std::size_t count(std::string_view id) const;

    // Element n, or component m of it (m > 0), of a row found; "" for none.
    std::string element(std::optional<std::size_t> row, std::size_t n, std::size_t m = 0) const;

private:
    bool is(std::size_t r, std::string_view id, std::string_view qualifier) const;

    const viewer::SegmentTable& table_;
    std::size_t first_, end_;
};

// Where an item of a claim status or eligibility set that starts at row first ends: at the
// next HL of an information source (20), receiver (21), provider (19) or subscriber (22)
// level, or at limit (the next item's start) when none comes before it.
std::size_t levelItemEnd(const viewer::SegmentTable& table, std::size_t first, std::size_t limit);

// "20240105" -> "01/05/2024"; a value that is not eight characters long gives "".
std::string dateText(std::string_view ccyymmdd);

// The text padded with blanks to the width (a longer text is kept whole).
std::string padTo(std::string text, std::size_t width);

} // namespace sets
