/*
 * Builds, in one pass over a segment table, a tree of the loops that hold its rows. ISA, GS and ST
 * open Interchange, Group and Set nodes, and IEA, GE and SE close them. Inside a set, rows open
 * the loops that the catalogue's loop starts name for that set type, and HL rows nest under the
 * level their parent id names. Builder keeps the stack of open nodes, and the nodes sit flat in
 * one vector, linked by parent, firstChild and nextSibling indices and spanning rows [first, end);
 * each row records its innermost open loop. Rows placed out of order leave notes, which
 * outOfOrderNotice sums up.
 */
#include "table/loop_tree.h"

#include "base/text.h"

#include <algorithm>
#include <unordered_map>

namespace table {

namespace {

// Segment IDs of up to four bytes packed into a number, so a row is matched against the
// envelope and loop-opening IDs by one comparison each; longer IDs open nothing.
constexpr std::uint32_t packed(std::string_view id)
{
    // An ID longer than four bytes packs to UINT32_MAX.
    if (id.size() > 4)
        return UINT32_MAX;
    std::uint32_t v = 0;
    for (char c : id)
        v = (v << 8) | static_cast<unsigned char>(c);
    return v;
}

constexpr std::uint32_t kIsa = packed("ISA"), kIea = packed("IEA"), kGs = packed("GS"), kGe = packed("GE"),
                        kSt = packed("ST"), kSe = packed("SE");

// Party and Header loops count as part of their parent's own data; every other role is an item of
// its own, and scope leaves its rows out.
bool holdsItems(LoopRole role) { return role != LoopRole::Party && role != LoopRole::Header; }

bool isEnvelope(LoopRole role)
{
    return role == LoopRole::Interchange || role == LoopRole::Group || role == LoopRole::Set;
}

// The builder's state: the open loops, innermost last.
class Builder {
public:
    Builder(const viewer::SegmentTable& table, std::vector<LoopNode>& nodes, std::vector<std::string>& notes)
        : t_(table), nodes_(nodes), notes_(notes)
    {
    }

    std::uint32_t top() const { return open_.empty() ? kNoLoop : open_.back(); }

    void closeTop(std::size_t end)
    {
        // end is exclusive. A loop closed because another starts ends before that row, while the
        // trailers IEA, GE and SE close theirs with r + 1, which keeps the trailer inside.
        nodes_[open_.back()].end = static_cast<std::uint32_t>(end);
        open_.pop_back();
    }

    // Closes loops until the innermost open one has the role (kept open); false, and nothing
    // closed, when no open loop has it.
    bool closeTo(LoopRole role, std::size_t r)
    {
        // The check comes first, so a missing role leaves the stack as it is instead of emptying
        // it.
        if (std::none_of(open_.begin(), open_.end(), [&](std::uint32_t n) { return nodes_[n].role == role; }))
            return false;
        while (nodes_[top()].role != role)
            closeTop(r);
        return true;
    }

    void closeAll(std::size_t r)
    {
        while (!open_.empty())
            closeTop(r);
    }

    // A new node spans only its own row until it is closed. lastChild_, indexed like nodes_, links
    // it after its parent's last child, so siblings stay in row order.
    std::uint32_t open(std::size_t r, LoopRole role, std::uint8_t rank, const char* name)
    {
        const auto n = static_cast<std::uint32_t>(nodes_.size());
        LoopNode node;
        node.first = static_cast<std::uint32_t>(r);
        node.end = static_cast<std::uint32_t>(r + 1);
        node.role = role;
        node.rank = rank;
        node.name = name;
        node.parent = top();
        nodes_.push_back(node);
        lastChild_.push_back(kNoLoop);
        if (node.parent != kNoLoop) {
            std::uint32_t& last = lastChild_[node.parent];
            if (last == kNoLoop)
                nodes_[node.parent].firstChild = n;
            else
                nodes_[last].nextSibling = n;
            last = n;
        }
        open_.push_back(n);
        return n;
    }

    bool isOpen(LoopRole role) const
    {
        return std::any_of(open_.begin(), open_.end(), [&](std::uint32_t n) { return nodes_[n].role == role; });
    }

    // Only loop starts whose setType passes base::prefixTest against the set's type apply. HL ids
    // are cleared, so a set never resolves a parent id from another set.
    void startSet(std::string_view type)
    {
        starts_.clear();
        for (const kinds::LoopStart& s : kinds::loopStarts())
            if (base::prefixTest(type, s.setType))
                starts_.push_back({packed(s.segment), &s});
        levels_.clear();
    }

    const kinds::LoopStart* starter(std::uint32_t id) const
    {
        // The first entry with a matching ID wins, in the catalogue's order.
        for (const auto& [code, s] : starts_)
            if (id == code)
                return s;
        return nullptr;
    }

    void reserve(std::size_t rows)
    {
        // Most segments of a claim file open no loop; a reservation for half the rows is never
        // outgrown in practice and spares the copies (and their doubled memory) of growing.
        nodes_.reserve(rows / 2 + 8);
        lastChild_.reserve(rows / 2 + 8);
    }

    // A row inside a set.
    void setRow(std::size_t r, std::uint32_t id)
    {
        const kinds::LoopStart* s = starter(id);
        // A start that must sit within a loop of another role only counts while such a loop is
        // open; otherwise the row stays in the current loop.
        if (s && s->within != LoopRole::Set && !isOpen(s->within))
            s = nullptr;
        const std::uint32_t set = innermost(LoopRole::Set);
        // The set's own segments after ST, up to its first loop that is not a name loop.
        if (nodes_[top()].role == LoopRole::Set && nodes_[set].firstChild == kNoLoop && r > nodes_[set].first &&
            (!s || s->role == LoopRole::Party))
            open(r, LoopRole::Header, 0, "");
        if (!s)
            return;
        // HL levels nest by their parent id, not by rank.
        if (s->role == LoopRole::Hierarchy) {
            openLevel(r);
            return;
        }
        // Non-envelope loops are closed until one can hold the new loop. A non-party start closes
        // every Header and every loop ranked at or above its own, so an equal rank becomes a
        // sibling: an open rank-2 loop closes for a rank-2 start but holds a rank-3 one. A Party
        // start stops at the first loop ranked below kPartyRank.
        while (!isEnvelope(nodes_[top()].role)) {
            const LoopNode& n = nodes_[top()];
            if (s->role == LoopRole::Party ? n.rank < kinds::kPartyRank : n.role != LoopRole::Header && n.rank < s->rank)
                break;
            closeTop(r);
        }
        open(r, s->role, s->rank, s->name);
    }

    // An HL: a child of the level its HL02 names while that level is open, else of the set.
    void openLevel(std::size_t r)
    {
        // HL02 with blanks trimmed; when it is empty, the level goes directly under the set.
        const std::string parentId = base::trimBlanks(t_.element(r, 2));
        std::uint32_t parent = kNoLoop;
        if (!parentId.empty()) {
            auto it = levels_.find(parentId);
            // The parent must be known in this set and still open; a level already closed is
            // refused like an unknown one.
            if (it != levels_.end() && std::find(open_.begin(), open_.end(), it->second) != open_.end())
                parent = it->second;
            else
                notes_.push_back("HL " + std::string(t_.element(r, 1)) + " names parent " + parentId +
                                 ", which is not an open level before it: placed under the set");
        }
        // Without a parent, everything down to the set is closed. With one, loops close down to
        // that level, which is known to be open.
        if (parent == kNoLoop)
            closeTo(LoopRole::Set, r);
        else
            while (top() != parent)
                closeTop(r);
        const std::uint32_t n = open(r, LoopRole::Hierarchy, 1, levelName(t_.element(r, 3)));
        // A later HL with the same HL01 replaces the earlier one, so children name the most recent
        // level.
        levels_[base::trimBlanks(t_.element(r, 1))] = n;
    }

    std::uint32_t innermost(LoopRole role) const
    {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (nodes_[*it].role == role)
                return *it;
        return kNoLoop;
    }

private:
    static const char* levelName(std::string_view code)
    {
        // The 837 levels' loop identifiers; other kinds name theirs by their own guides.
        if (code == "20")
            return "2000A";
        if (code == "22")
            return "2000B";
        if (code == "23")
            return "2000C";
        // Any other HL03 code gives the level no name.
        return "";
    }

    const viewer::SegmentTable& t_;
    std::vector<LoopNode>& nodes_;
    std::vector<std::string>& notes_;
    std::vector<std::uint32_t> open_;
    std::vector<std::uint32_t> lastChild_;
    std::vector<std::pair<std::uint32_t, const kinds::LoopStart*>> starts_;
    std::unordered_map<std::string, std::uint32_t> levels_; // HL01 -> its loop, within a set
};

} // namespace

LoopTree LoopTree::build(const viewer::SegmentTable& table)
{
    LoopTree tree;
    const std::size_t n = table.size();
    // Rows outside every interchange, and IEA rows with no interchange open, keep kNoLoop.
    tree.loopOfRow_.assign(n, kNoLoop);
    Builder b(table, tree.nodes_, tree.notes_);
    b.reserve(n);
    for (std::size_t r = 0; r < n; ++r) {
        const std::uint32_t id = packed(table.id(r));
        if (id == kIsa) {
            // A new ISA closes whatever is still open, so an interchange without IEA ends where
            // the next one begins.
            b.closeAll(r);
            b.open(r, LoopRole::Interchange, 0, "");
        } else if (id == kIea) {
            // An IEA with no open interchange is skipped. Otherwise it belongs to its interchange,
            // which closes just after it.
            if (b.closeTo(LoopRole::Interchange, r)) {
                tree.loopOfRow_[r] = b.top();
                b.closeTop(r + 1);
            }
            continue;
        } else if (b.top() == kNoLoop) {
            continue; // outside every interchange
        } else if (id == kGs) {
            // GS closes any open group or set back to the interchange, so a group missing its GE
            // ends at the next GS.
            b.closeTo(LoopRole::Interchange, r);
            b.open(r, LoopRole::Group, 0, "");
        } else if (id == kGe) {
            // A GE with no open group falls through and is recorded in whatever loop is open.
            if (b.closeTo(LoopRole::Group, r)) {
                tree.loopOfRow_[r] = b.top();
                b.closeTop(r + 1);
                continue;
            }
        } else if (id == kSt) {
            // ST closes back to its group, or, without one, to the interchange, so a set missing
            // its SE ends at the next ST.
            if (!b.closeTo(LoopRole::Group, r))
                b.closeTo(LoopRole::Interchange, r);
            b.open(r, LoopRole::Set, 0, "");
            b.startSet(table.element(r, 1));
        } else if (id == kSe) {
            if (b.closeTo(LoopRole::Set, r)) {
                tree.loopOfRow_[r] = b.top();
                b.closeTop(r + 1);
                continue;
            }
        } else if (b.innermost(LoopRole::Set) != kNoLoop) {
            b.setRow(r, id);
        }
        tree.loopOfRow_[r] = b.top();
    }
    // Loops still open at the end of the table end at n.
    b.closeAll(n);
    return tree;
}

std::uint32_t LoopTree::enclosing(std::uint32_t n, LoopRole role) const
{
    // Returns n itself when it has the role, and kNoLoop when neither it nor any ancestor has it.
    while (n != kNoLoop && nodes_[n].role != role)
        n = nodes_[n].parent;
    return n;
}

std::vector<std::uint32_t> LoopTree::children(std::uint32_t n) const
{
    std::vector<std::uint32_t> out;
    for (std::uint32_t c = nodes_[n].firstChild; c != kNoLoop; c = nodes_[c].nextSibling)
        out.push_back(c);
    return out;
}

std::vector<std::uint32_t> LoopTree::below(std::uint32_t n, LoopRole role) const
{
    std::vector<std::uint32_t> out;
    std::vector<std::uint32_t> pending;
    for (std::uint32_t c = nodes_[n].firstChild; c != kNoLoop; c = nodes_[c].nextSibling)
        pending.push_back(c);
    // Children go on the stack reversed, so they pop in row order and the walk is preorder. A loop
    // with the role is collected and not entered, so nested matches under it are not returned.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const std::uint32_t c = pending.back();
        pending.pop_back();
        if (nodes_[c].role == role) {
            out.push_back(c);
            continue;
        }
        std::vector<std::uint32_t> kids = children(c);
        pending.insert(pending.end(), kids.rbegin(), kids.rend());
    }
    return out;
}

std::vector<RowRange> LoopTree::scope(std::uint32_t n) const
{
    std::vector<RowRange> out;
    if (n == kNoLoop)
        return out;
    // Example: n spans [10,50) and has a Header child [11,15) and claim children [15,30) and
    // [30,50). The Header is kept, both claims are skipped, and the result is [10,15).
    std::size_t cursor = nodes_[n].first;
    for (std::uint32_t c = nodes_[n].firstChild; c != kNoLoop; c = nodes_[c].nextSibling) {
        if (!holdsItems(nodes_[c].role))
            continue;
        if (nodes_[c].first > cursor)
            out.emplace_back(cursor, nodes_[c].first);
        cursor = nodes_[c].end;
    }
    if (nodes_[n].end > cursor)
        out.emplace_back(cursor, nodes_[n].end);
    return out;
}

RowRange LoopTree::ownRows(std::uint32_t n) const
{
    const LoopNode& node = nodes_[n];
    // The rows before the first child of any role; a Header child therefore ends a set's own rows
    // at the Header.
    return {node.first, node.firstChild == kNoLoop ? node.end : nodes_[node.firstChild].first};
}

std::size_t findRow(const viewer::SegmentTable& table, const std::vector<RowRange>& ranges, std::string_view id,
                    std::string_view qualifier)
{
    // Ranges are searched in the order given and the first match wins; rows past the table are
    // ignored, and the qualifier is prefix-tested against element 1.
    for (const auto& [first, end] : ranges)
        for (std::size_t r = first; r < end && r < table.size(); ++r)
            if (table.id(r) == id && base::prefixTest(table.element(r, 1), qualifier))
                return r;
    return kNoRow;
}

std::vector<RowRange> scopeChain(const LoopTree& tree, std::uint32_t n)
{
    std::vector<RowRange> out;
    // n's scope comes first, then each ancestor's, so findRow over the chain finds the nearest
    // loop's row before an outer one's.
    for (; n != kNoLoop; n = tree.node(n).parent) {
        const std::vector<RowRange> s = tree.scope(n);
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

std::string outOfOrderNotice(const LoopTree& tree)
{
    const std::vector<std::string>& notes = tree.notes();
    if (notes.empty())
        return {};
    // A damaged file can hold thousands; the first few say what is wrong.
    constexpr std::size_t kShown = 5;
    std::string text = "The loops of this file are out of order; each row is read where the file puts it:";
    for (std::size_t i = 0; i < notes.size() && i < kShown; ++i)
        text += "\n" + notes[i];
    if (notes.size() > kShown)
        text += "\n... and " + std::to_string(notes.size() - kShown) + " more";
    return text;
}

} // namespace table
