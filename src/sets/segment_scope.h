#pragma once
// The rows of one item of a set view and the searches its field lookups make in them: the
// first segment of an ID and qualifier, the next segment after such an anchor before the
// anchor comes again, and the k-th segment of an ID. An item's rows need not be one run: a
// subscriber's own rows leave out its dependents' levels, which sit inside its loop.

#include "table/loop_tree.h"
#include "table/segment_table.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sets {

using RowRanges = std::vector<table::RowRange>;

class SegmentScope {
public:
    // Rows [first, end) of table; end is clamped to the table.
    SegmentScope(const viewer::SegmentTable& table, std::size_t first, std::size_t end);
    // The rows of the ranges, in the order given; each is clamped to the table.
    SegmentScope(const viewer::SegmentTable& table, RowRanges ranges);

    const viewer::SegmentTable& table() const { return table_; }
    const RowRanges& ranges() const { return ranges_; }

    // The first row with the ID whose element 01 is the qualifier ("" = any).
    std::optional<std::size_t> find(std::string_view id, std::string_view qualifier = {}) const;
    // After the first anchor (id, qualifier): the next row with thenId and thenQualifier that
    // comes before the anchor's next occurrence.
    std::optional<std::size_t> findThen(std::string_view id, std::string_view qualifier, std::string_view thenId,
                                        std::string_view thenQualifier = {}) const;
    // The k-th (from 1) row with the ID.
    std::optional<std::size_t> nth(std::string_view id, std::size_t k) const;
    std::size_t count(std::string_view id) const;
    // Every row with the ID, in order.
    std::vector<std::size_t> rows(std::string_view id) const;

    // Element n, or component m of it (m > 0), of a row found; "" for none.
    std::string element(std::optional<std::size_t> row, std::size_t n, std::size_t m = 0) const;

private:
    bool is(std::size_t r, std::string_view id, std::string_view qualifier) const;
    // Calls visit(r) for every row in order until it returns true.
    template <class Visit>
    bool each(Visit visit) const;

    const viewer::SegmentTable& table_;
    RowRanges ranges_;
};

// Where an item of a claim status or eligibility set that starts at row first ends: at the
// next HL of an information source (20), receiver (21), provider (19) or subscriber (22)
// level, or at limit (the next item's start) when none comes before it.
std::size_t levelItemEnd(const viewer::SegmentTable& table, std::size_t first, std::size_t limit);

// Whether an HL level code opens a level of its own in these views: an information source
// (20), receiver (21), provider (19) or subscriber (22).
bool opensLevel(std::string_view hl03);

// The levels of a claim status or eligibility item in the loop tree of its load.
class LevelTree {
public:
    // Over the load of table; its tree is built on first use.
    explicit LevelTree(const viewer::SegmentTable& table);

    const viewer::SegmentTable& loaded() const { return loaded_; }
    const table::LoopTree& tree() const { return *tree_; }

    // The HL level that row r of the viewed table opens; kNoLoop when it opens none.
    std::uint32_t levelAt(std::size_t r) const;
    // HL03 of a level.
    std::string_view code(std::uint32_t level) const;
    // The nearest level above n (n excluded) whose HL03 is code; kNoLoop when none.
    std::uint32_t ancestor(std::uint32_t n, std::string_view code) const;
    // The rows of n and everything below it, without the loops below it for which leaveOut
    // holds (and what is below them), in file order.
    RowRanges rowsWithout(std::uint32_t n, const std::function<bool(std::uint32_t)>& leaveOut) const;
    // A level's own rows: its segments, name loops, claims and other loops, without the
    // levels below it.
    RowRanges ownRows(std::uint32_t level) const;
    // The levels directly or indirectly below n, in file order, without those for which
    // leaveOut holds and what is below them.
    std::vector<std::uint32_t> levelsBelow(std::uint32_t n, const std::function<bool(std::uint32_t)>& leaveOut) const;
    // Rows [first, end) of the viewed table as ranges of the load.
    RowRanges loadedRanges(std::size_t first, std::size_t end) const;

private:
    const viewer::SegmentTable& viewed_;
    viewer::SegmentTable loaded_;
    const table::LoopTree* tree_;
};

// "20240105" -> "01/05/2024"; a value that is not eight characters long gives "".
std::string dateText(std::string_view ccyymmdd);

// The text padded with blanks to the width (a longer text is kept whole).
std::string padTo(std::string text, std::size_t width);

} // namespace sets
