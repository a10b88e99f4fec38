/*
 * Parses tab-separated guide tables into a Guide of loops, segments, elements, composites and
 * components, and serves named tables to the checker. Parser reads one line at a time, keeping a
 * stack of the loop open at each depth so every segment or loop line is attached to its enclosing
 * loop; element lines attach to the last segment. After all lines, finish derives each loop's
 * starting segment, the runs of sibling children that may come in any order, date-period pairs and
 * each segment's key element. GuideLibrary holds raw table texts and a "maps" table of choices,
 * and parses a table only on its first request, caching the result or the error under a mutex.
 */
#include "validate/guide.h"

#include "validate/guide_data.h"

#include <algorithm>
#include <charconv>

namespace validate {

namespace {

std::vector<std::string_view> fields(std::string_view line)
{
    // An empty line gives one empty field, so callers may always read the first field; "a\t\tb"
    // gives "a", "", "b".
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos)
            return out;
        from = tab + 1;
    }
}

std::optional<int> number(std::string_view s)
{
    int v = 0;
    // At most six characters keeps any accepted value well inside int range.
    if (s.empty() || s.size() > 6)
        return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars skips no spaces and takes no '+', and the end check rejects trailing text, so
    // "12x" and " 12" fail; a leading '-' parses but the negative test rejects it.
    if (ec != std::errc() || end != s.data() + s.size() || v < 0)
        return std::nullopt;
    return v;
}

std::optional<Usage> usageOf(std::string_view s)
{
    if (s == "R")
        return Usage::Required;
    if (s == "S")
        return Usage::Situational;
    if (s == "N")
        return Usage::NotUsed;
    return std::nullopt;
}

std::optional<DataType> typeOf(std::string_view s)
{
    if (s == "AN")
        return DataType::AN;
    if (s == "ID")
        return DataType::ID;
    // "N0" to "N9" and bare "N" all map to N; the digit itself is not kept.
    if (s.size() == 2 && s[0] == 'N' && s[1] >= '0' && s[1] <= '9')
        return DataType::N;
    if (s == "N")
        return DataType::N;
    if (s == "R")
        return DataType::R;
    if (s == "DT")
        return DataType::DT;
    if (s == "TM")
        return DataType::TM;
    if (s == "B")
        return DataType::B;
    return std::nullopt;
}

std::optional<std::vector<SyntaxRule>> syntaxOf(std::string_view s)
{
    std::vector<SyntaxRule> out;
    std::size_t from = 0;
    while (from < s.size()) {
        std::size_t comma = s.find(',', from);
        if (comma == std::string_view::npos)
            comma = s.size();
        const std::string_view rule = s.substr(from, comma - from);
        // Each rule is a kind letter among P, R, E, C and L followed by two-digit positions, at
        // least two of them: "P0203,C0405" gives P with 2 and 3, then C with 4 and 5. An empty
        // string gives no rules and is valid.
        if (rule.size() < 5 || (rule.size() - 1) % 2 != 0 || std::string_view("PRECL").find(rule[0]) == std::string_view::npos)
            return std::nullopt;
        SyntaxRule r;
        r.kind = rule[0];
        for (std::size_t i = 1; i < rule.size(); i += 2) {
            const auto p = number(rule.substr(i, 2));
            // Position 00 is refused; positions are 1-based.
            if (!p || *p == 0)
                return std::nullopt;
            r.positions.push_back(*p);
        }
        out.push_back(std::move(r));
        from = comma + 1;
    }
    return out;
}

void codesOf(std::string_view s, ElementRule& e)
{
    // A leading '@' names an external code list; such an element keeps no codes of its own, so
    // allows is false for every value.
    if (!s.empty() && s[0] == '@') {
        e.external = std::string(s.substr(1));
        return;
    }
    std::size_t from = 0;
    while (from < s.size()) {
        std::size_t comma = s.find(',', from);
        if (comma == std::string_view::npos)
            comma = s.size();
        if (comma > from)
            e.codes.emplace_back(s.substr(from, comma - from));
        from = comma + 1;
    }
    // Sorting and removing duplicates is what lets allows use binary search: "B,A,,B" becomes A
    // and B, with the empty item skipped.
    std::sort(e.codes.begin(), e.codes.end());
    e.codes.erase(std::unique(e.codes.begin(), e.codes.end()), e.codes.end());
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct Parser {
    Guide g;
    // stack[d] is the index in g.loops of the loop open at depth d; a line at depth d is a child
    // of stack[d-1].
    std::vector<int> stack; // loop index per depth
    int lineNo = 0;
    std::string error;

    bool fail(const std::string& why)
    {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    }

    bool addChild(int depth, ChildRule child)
    {
        // A line at depth d needs a loop open at depth d-1, so depth 0 or a jump of more than one
        // level deeper fails.
        if (depth < 1 || static_cast<std::size_t>(depth) > stack.size())
            return fail("depth " + std::to_string(depth) + " has no enclosing loop");
        // Cutting the stack to the line's depth closes deeper loops: with stack [0,3,5], a segment
        // at depth 2 trims it to [0,3] and joins loop 3.
        stack.resize(static_cast<std::size_t>(depth));
        g.loops[static_cast<std::size_t>(stack.back())].children.push_back(child);
        return true;
    }

    bool line(std::string_view text)
    {
        const std::vector<std::string_view> f = fields(text);
        const std::string_view kind = f[0];
        // A T line takes its third field as the title; the second is not read.
        if (kind == "T") {
            if (f.size() < 3)
                return fail("T needs an ID and a name");
            g.title = std::string(f[2]);
            return true;
        }
        if (kind == "L") {
            if (f.size() != 6)
                return fail("L needs 6 fields");
            const auto depth = number(f[1]);
            const auto usage = usageOf(f[3]);
            const auto repeat = number(f[4]);
            if (!depth || !usage || !repeat || f[2].empty())
                return fail("bad loop line");
            // The trigger starts at -1 and stays so until finish finds the loop's first segment.
            LoopRule loop{std::string(f[2]), std::string(f[5]), *usage, *repeat, {}, -1};
            const int index = static_cast<int>(g.loops.size());
            // Only the first loop may sit at depth 0; every later loop must hang under an open
            // loop.
            if (*depth == 0) {
                if (!g.loops.empty())
                    return fail("a second outermost loop");
            } else if (!addChild(*depth, {true, index, 0})) {
                return false;
            }
            g.loops.push_back(std::move(loop));
            // The new loop becomes the open loop at its own depth, so lines one level deeper
            // attach to it.
            stack.push_back(index);
            return true;
        }
        if (kind == "S") {
            if (f.size() != 8)
                return fail("S needs 8 fields");
            const auto depth = number(f[1]);
            const auto usage = usageOf(f[3]);
            const auto maxUse = number(f[4]);
            const auto syntax = syntaxOf(f[6]);
            // Segment IDs must be two or three characters; the syntax field must parse, even if
            // empty.
            if (!depth || !usage || !maxUse || !syntax || f[2].size() < 2 || f[2].size() > 3)
                return fail("bad segment line");
            SegmentRule s;
            s.id = std::string(f[2]);
            s.packed = packId(s.id);
            s.usage = *usage;
            s.maxUse = *maxUse;
            s.pos = std::string(f[5]);
            s.syntax = std::move(*syntax);
            s.name = std::string(f[7]);
            if (!addChild(*depth, {false, static_cast<int>(g.segments.size()), 0}))
                return false;
            g.segments.push_back(std::move(s));
            return true;
        }
        if (kind == "E" || kind == "C" || kind == "c") {
            // E, C and c lines belong to the last segment line read, so element lines must follow
            // their segment.
            if (g.segments.empty())
                return fail("an element before any segment");
            SegmentRule& s = g.segments.back();
            ElementRule e;
            const auto seq = number(f[1]);
            // Positions run from 1 to 99, matching the two digits used in references.
            if (!seq || *seq == 0 || *seq > 99)
                return fail("bad element position");
            e.seq = *seq;
            if (kind == "C") {
                if (f.size() != 7)
                    return fail("C needs 7 fields");
                const auto usage = usageOf(f[3]);
                const auto repeat = number(f[4]);
                const auto syntax = syntaxOf(f[5]);
                if (!usage || !repeat || !syntax)
                    return fail("bad composite line");
                e.number = std::string(f[2]);
                e.usage = *usage;
                e.repeat = *repeat;
                e.syntax = std::move(*syntax);
                e.name = std::string(f[6]);
                e.composite = true;
                // The reference is the segment ID and padded position, e.g. "HI01"; its components
                // extend it.
                e.ref = s.id + twoDigits(e.seq);
                // Positions must strictly increase within a segment, so a repeated or earlier
                // position fails.
                if (!s.elements.empty() && s.elements.back().seq >= e.seq)
                    return fail("elements out of order");
                s.elements.push_back(std::move(e));
                return true;
            }
            const bool component = kind == "c";
            // A simple element line has ten fields with a repeat count at the eighth; a component
            // line has nine and no repeat count, which shifts the codes and name one field left.
            if (f.size() != (component ? 9u : 10u))
                return fail(std::string(kind) + " has the wrong number of fields");
            const auto usage = usageOf(f[3]);
            const auto type = typeOf(f[4]);
            const auto low = number(f[5]);
            const auto high = number(f[6]);
            // Minimum must not exceed maximum and the maximum must be at least 1.
            if (!usage || !type || !low || !high || *low > *high || *high == 0)
                return fail("bad element line");
            e.number = std::string(f[2]);
            e.usage = *usage;
            e.type = *type;
            e.minLength = *low;
            e.maxLength = *high;
            std::size_t next = 7;
            if (!component) {
                const auto repeat = number(f[7]);
                if (!repeat)
                    return fail("bad repeat count");
                e.repeat = *repeat;
                next = 8;
            }
            codesOf(f[next], e);
            e.name = std::string(f[next + 1]);
            if (component) {
                // A component joins the segment's last element and only if that element is a
                // composite.
                if (s.elements.empty() || !s.elements.back().composite)
                    return fail("a component outside a composite");
                ElementRule& c = s.elements.back();
                if (!c.components.empty() && c.components.back().seq >= e.seq)
                    return fail("components out of order");
                // Component 2 of "HI01" gets "HI01-02".
                e.ref = c.ref + "-" + twoDigits(e.seq);
                c.components.push_back(std::move(e));
            } else {
                if (!s.elements.empty() && s.elements.back().seq >= e.seq)
                    return fail("elements out of order");
                e.ref = s.id + twoDigits(e.seq);
                s.elements.push_back(std::move(e));
            }
            return true;
        }
        return fail("unknown line kind \"" + std::string(kind) + "\"");
    }
};

// Loops start with their first segment; siblings at one position (the REF qualifiers of a
// header, the NM1 loops 2310A to 2310F) may come in any order among themselves.
void finish(Guide& g)
{
    // A loop whose first child is a segment is recognised by that segment.
    for (LoopRule& loop : g.loops) {
        if (!loop.children.empty()) {
            const ChildRule& first = loop.children.front();
            if (!first.isLoop)
                loop.trigger = first.index;
        }
    }
    // A loop whose first child is a loop starts with that loop's first segment.
    for (std::size_t pass = 0; pass < g.loops.size(); ++pass)
        for (LoopRule& loop : g.loops)
            if (loop.trigger < 0 && !loop.children.empty() && loop.children.front().isLoop)
                loop.trigger = g.loops[static_cast<std::size_t>(loop.children.front().index)].trigger;
    // groupStart marks runs of adjacent children that match: children [segment at position 0100,
    // segment at 0100, a loop] get 0, 0 and 2. Segments match on position; loops match when both
    // triggers are known and their trigger segments share ID and position.
    for (LoopRule& loop : g.loops) {
        auto sameGroup = [&](const ChildRule& a, const ChildRule& b) {
            if (a.isLoop != b.isLoop)
                return false;
            if (!a.isLoop)
                return g.segments[static_cast<std::size_t>(a.index)].pos == g.segments[static_cast<std::size_t>(b.index)].pos;
            const int ta = g.loops[static_cast<std::size_t>(a.index)].trigger;
            const int tb = g.loops[static_cast<std::size_t>(b.index)].trigger;
            return ta >= 0 && tb >= 0 &&
                   g.segments[static_cast<std::size_t>(ta)].id == g.segments[static_cast<std::size_t>(tb)].id &&
                   g.segments[static_cast<std::size_t>(ta)].pos == g.segments[static_cast<std::size_t>(tb)].pos;
        };
        for (std::size_t i = 0; i < loop.children.size(); ++i)
            loop.children[i].groupStart =
                i > 0 && sameGroup(loop.children[i - 1], loop.children[i]) ? loop.children[i - 1].groupStart
                                                                           : static_cast<int>(i);
    }
    // Marks an element numbered "1251" when it sits directly after an element numbered "1250" at
    // the preceding position.
    for (SegmentRule& s : g.segments)
        for (std::size_t i = 1; i < s.elements.size(); ++i)
            s.elements[i].datePeriod = s.elements[i].number == "1251" && s.elements[i - 1].number == "1250" &&
                                       s.elements[i].seq == s.elements[i - 1].seq + 1;
    for (SegmentRule& s : g.segments) {
        // A segment is told from others of its ID by its first required qualifier among its
        // first three elements: NM101, HL03, ENT02, HI01-1, ...
        for (const ElementRule& e : s.elements) {
            // Elements are in position order, so the scan can stop once it passes position 3; a
            // segment with no such required qualifier keeps its key fields unchanged.
            if (e.seq > 3)
                break;
            if (e.usage != Usage::Required)
                continue;
            if (!e.composite && !e.codes.empty()) {
                s.keyElement = e.seq;
                break;
            }
            if (e.composite && !e.components.empty() && e.components.front().seq == 1 &&
                !e.components.front().codes.empty()) {
                s.keyElement = e.seq;
                s.keyComponent = 1;
                break;
            }
        }
    }
}

} // namespace

// Shifts in up to four bytes, first byte highest, so each ID of at most four bytes gets its own
// value; every longer ID maps to all-ones.
std::uint32_t packId(std::string_view id)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < id.size() && i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(id[i]);
    return id.size() > 4 ? 0xFFFFFFFFu : v;
}

bool ElementRule::allows(std::string_view value) const
{
    // Relies on the sorted, duplicate-free codes that codesOf leaves.
    return std::binary_search(codes.begin(), codes.end(), value,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

const ElementRule* SegmentRule::element(int seq) const
{
    for (const ElementRule& e : elements)
        if (e.seq == seq)
            return &e;
    return nullptr;
}

bool Guide::knowsSegment(std::string_view id) const { return firstSegment(id) != nullptr; }

// Several rules may share one ID; this returns the first in table order.
const SegmentRule* Guide::firstSegment(std::string_view id) const
{
    for (const SegmentRule& s : segments)
        if (s.id == id)
            return &s;
    return nullptr;
}

std::optional<Guide> parseGuide(std::string_view text, std::string* error)
{
    Parser p;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        // Counting every line, skipped ones included, keeps the numbers in error messages equal to
        // the table's line numbers.
        ++p.lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        if (!p.line(line)) {
            if (error)
                *error = p.error;
            return std::nullopt;
        }
    }
    if (p.g.loops.empty()) {
        if (error)
            *error = "the table holds no loop";
        return std::nullopt;
    }
    finish(p.g);
    // The outermost loop must resolve to a starting segment.
    if (p.g.loops.front().trigger < 0) {
        if (error)
            *error = "the outermost loop starts with no segment";
        return std::nullopt;
    }
    return std::move(p.g);
}

namespace {

std::map<std::string, std::string, std::less<>> embeddedText()
{
    std::map<std::string, std::string, std::less<>> out;
    for (const data::EmbeddedTable& t : data::embeddedTables()) {
        std::string text;
        for (std::size_t i = 0; i < t.count; ++i)
            text += t.pieces[i];
        out.emplace(std::string(t.name), std::move(text));
    }
    return out;
}

} // namespace

const GuideLibrary& GuideLibrary::builtIn()
{
    // Built once on the first call; C++ makes this static's initialisation safe when threads race
    // on it.
    static const GuideLibrary library(embeddedText());
    return library;
}

GuideLibrary::GuideLibrary(std::map<std::string, std::string, std::less<>> tables) : tables_(std::move(tables))
{
    // Without a "maps" table the library has no choices, so every lookup by version finds nothing.
    const auto found = tables_.find("maps");
    if (found == tables_.end())
        return;
    std::string_view text = found->second;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(from, end - from);
        from = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string_view> f = fields(line);
        // Lines without exactly six tab fields are skipped silently; the six fields fill a
        // GuideChoice in its member order.
        if (f.size() != 6)
            continue;
        choices_.push_back({std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3]),
                            std::string(f[4]), std::string(f[5])});
    }
}

std::string GuideLibrary::choose(std::string_view icvn, std::string_view version, std::string_view functionalId,
                                 std::string_view purpose) const
{
    std::string fallback;
    for (const GuideChoice& c : choices_) {
        // Rows with an empty version are control-table rows and never match here.
        if (c.icvn != icvn || c.version.empty() || c.version != version || c.functionalId != functionalId)
            continue;
        // In table order, a row without purpose or with the asked purpose wins at once; otherwise
        // the first matching row of another purpose is kept as fallback. Rows with purposes A then
        // B, asked for C, give A's table; no match at all gives "".
        if (c.purpose.empty() || c.purpose == purpose)
            return c.table;
        if (fallback.empty())
            fallback = c.table;
    }
    return fallback;
}

bool GuideLibrary::needsPurpose(std::string_view icvn, std::string_view version, std::string_view functionalId) const
{
    // True when any row for this version and functional ID carries a purpose, so the caller knows
    // whether to find one before choose.
    for (const GuideChoice& c : choices_)
        if (c.icvn == icvn && c.version == version && c.functionalId == functionalId && !c.purpose.empty())
            return true;
    return false;
}

bool GuideLibrary::knowsVersion(std::string_view icvn) const
{
    for (const GuideChoice& c : choices_)
        if (c.icvn == icvn)
            return true;
    return false;
}

std::string GuideLibrary::controlTable(std::string_view icvn) const
{
    // The control table for an interchange version is its row with an empty version field.
    for (const GuideChoice& c : choices_)
        if (c.icvn == icvn && c.version.empty())
            return c.table;
    return {};
}

const Guide* GuideLibrary::guide(std::string_view table) const
{
    // The lock covers both the lookup and the parse, so each table is parsed at most once even
    // across threads.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = loaded_.find(table);
    if (it == loaded_.end()) {
        Loaded l;
        const auto text = tables_.find(table);
        if (text == tables_.end()) {
            l.error = "no table " + std::string(table);
        } else {
            std::string why;
            if (std::optional<Guide> g = parseGuide(text->second, &why)) {
                g->name = std::string(table);
                l.guide = std::make_unique<Guide>(std::move(*g));
            } else {
                l.error = "the table " + std::string(table) + " is malformed: " + why;
            }
        }
        // Failures are cached too, so a missing or malformed table is not parsed again and its
        // message stays available to error; entries are never removed here, so the returned
        // pointer stays valid while the library lives.
        it = loaded_.emplace(std::string(table), std::move(l)).first;
    }
    return it->second.guide.get();
}

std::string GuideLibrary::error(std::string_view table) const
{
    // Calling guide first makes sure the entry exists; it must run before taking the lock, since
    // guide takes the same non-recursive mutex itself. An empty result means the table loaded.
    guide(table);
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = loaded_.find(table);
    return it == loaded_.end() ? std::string() : it->second.error;
}

} // namespace validate
