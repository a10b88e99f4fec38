/*
 * Holds the row ranges of one item and runs its segment searches over them, with every search
 * going through `each`, which visits rows range by range in order and stops as soon as the visitor
 * returns true. `LevelTree` reads the loop tree of the viewed table's load. It maps viewed rows to
 * loaded rows and HL levels, and turns a level and the loops to leave out into the `RowRanges`
 * that a `SegmentScope` is then built over. Its results are rows of the loaded table, so a scope
 * built from them must be given the load (`loaded()`), not the viewed table.
 */
#include "sets/segment_scope.h"

#include "base/text.h"

#include <algorithm>

namespace sets {

// A single range goes through the clamping of the range constructor, so `first` past the table or
// `end <= first` leaves the scope with no rows at all.
SegmentScope::SegmentScope(const viewer::SegmentTable& table, std::size_t first, std::size_t end)
    : SegmentScope(table, RowRanges{{first, end}})
{ }

SegmentScope::SegmentScope(const viewer::SegmentTable& table, RowRanges ranges) : table_(table)
{
    // The pair is taken by value, so the clamping changes copies. `end` is clamped to [first,
    // size], so it never falls below `first`, and empty ranges are dropped. Example with 10 rows:
    // {8, 20} becomes {8, 10}, while {12, 15} becomes {10, 10} and is left out.
    for (auto [first, end] : ranges) {
        first = std::min(first, table.size());
        end = std::clamp(end, first, table.size());
        if (first < end)
            ranges_.emplace_back(first, end);
    }
}

// Returns true only when a visit stopped the walk early; false means every row was visited.
template <class Visit>
bool SegmentScope::each(Visit visit) const
{
    for (const auto& [first, end] : ranges_)
        for (std::size_t r = first; r < end; ++r)
            if (visit(r))
                return true;
    return false;
}

bool SegmentScope::is(std::size_t r, std::string_view id, std::string_view qualifier) const
{
    // An empty qualifier skips the element 01 test, so any row with the ID matches.
    return table_.id(r) == id && (qualifier.empty() || table_.element(r, 1) == qualifier);
}

std::optional<std::size_t> SegmentScope::find(std::string_view id, std::string_view qualifier) const
{
    std::optional<std::size_t> found;
    // The visitor returns true once a row is recorded, which stops `each` at the first match.
    each([&](std::size_t r) {
        if (is(r, id, qualifier))
            found = r;
        return found.has_value();
    });
    return found;
}

std::optional<std::size_t> SegmentScope::findThen(std::string_view id, std::string_view qualifier,
                                                  std::string_view thenId, std::string_view thenQualifier) const
{
    // Rows before the first anchor are passed over. The first anchor only arms the search, and a
    // second anchor stops it with nothing found. Example with N4 wanted: NM1*IL, N3, NM1*IL, N4
    // gives no row, because the N4 follows the second anchor. The anchor test comes first, so a
    // row matching both the anchor and the wanted segment counts as an anchor.
    bool anchored = false;
    std::optional<std::size_t> found;
    each([&](std::size_t r) {
        if (is(r, id, qualifier)) {
            if (anchored)
                return true; // the anchor again: nothing after the first one
            anchored = true;
            return false;
        }
        if (anchored && is(r, thenId, thenQualifier))
            found = r;
        return found.has_value();
    });
    return found;
}

std::optional<std::size_t> SegmentScope::nth(std::string_view id, std::size_t k) const
{
    std::optional<std::size_t> found;
    // k counts from 1, so k = 0 finds nothing and the table is not walked.
    if (k == 0)
        return found;
    each([&](std::size_t r) {
        // Each matching row lowers k, and the row that brings it to zero is the k-th one. Example
        // k = 2: the first match leaves k at 1, and the second reaches 0 and is returned.
        if (table_.id(r) == id && --k == 0)
            found = r;
        return found.has_value();
    });
    return found;
}

// Builds the full list of matching rows just to take its size.
std::size_t SegmentScope::count(std::string_view id) const { return rows(id).size(); }

std::vector<std::size_t> SegmentScope::rows(std::string_view id) const
{
    std::vector<std::size_t> out;
    each([&](std::size_t r) {
        if (table_.id(r) == id)
            out.push_back(r);
        // Always false, so every row of every range is visited.
        return false;
    });
    return out;
}

std::string SegmentScope::element(std::optional<std::size_t> row, std::size_t n, std::size_t m) const
{
    // Lets a caller pass a search result straight in: no row gives "" instead of a table lookup.
    if (!row)
        return {};
    return std::string(m == 0 ? table_.element(*row, n) : table_.component(*row, n, m));
}

bool opensLevel(std::string_view hl03)
{
    // A prefix test, so any HL03 that starts with one of these codes counts; the order of the
    // codes does not matter.
    for (std::string_view code : {"20", "21", "19", "22"})
        if (base::prefixTest(hl03, code))
            return true;
    return false;
}

std::size_t levelItemEnd(const viewer::SegmentTable& table, std::size_t first, std::size_t limit)
{
    limit = std::min(limit, table.size());
    // The search starts after `first`, so the item's own HL never ends it. Because of this the
    // result is at least first + 1, even when `first` is at or past `limit`.
    std::size_t r = first + 1;
    while (r < limit && !(base::prefixTest(table.id(r), "HL") && opensLevel(table.element(r, 3))))
        ++r;
    return r;
}

LevelTree::LevelTree(const viewer::SegmentTable& table)
    : viewed_(table), loaded_(table.loadedTable()), tree_(&table.loopTree())
{ }

// Only the first row of a Hierarchy loop opens a level, which is its HL. Any other row inside the
// loop, and a viewed row with no loaded row, give kNoLoop.
std::uint32_t LevelTree::levelAt(std::size_t r) const
{
    const std::optional<std::size_t> row = viewed_.loadedRow(r);
    if (!row)
        return table::kNoLoop;
    const std::uint32_t n = tree_->loopOf(*row);
    if (n == table::kNoLoop || tree_->node(n).first != *row || tree_->node(n).role != table::LoopRole::Hierarchy)
        return table::kNoLoop;
    return n;
}

// The level's first row is its HL, so element 3 of it in the load is HL03.
std::string_view LevelTree::code(std::uint32_t level) const { return loaded_.element(tree_->node(level).first, 3); }

std::uint32_t LevelTree::ancestor(std::uint32_t n, std::string_view wanted) const
{
    // The walk starts at the parent, so n itself never matches. Loops that are not Hierarchy are
    // stepped over, and the match is by prefix.
    for (n = tree_->node(n).parent; n != table::kNoLoop; n = tree_->node(n).parent)
        if (tree_->node(n).role == table::LoopRole::Hierarchy && base::prefixTest(code(n), wanted))
            return n;
    return table::kNoLoop;
}

RowRanges LevelTree::rowsWithout(std::uint32_t n, const std::function<bool(std::uint32_t)>& leaveOut) const
{
    RowRanges out;
    // `cursor` is the first row not yet given out or skipped. Each left-out loop closes the gap
    // [cursor, its first row) and moves the cursor past its end. Example: n spans [10, 30) with
    // left-out children [14, 18) and [22, 30), which gives [10, 14) and [18, 22), and no tail
    // because the cursor ends at 30.
    std::size_t cursor = tree_->node(n).first;
    // The loops left out, in file order: the children are visited in order, and a loop left
    // out is not looked into.
    std::vector<std::uint32_t> pending;
    const auto pushChildren = [&](std::uint32_t p) {
        const std::vector<std::uint32_t> kids = tree_->children(p);
        // The children are pushed reversed so that `back()` is the first child, which makes the
        // stack pop loops in file order, depth first.
        pending.insert(pending.end(), kids.rbegin(), kids.rend());
    };
    pushChildren(n);
    while (!pending.empty()) {
        const std::uint32_t c = pending.back();
        pending.pop_back();
        // A kept loop is looked into, so left-out loops nested inside it are still found.
        if (!leaveOut(c)) {
            pushChildren(c);
            continue;
        }
        const table::LoopNode& node = tree_->node(c);
        if (node.first > cursor)
            out.emplace_back(cursor, node.first);
        // `max` keeps the cursor from moving back when a left-out loop ends before rows already
        // passed.
        cursor = std::max<std::size_t>(cursor, node.end);
    }
    // The rows after the last left-out loop, up to the end of n.
    if (tree_->node(n).end > cursor)
        out.emplace_back(cursor, tree_->node(n).end);
    return out;
}

RowRanges LevelTree::ownRows(std::uint32_t level) const
{
    // Every Hierarchy loop below is left out, so name loops and other non-HL loops stay in the
    // level's own rows.
    return rowsWithout(level, [&](std::uint32_t c) { return tree_->node(c).role == table::LoopRole::Hierarchy; });
}

std::vector<std::uint32_t> LevelTree::levelsBelow(std::uint32_t n,
                                                  const std::function<bool(std::uint32_t)>& leaveOut) const
{
    std::vector<std::uint32_t> out;
    std::vector<std::uint32_t> pending;
    const auto pushChildren = [&](std::uint32_t p) {
        const std::vector<std::uint32_t> kids = tree_->children(p);
        pending.insert(pending.end(), kids.rbegin(), kids.rend());
    };
    pushChildren(n);
    while (!pending.empty()) {
        const std::uint32_t c = pending.back();
        pending.pop_back();
        // A loop that is not Hierarchy is neither listed nor looked into, so a level nested inside
        // such a loop is not reached. A left-out level also hides its whole subtree.
        if (tree_->node(c).role != table::LoopRole::Hierarchy || leaveOut(c))
            continue;
        out.push_back(c);
        pushChildren(c);
    }
    return out;
}

RowRanges LevelTree::loadedRanges(std::size_t first, std::size_t end) const
{
    RowRanges out;
    // `end` is clamped to the viewed table, and viewed rows without a loaded row are skipped. A
    // loaded row that follows the previous one extends the last range; any other row starts a new
    // one. Example: loaded rows 5, 6, 7 and 9 give [5, 8) and [9, 10).
    for (std::size_t r = first; r < std::min(end, viewed_.size()); ++r) {
        const std::optional<std::size_t> row = viewed_.loadedRow(r);
        if (!row)
            continue;
        if (!out.empty() && out.back().second == *row)
            ++out.back().second;
        else
            out.emplace_back(*row, *row + 1);
    }
    return out;
}

std::string dateText(std::string_view v)
{
    // Only the length is checked; the characters are rearranged from CCYYMMDD into MM/DD/CCYY
    // without testing that they are digits.
    if (v.size() != 8)
        return {};
    return std::string(v.substr(4, 2)) + "/" + std::string(v.substr(6, 2)) + "/" + std::string(v.substr(0, 4));
}

std::string padTo(std::string text, std::size_t width)
{
    // A text already at or over the width comes back unchanged.
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

} // namespace sets
