#pragma once
// The loops of a loaded interchange as a tree: interchanges, groups and sets, and inside a set
// its header, HL levels (parented by HL02), claims, service lines, name loops and the other
// loops the kinds catalogue names. Built once per load in one pass over the rows; every view
// reads an item's values inside the item's own loop and its ancestors, never in a sibling's.
//
// A loop is a contiguous range of rows: its first row opens it, and it holds every row up to
// the row that opens a loop of its rank or lower (or closes its envelope). Rows that open no
// loop belong to the innermost open loop.

#include "kinds/kinds.h"
#include "table/segment_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace table {

using kinds::LoopRole;

inline constexpr std::uint32_t kNoLoop = UINT32_MAX;

struct LoopNode {
    std::uint32_t first = 0;  // the row that opens the loop
    std::uint32_t end = 0;    // one past its last row, children included
    std::uint32_t parent = kNoLoop;
    std::uint32_t firstChild = kNoLoop;
    std::uint32_t nextSibling = kNoLoop;
    LoopRole role = LoopRole::Set;
    std::uint8_t rank = 0;
    const char* name = ""; // "2300", "2000B" ...; "" when the guide's name is not known here
};

// A row range [first, end).
using RowRange = std::pair<std::size_t, std::size_t>;

class LoopTree {
public:
    LoopTree() = default;
    // Over the rows of the table as given (build it over a load: merged and extracted tables
    // leave envelopes and headers out).
    static LoopTree build(const viewer::SegmentTable& table);

    std::size_t size() const { return nodes_.size(); }
    const LoopNode& node(std::uint32_t n) const { return nodes_[n]; }
    const std::vector<LoopNode>& nodes() const { return nodes_; }
    // The innermost loop holding row r; kNoLoop for a row outside every interchange.
    std::uint32_t loopOf(std::size_t r) const { return r < loopOfRow_.size() ? loopOfRow_[r] : kNoLoop; }

    // The nearest loop of this role holding n (n itself included); kNoLoop when none does.
    std::uint32_t enclosing(std::uint32_t n, LoopRole role) const;
    // The nearest loop of this role holding row r.
    std::uint32_t enclosingRow(std::size_t r, LoopRole role) const
    {
        const std::uint32_t n = loopOf(r);
        return n == kNoLoop ? kNoLoop : enclosing(n, role);
    }
    // The loops of this role below n, in file order (loops of that role inside them are not
    // listed again).
    std::vector<std::uint32_t> below(std::uint32_t n, LoopRole role) const;
    // The direct children of n in file order.
    std::vector<std::uint32_t> children(std::uint32_t n) const;

    // The rows a value of loop n is read in: its own rows and those of its name loops and
    // header (and theirs), in file order, without the rows of child levels, claims, lines and
    // other repeating loops, which are items or parts of items of their own.
    std::vector<RowRange> scope(std::uint32_t n) const;
    // The rows of loop n that precede its first child loop.
    RowRange ownRows(std::uint32_t n) const;

    // Why the tree was built as it was where the file is out of order ("HL 3 names parent 7,
    // which is not open: placed under the set"); empty for a well-formed file.
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::vector<LoopNode> nodes_;
    std::vector<std::uint32_t> loopOfRow_;
    std::vector<std::string> notes_;
};

// The first row in the ranges whose ID is exactly id and whose element 01 passes the prefix
// test against qualifier ("" any); kNoRow when none.
inline constexpr std::size_t kNoRow = SIZE_MAX;
std::size_t findRow(const viewer::SegmentTable& table, const std::vector<RowRange>& ranges, std::string_view id,
                    std::string_view qualifier = {});

// What a view tells the person about a tree built from an out-of-order file: the first few
// notes and how many there are; "" for a well-formed file.
std::string outOfOrderNotice(const LoopTree& tree);

// A loop's scope, then each enclosing loop's, out to the interchange: where an item's value
// is looked for when the item's own loop does not hold it.
std::vector<RowRange> scopeChain(const LoopTree& tree, std::uint32_t n);

} // namespace table
