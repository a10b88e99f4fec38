/*
 * Splits an X12 file into a table of segment rows, one per segment terminator, and offers lookups
 * and derived tables over it. loadFile reads the bytes and picks the delimiters and start offset.
 * loadSegmentTable turns commas into blanks, recording where they stood, cuts rows at each
 * terminator, stamps each row's level and loop label, and then numberItems gives every row its
 * item numbers. Copies of a SegmentTable share the bytes, notes and tree holder, and row(r) copies
 * the row vector before handing out a mutable row that another table also holds. Merged and
 * extracted tables are built through withRows, so each still reaches the load's rows for its loop
 * tree and for loadedRow.
 */
#include "table/segment_table.h"

#include "base/file_io.h"
#include "platform/ui.h"
#include "table/loop_tree.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace viewer {

// The loop names this file knows. rowLabelName answers kFirstLoopName with the front entry.
const std::vector<std::string> kLoopNames = {
    "1000A", "1000B", "2000A", "2010AA", "2010AB", "2000B", "2010BA", "2010BB", "2010BC", "2010BD",
    "2000C", "2000CA", "2300",  "2305",   "2310A",  "2310B", "2310B",  "2310C",  "2310D",  "2310E",
    "2320",  "2330A", "2330B", "2330C",  "2330D",  "2330E", "2330F",  "2330G",  "2330H",  "2400",
    "2420A", "2420B", "2420C", "2420D",  "2420E",  "2420F", "2420G",  "2430",   "2440",
};

namespace {

// Indexes kLabelNames, so the two must keep the same order; stored in SegmentRow::loopLabel.
// kPlaceholder marks an HL row whose loop is decided by the row that follows it.
enum Label : std::uint8_t {
    kNoLabel, kFirstLoopName, k1000A, k1000B, k2010AA, k2010BA, k2010BB, k2300, k2400, kPlaceholder, k2000A, k2000B,
};

// One entry per Label value, in enum order. rowLabelName never reads the kFirstLoopName entry
// because it answers that index from kLoopNames.
const std::string kLabelNames[] = {"", "1000A", "1000A", "1000B", "2010AA", "2010BA", "2010BB",
                                   "2300", "2400", "---------", "2000A", "2000B"};

// The blanks and line breaks that may stand between a terminator and the next segment ID.
bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The level a segment ID stamps: 0 leaves the row's level empty, -1 takes the level last set.
struct LevelCode {
    const char* code;
    int level;
};
// Checked in order as ID prefixes, and the first match wins. A level carries forward: after CLM
// stamps 8, a following REF or DTP also gets 8, until LX stamps 9.
constexpr LevelCode kLevelCodes[] = {
    {"ISA", 1}, {"GS", 2},   {"ST", 3},   {"BHT", 4},  {"REF", -1}, {"NM1", -1}, {"PER", -1},
    {"HL", -1}, {"CLP", -1}, {"N3", -1},  {"N4", -1},  {"SBR", 6},  {"PAT", 7},  {"DMG", -1},
    {"CLM", 8}, {"HI", -1},  {"PRV", -1}, {"DTP", -1}, {"LX", 9},   {"SV1", -1}, {"SV2", -1},
    {"SV3", -1}, {"SVC", -1}, {"SE", 3},  {"GE", 2},   {"IEA", 1},
};

// True when text starts with code and, for a non-empty qualifier, the element separator follows
// code at once and element 01 starts with qualifier. For example, "NM1*85*2" passes code "NM1"
// with qualifier "85", but fails with qualifier "IL".
bool beginsWithPattern(std::string_view text, std::string_view code, char sep, std::string_view qualifier)
{
    if (!base::prefixTest(text, code))
        return false;
    if (qualifier.empty())
        return true;
    return text.size() > code.size() && text[code.size()] == sep && base::prefixTest(text.substr(code.size() + 1), qualifier);
}

} // namespace

// Returns references to static storage, so callers may keep them. An index past kLabelNames gives
// the empty string.
const std::string& rowLabelName(std::uint8_t index)
{
    static const std::string empty;
    if (index >= std::size(kLabelNames))
        return empty;
    if (index == kFirstLoopName)
        return kLoopNames.front();
    return kLabelNames[index];
}

// ---- SegmentTable ------------------------------------------------------------------------

struct SegmentTable::TreeHolder {
    // Shared by every copy of a table, so the tree is built once for all of them, even when
    // several callers ask for it at once.
    std::once_flag built;
    table::LoopTree tree;
};

// The tree is built over loadedTable(), not over this table's own rows. Merged and extracted
// tables therefore get the tree of the whole load they came from.
const table::LoopTree& SegmentTable::loopTree() const
{
    // A table made without a load (a default one) gets its own holder on first use.
    if (!tree_)
        tree_ = std::make_shared<TreeHolder>();
    std::call_once(tree_->built, [this] { tree_->tree = table::LoopTree::build(loadedTable()); });
    return tree_->tree;
}

// Gives each fresh load its own tree holder, so it never shares a tree with a table of another
// load. The bytes and the comma bitmap are taken by shared pointer, not copied.
SegmentTable SegmentTable::over(std::shared_ptr<const std::string> bytes, x12::Delimiters d,
                                std::vector<SegmentRow> rows, std::shared_ptr<const std::vector<std::uint64_t>> commas)
{
    SegmentTable t;
    t.tree_ = std::make_shared<TreeHolder>();
    t.bytes_ = std::move(bytes);
    t.commas_ = std::move(commas);
    t.delimiters_ = d;
    t.rows_ = std::make_shared<std::vector<SegmentRow>>(std::move(rows));
    return t;
}

// The copy keeps this table's bytes, notes and tree holder. loaded_ keeps naming the first load's
// rows through any chain of derivations: a merge of an extracted batch still points at the load's
// rows.
SegmentTable SegmentTable::withRows(std::vector<SegmentRow> rows) const
{
    SegmentTable t = *this;
    t.rows_ = std::make_shared<std::vector<SegmentRow>>(std::move(rows));
    t.loaded_ = loaded_ ? loaded_ : rows_;
    return t;
}

// Copy-on-write: when another table holds the same row vector, the vector is cloned first, so an
// edit made here never shows in the other table.
SegmentRow& SegmentTable::row(std::size_t r)
{
    if (rows_.use_count() > 1)
        rows_ = std::make_shared<std::vector<SegmentRow>>(*rows_);
    return (*rows_)[r];
}

// The const cast is sound only because this table keeps its own loaded_ pointer. The use count
// therefore stays above one, and row(r) copies before any write.
SegmentTable SegmentTable::loadedTable() const
{
    SegmentTable t = *this;
    if (loaded_) {
        // The load's rows are never changed through a table that shares them: row(r) copies.
        t.rows_ = std::const_pointer_cast<std::vector<SegmentRow>>(loaded_);
        t.loaded_.reset();
    }
    return t;
}

// Maps row r of a derived table back to its index in the load by binary search on textOffset, then
// checks textLength. For example, an extracted row at offset 500 with length 20 finds the load's
// row with the same offset and length. A row with no such match, such as the empty row mergeSets
// appends, gives nullopt.
std::optional<std::size_t> SegmentTable::loadedRow(std::size_t r) const
{
    if (!loaded_)
        return r < rows_->size() ? std::optional<std::size_t>(r) : std::nullopt;
    // The load's rows stand in file order, one per terminator, so their offsets only grow.
    const SegmentRow& wanted = (*rows_)[r];
    const std::vector<SegmentRow>& all = *loaded_;
    auto it = std::lower_bound(all.begin(), all.end(), wanted.textOffset,
                               [](const SegmentRow& a, std::uint64_t offset) { return a.textOffset < offset; });
    if (it == all.end() || it->textOffset != wanted.textOffset || it->textLength != wanted.textLength)
        return std::nullopt;
    return static_cast<std::size_t>(it - all.begin());
}

// The text runs from just after the previous terminator, so it may begin with line breaks. An
// empty row, or a table with no bytes, gives an empty view.
std::string_view SegmentTable::text(std::size_t r) const
{
    const SegmentRow& row = (*rows_)[r];
    if (!bytes_ || row.textLength == 0)
        return {};
    return std::string_view(*bytes_).substr(row.textOffset, row.textLength);
}

// Puts back the commas the loader turned into blanks. The bit for file byte at lives in word
// at/64, at bit at%64; byte 130, for example, is bit 2 of word 2. Only blanks are tested, since a
// blank is what the loader left at each comma.
std::string SegmentTable::originalText(std::size_t r) const
{
    std::string out(text(r));
    if (!commas_ || out.empty())
        return out;
    const std::vector<std::uint64_t>& bits = *commas_;
    const std::uint64_t first = (*rows_)[r].textOffset;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint64_t at = first + i;
        if (out[i] == ' ' && at / 64 < bits.size() && (bits[at / 64] >> (at % 64) & 1u))
            out[i] = ',';
    }
    return out;
}

namespace {
// Counts the line space before a segment ID; the offsets kept for a row include it.
std::size_t leadingLineSpace(std::string_view text)
{
    std::size_t lead = 0;
    while (lead < text.size() && isLineSpace(text[lead]))
        ++lead;
    return lead;
}
} // namespace

// idLength was measured at load on the text after its leading line space, so the ID is taken from
// the trimmed text.
std::string_view SegmentTable::id(std::size_t r) const { return trimmedText(r).substr(0, (*rows_)[r].idLength); }

std::string_view SegmentTable::trimmedText(std::size_t r) const
{
    const std::string_view t = text(r);
    return t.substr(leadingLineSpace(t));
}

// A level of 0 means the row's ID stamped none and no earlier row set one, and it is shown as an
// empty cell.
std::string SegmentTable::level(std::size_t r) const
{
    return (*rows_)[r].level == 0 ? std::string() : std::to_string((*rows_)[r].level);
}

const std::string& SegmentTable::loopLabel(std::size_t r) const { return rowLabelName((*rows_)[r].loopLabel); }

// Set only for HL and CLP rows at load. The result is the 1-based file offset of the segment ID
// itself: a row at offset 1000 that begins with "\r\n" gives "1003".
std::string SegmentTable::segmentPosition(std::size_t r) const
{
    const SegmentRow& row = (*rows_)[r];
    if (!(row.flags & SegmentRow::kHasPosition))
        return {};
    return std::to_string(row.textOffset + leadingLineSpace(text(r)) + 1);
}

// Element 0 is the segment ID; other elements are counted along the trimmed text by the element
// separator.
std::string_view SegmentTable::element(std::size_t r, std::size_t n) const
{
    if (n == 0)
        return id(r);
    return x12::element(trimmedText(r), n, delimiters_.element);
}

std::string_view SegmentTable::component(std::size_t r, std::size_t n, std::size_t m) const
{
    return x12::component(element(r, n), m, delimiters_.component);
}

// Notes are keyed by the row's byte offset, not its index, so a row keeps its notes in a merged or
// extracted table, whose indexes differ.
const RowNotes* SegmentTable::findNotes(std::size_t r) const
{
    if (notes_->empty())
        return nullptr;
    auto it = notes_->find((*rows_)[r].textOffset);
    return it == notes_->end() ? nullptr : &it->second;
}

const std::vector<std::string>& SegmentTable::segmentErrors(std::size_t r) const
{
    // A static empty record lets rows without notes still return a reference.
    static const RowNotes none;
    const RowNotes* n = findNotes(r);
    return n ? n->segmentErrors : none.segmentErrors;
}

const std::vector<std::string>& SegmentTable::elementErrors(std::size_t r) const
{
    static const RowNotes none;
    const RowNotes* n = findNotes(r);
    return n ? n->elementErrors : none.elementErrors;
}

const std::string& SegmentTable::spareText(std::size_t r) const
{
    static const std::string none;
    const RowNotes* n = findNotes(r);
    return n ? n->spare : none;
}

namespace {
// Joins the non-empty notes with one space between them; all-empty input gives "".
std::string joinNotes(const std::vector<std::string>& notes)
{
    std::string out;
    for (const std::string& n : notes) {
        if (n.empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += n;
    }
    return out;
}
} // namespace

std::string SegmentTable::segmentErrorNote(std::size_t r) const { return joinNotes(segmentErrors(r)); }
std::string SegmentTable::elementErrorNote(std::size_t r) const { return joinNotes(elementErrors(r)); }

// operator[] makes an empty record on first use. Copies of this table reach the same map, so notes
// added here are seen through them too.
RowNotes& SegmentTable::notes(std::size_t r) { return (*notes_)[(*rows_)[r].textOffset]; }

// ---- Loading -----------------------------------------------------------------------------

std::size_t countSegments(std::string_view bytes, char terminator)
{
    // Every row ends at a terminator, so this count bounds the rows a load can produce, and the
    // loader reserves that many.
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), terminator));
}

namespace {

// Opens the progress dialog on construction and closes it on destruction, so an early return still
// closes it. It does nothing when there is no UI.
class LoadMeter {
public:
    LoadMeter(platform::Ui* ui, const std::string& name, std::size_t total) : ui_(ui), total_(total)
    {
        if (ui_)
            ui_->progressOpen("Please Wait..", "Loading File " + name);
    }
    ~LoadMeter()
    {
        if (ui_)
            ui_->progressClose();
    }
    LoadMeter(const LoadMeter&) = delete;
    LoadMeter& operator=(const LoadMeter&) = delete;

    // The dialog is updated only when the whole percent changes, at most 101 times. For example,
    // done 250 of total 1000 gives 25. A total of 0 never updates.
    void at(std::size_t done)
    {
        if (!ui_ || total_ == 0)
            return;
        int percent = static_cast<int>(done * 100 / total_);
        if (percent != last_) {
            last_ = percent;
            ui_->progressSet(percent);
        }
    }

private:
    platform::Ui* ui_;
    std::size_t total_;
    int last_ = -1;
};

// Labels row r from its trimmed text. current carries the label of the last labelled name or claim
// row to the follower rows after it: NM1*85 sets 2010AA, and the N3 and N4 after it get 2010AA. An
// HL row gets the placeholder and is relabelled by the next row: PRV*PT makes both rows 2000A, and
// SBR or PAT makes both 2000B. SBR or PAT with no HL just before it gets no label. Rows matching
// no rule keep the label they were made with.
void stampLoopLabel(std::vector<SegmentRow>& rows, std::size_t r, std::string_view text, char sep, Label& current)
{
    struct Rule {
        const char* code;
        const char* qualifier;
        Label label;
    };
    // First match wins, and each match also becomes current for the followers after it.
    static constexpr Rule kCurrentRules[] = {
        {"PER", "IC", kFirstLoopName}, {"NM1", "41", k1000A}, {"NM1", "40", k1000B}, {"NM1", "85", k2010AA},
        {"NM1", "87", k2010AA},        {"REF", "1C", k2010AA}, {"NM1", "IL", k2010BA}, {"NM1", "PR", k2010BB},
        {"CLM", "", k2300},            {"LX", "", k2400},
    };
    for (const Rule& rule : kCurrentRules) {
        if (beginsWithPattern(text, rule.code, sep, rule.qualifier)) {
            current = rule.label;
            rows[r].loopLabel = rule.label;
            return;
        }
    }
    if (base::prefixTest(text, "HL")) {
        rows[r].loopLabel = kPlaceholder;
        return;
    }
    // The previous row still holds the placeholder only when it is the HL immediately before this
    // row.
    const bool afterHl = r > 0 && rows[r - 1].loopLabel == kPlaceholder;
    if (beginsWithPattern(text, "PRV", sep, "PT") && afterHl) {
        rows[r - 1].loopLabel = rows[r].loopLabel = k2000A;
        return;
    }
    if (base::prefixTest(text, "SBR") || base::prefixTest(text, "PAT")) {
        if (afterHl)
            rows[r - 1].loopLabel = rows[r].loopLabel = k2000B;
        return;
    }
    static constexpr const char* kFollowers[] = {"N3", "N4", "DMG", "HI", "SV1", "SV2", "SV3", "DTP", "PRV"};
    for (const char* code : kFollowers) {
        if (base::prefixTest(text, code)) {
            rows[r].loopLabel = current;
            return;
        }
    }
}

// Whether row r starts an item, by set type. In an 837, HL03 "22" starts items when the file has
// one HL03 "20" level, or several that differ in count from the "22" levels. When the two counts
// are equal and above one, each "20" level starts an item instead: h20=3, h22=3 picks the "20"
// rows, and h20=3, h22=5 picks the "22" rows. With no "20" level, nothing starts. A type not
// listed here, including "" before any ST, starts no items.
bool isItemStart(const SegmentTable& t, std::size_t r, std::string_view type, std::size_t h20, std::size_t h22)
{
    const std::string_view id = t.id(r);
    if (base::prefixTest(type, "837")) {
        if (!base::prefixTest(id, "HL"))
            return false;
        const std::string_view hl03 = t.element(r, 3);
        const bool is22 = base::prefixTest(hl03, "22"), is20 = base::prefixTest(hl03, "20");
        return (h20 > 1 && h20 != h22 && is22) || (h20 == 1 && is22) || (h20 > 1 && h20 == h22 && is20);
    }
    if (base::prefixTest(type, "270") || base::prefixTest(type, "271"))
        return base::prefixTest(id, "HL") && base::prefixTest(t.element(r, 3), "22");
    if (base::prefixTest(type, "835"))
        return base::prefixTest(id, "CLP");
    if (base::prefixTest(type, "997"))
        return base::prefixTest(id, "AK3") || base::prefixTest(id, "AK4");
    if (base::prefixTest(type, "999"))
        return base::prefixTest(id, "IK3") || base::prefixTest(id, "IK4");
    if (base::prefixTest(type, "864"))
        return base::prefixTest(id, "MSG");
    return false;
}

// The rows that start items, met in file order. A 277 needs memory of the levels before:
// its claim acknowledgement form has no subscriber level, its claims sit under patient
// levels (HL03 "PT"), so a patient level starts an item as a subscriber level does, unless
// it hangs directly under the subscriber level that started the current item.
class ItemStarts {
public:
    // h20_ and h22_ count across the whole table, not per set; isItemStart compares them.
    explicit ItemStarts(const SegmentTable& t) : t_(t)
    {
        for (std::size_t r = 0; r < t.size(); ++r) {
            if (base::prefixTest(t.id(r), "HL")) {
                const std::string_view hl03 = t.element(r, 3);
                h20_ += base::prefixTest(hl03, "20");
                h22_ += base::prefixTest(hl03, "22");
            }
        }
    }

    // Row r is met; true when it starts an item.
    bool starts(std::size_t r)
    {
        const std::string_view id = t_.id(r);
        if (id == "ISA") {
            type_.clear();
        } else if (id == "ST") {
            type_ = std::string(t_.element(r, 1));
            subscriber_.clear();
        }
        if (!base::prefixTest(type_, "277"))
            return isItemStart(t_, r, type_, h20_, h22_);
        if (!base::prefixTest(id, "HL"))
            return false;
        const std::string_view hl03 = t_.element(r, 3);
        if (base::prefixTest(hl03, "22")) {
            subscriber_ = std::string(t_.element(r, 1));
            return true;
        }
        if (base::prefixTest(hl03, "PT")) {
            // A patient level whose HL02 names the subscriber level that started the current item
            // belongs to that item.
            if (!subscriber_.empty() && t_.element(r, 2) == subscriber_)
                return false;
            subscriber_.clear();
            return true;
        }
        // A new payer, receiver or provider level closes the subscriber's item.
        if (base::prefixTest(hl03, "20") || base::prefixTest(hl03, "21") || base::prefixTest(hl03, "19"))
            subscriber_.clear();
        return false;
    }

    const std::string& type() const { return type_; }

private:
    const SegmentTable& t_;
    std::size_t h20_ = 0, h22_ = 0;
    std::string type_;
    std::string subscriber_; // HL01 of the subscriber level that started the current 277 item
};

// Gives each row three item numbers. s counts items within the set and restarts at each ISA and
// ST; f counts through the file; i counts through the interchange. Rows before their set's first
// item get -1 in all three. For example, with items at rows 5 and 20 of set 1 and row 40 of set 2
// in one interchange, row 40 gets set 1, file 3, batch 3. b counts the 837 HL03 "20" levels met so
// far in the file.
void numberItems(SegmentTable& t)
{
    const std::size_t n = t.size();
    ItemStarts starts(t);
    std::int32_t s = 0, f = 0, i = 0, b = 0;
    // The last row is the IEA and belongs to no item; a file cut short has its last item's
    // rows up to its end.
    const std::size_t numbered = n > 0 && t.id(n - 1) != "IEA" ? n : n - std::min<std::size_t>(n, 1);
    for (std::size_t r = 0; r < numbered; ++r) {
        const std::string_view id = t.id(r);
        if (id == "ISA") {
            s = 0;
            i = 0;
        } else if (id == "ST") {
            s = 0;
        }
        if (starts.starts(r)) {
            ++s;
            ++f;
            ++i;
        }
        if (base::prefixTest(starts.type(), "837") && base::prefixTest(id, "HL") &&
            base::prefixTest(t.element(r, 3), "20"))
            ++b;
        // The table was just made by over and no other table holds its rows, so row(r) edits in
        // place without copying.
        SegmentRow& row = t.row(r);
        row.setItem = s > 0 ? s : -1;
        row.fileItem = s > 0 ? f : -1;
        row.batchItem = s > 0 ? i : -1;
        row.billingProviders = b;
    }
}

} // namespace

// Commas before startOffset are neither recorded nor blanked. The bitmap is made only when a comma
// is found, so a file without commas has no bitmap, and originalText returns its text as it
// stands.
SegmentTable loadSegmentTable(std::string content, const x12::Delimiters& d, const LoadOptions& options)
{
    const std::size_t start = std::min(options.startOffset, content.size());
    // The rows read commas as blanks; where they stood is kept, one bit a byte, so that a
    // piece cut out of the file can be written with the file's own bytes.
    std::shared_ptr<std::vector<std::uint64_t>> commas;
    for (char* at = static_cast<char*>(std::memchr(content.data() + start, ',', content.size() - start)); at;) {
        if (!commas)
            commas = std::make_shared<std::vector<std::uint64_t>>((content.size() + 63) / 64);
        const auto i = static_cast<std::size_t>(at - content.data());
        (*commas)[i / 64] |= std::uint64_t(1) << (i % 64);
        *at = ' ';
        // The search resumes one byte past this comma, over what remains of the content.
        at = static_cast<char*>(std::memchr(at + 1, ',', content.size() - i - 1));
    }
    auto bytes = std::make_shared<const std::string>(std::move(content));
    const std::string_view all(*bytes);
    const std::string_view body = all.substr(start);

    std::vector<SegmentRow> rows;
    rows.reserve(countSegments(body, d.segment));

    LoadMeter meter(options.ui, options.displayName, body.size());
    Label current = kNoLabel;
    // Carried across rows: IDs whose code has level -1 take the last level a positive code set.
    int lastLevel = 0;
    std::size_t pos = start;
    while (pos < all.size()) {
        const void* hit = std::memchr(all.data() + pos, d.segment, all.size() - pos);
        if (!hit)
            break; // bytes after the last terminator never form a row
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(hit) - all.data());
        const std::string_view text = all.substr(pos, end - pos);

        SegmentRow row;
        row.textOffset = pos;
        // The length is clamped to fit the row's 32-bit field.
        row.textLength = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), UINT32_MAX));
        const std::size_t lead = leadingLineSpace(text);

        const std::size_t sep = text.find(d.element);
        // A segment written without elements ("AK3~") is all ID, as the converter and the
        // utilities read it; only the delimiters field waits for a separator.
        const std::string_view id = x12::trimSegmentId(text.substr(0, sep));
        if (sep != std::string_view::npos)
            row.flags |= SegmentRow::kHasDelimiters;
        if (!id.empty()) {
            // Clamped to the 8-bit field.
            row.idLength = static_cast<std::uint8_t>(std::min<std::size_t>(id.size(), UINT8_MAX));
            for (const LevelCode& lc : kLevelCodes) {
                if (base::prefixTest(id, lc.code)) {
                    if (lc.level > 0)
                        lastLevel = lc.level;
                    row.level = static_cast<std::uint8_t>(lastLevel);
                    // Only HL and CLP rows get a byte position, which segmentPosition shows.
                    if (std::strcmp(lc.code, "HL") == 0 || std::strcmp(lc.code, "CLP") == 0)
                        row.flags |= SegmentRow::kHasPosition;
                    break;
                }
            }
        }
        rows.push_back(row);
        // Called after push_back because the label rules may also relabel the row before this one.
        stampLoopLabel(rows, rows.size() - 1, text.substr(lead), d.element, current);
        // The next row starts just past the terminator, so any line break after it belongs to the
        // next row's text.
        pos = end + 1;
        meter.at(pos - start);
    }

    SegmentTable table = SegmentTable::over(bytes, d, std::move(rows), std::move(commas));
    // ItemStarts reads IDs and elements through a table, so numbering waits until the table
    // exists.
    numberItems(table);
    return table;
}

// Checks the first 16 bytes for a leading ISA without reading the whole file. Otherwise it reads
// the file and returns where the ISA is found, or nullopt when there is none; the offset is meant
// for loadFile's isaOffset.
std::optional<std::size_t> interchangeStart(const std::string& path)
{
    if (x12::startsWithIsa(base::readFileHead(path, 16)))
        return 0;
    const std::string bytes = base::readFileBytes(path).value_or(std::string());
    if (!x12::containsIsa(bytes))
        return std::nullopt;
    return x12::locateIsa(bytes);
}

// found stays false only when the path is not a regular file. An open failure returns found with
// an empty table. A failed size query gives an empty content.
LoadedFile loadFile(const std::string& path, platform::Ui& ui, bool showMeter, std::size_t isaOffset)
{
    LoadedFile out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ui.message("Information", path + " File Not Found (1)");
        return out;
    }
    out.found = true;
    std::string content;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            char code[8];
            // The code shown is errno modulo 100, padded to two characters.
            std::snprintf(code, sizeof code, "%2d", errno % 100);
            ui.message("Information", std::string("Cfile <ERROR> FC-Open #") + code + " " + path);
            return out;
        }
        const auto size = std::filesystem::file_size(path, ec);
        content.resize(ec ? 0 : static_cast<std::size_t>(size));
        // Large files come in 1,000,000-byte blocks so a short read is noticed where it happens.
        std::size_t got = 0;
        while (got < content.size()) {
            const std::size_t want = std::min<std::size_t>(1000000, content.size() - got);
            in.read(content.data() + got, static_cast<std::streamsize>(want));
            const auto n = static_cast<std::size_t>(in.gcount());
            got += n;
            if (n < want) {
                char code[8];
                std::snprintf(code, sizeof code, "%2d", errno % 100);
                ui.message("Information", std::string("Cfile <ERROR> FC-Fread #") + code);
                break;
            }
        }
        // After a short read only the bytes actually read remain.
        content.resize(got);
    }

    const x12::DelimiterReading reading = x12::detectDelimiters(content);
    out.delimiters = reading.delimiters;
    LoadOptions options;
    // A byte-order mark, or the preamble of a file whose ISA was searched for, is not part of
    // the interchange; rows start at the ISA so the preamble cannot become a segment.
    if (isaOffset > 0)
        options.startOffset = isaOffset;
    else if (x12::startsWithIsa(content))
        options.startOffset = x12::bomLength(content);
    options.ui = showMeter ? &ui : nullptr;
    options.displayName = path;
    // Only an interchange whose delimiters could be read can be said to be cut short; other
    // files have had their own warning.
    const bool interchange = !x12::missingDelimiter(content);
    out.table = loadSegmentTable(std::move(content), out.delimiters, options);
    // A file cut short loses its end without a word otherwise: say where it stops.
    const SegmentTable& t = out.table;
    // Warns only for a table whose first row is ISA and whose last row is not IEA.
    if (interchange && !t.empty() && t.id(0) == "ISA" && t.id(t.size() - 1) != "IEA") {
        const std::size_t last = t.size() - 1;
        std::string where = path + " ends without IEA, at segment " + std::to_string(t.size()) + ": " +
                            std::string(t.trimmedText(last).substr(0, 60));
        // The piece of the next segment, cut before its terminator, is no row of the table.
        const SegmentRow& row = t.row(last);
        const std::string_view bytes = t.bytes();
        // +1 steps over the last row's terminator, and the min keeps the start within the bytes.
        const std::string_view rest = bytes.substr(std::min<std::size_t>(bytes.size(), row.textOffset + row.textLength + 1));
        const std::size_t from = rest.find_first_not_of(" \t\r\n");
        if (from != std::string_view::npos)
            where += ", followed by \"" + std::string(rest.substr(from, 60)) + "\" without a segment terminator";
        ui.message("Information", where);
    }
    return out;
}

// ---- Lookups -----------------------------------------------------------------------------

std::vector<std::size_t> buildItemIndex(const SegmentTable& table, ItemField field)
{
    std::vector<std::size_t> first;
    const std::size_t n = table.size();
    // Like every lookup here, the loop stops one row short of the end, skipping the IEA or the
    // empty row that stands in its place.
    for (std::size_t r = 0; r + 1 < n; ++r) {
        const SegmentRow& row = table.row(r);
        const std::int32_t v = field == ItemField::Set ? row.setItem
                               : field == ItemField::File ? row.fileItem
                                                          : row.batchItem;
        if (v <= 0)
            continue;
        const auto k = static_cast<std::size_t>(v);
        if (k > first.size())
            first.resize(k, SIZE_MAX);
        if (first[k - 1] == SIZE_MAX)
            first[k - 1] = r;
    }
    // The list stops growing at the first item number that does not occur.
    auto gap = std::find(first.begin(), first.end(), SIZE_MAX);
    first.erase(gap, first.end());
    if (first.empty())
        first.push_back(0);
    return first;
}

// The same starts as numberItems finds, listed by row, without the last row.
std::vector<std::size_t> itemStartRows(const SegmentTable& table)
{
    std::vector<std::size_t> rows;
    ItemStarts starts(table);
    for (std::size_t r = 0; r + 1 < table.size(); ++r)
        if (starts.starts(r))
            rows.push_back(r);
    return rows;
}

// Only ISA, ST, HL (subscriber levels, HL03 "22") and NM185 (NM1 with element 01 "85") are
// counted; any other code gives 0.
std::size_t countRows(const SegmentTable& table, std::string_view code)
{
    std::size_t count = 0;
    for (std::size_t r = 0; r + 1 < table.size(); ++r) {
        const std::string_view id = table.id(r);
        if (code == "ISA")
            count += id == "ISA";
        else if (code == "ST")
            count += id == "ST";
        else if (code == "HL")
            count += id == "HL" && base::prefixTest(table.element(r, 3), "22");
        else if (code == "NM185")
            count += id == "NM1" && base::prefixTest(table.element(r, 1), "85");
    }
    return count;
}

// Maps ISA12 "00401" to "4010" and "00501" to "5010"; any other value is returned as given.
std::string versionText(std::string_view isa12)
{
    if (isa12 == "00401")
        return "4010";
    if (isa12 == "00501")
        return "5010";
    return std::string(isa12);
}

// Looks from the k-th (1-based) row with ID segmentId up to the next such row, and returns the
// first matching field found in that stretch. For example, k=2, segmentId "ST" and SetType give
// ST01 of the second set. k=0 searches the rows before the first occurrence. When nothing matches,
// the result is "".
std::string envelopeValue(const SegmentTable& table, std::size_t k, EnvelopeField what, std::string_view segmentId)
{
    std::size_t seen = 0;
    for (std::size_t r = 0; r + 1 < table.size(); ++r) {
        const std::string_view id = table.id(r);
        if (id == segmentId)
            ++seen;
        if (seen < k)
            continue;
        if (seen > k)
            break;
        switch (what) {
        case EnvelopeField::SetType:
            if (id == "ST")
                return std::string(table.element(r, 1));
            break;
        case EnvelopeField::InterchangeControl:
            if (id == "ISA")
                return std::string(table.element(r, 13));
            break;
        case EnvelopeField::GuideVersion:
            if (id == "ST")
                return std::string(table.element(r, 3));
            break;
        case EnvelopeField::Version:
            if (id == "ISA")
                return versionText(table.element(r, 12));
            break;
        case EnvelopeField::SubscriberName:
        case EnvelopeField::SubmitterName:
            if (id == "NM1" && table.element(r, 1) == (what == EnvelopeField::SubscriberName ? "IL" : "41"))
                return std::string(table.element(r, 3));
            break;
        }
    }
    return {};
}

// Keeps everything up to the first SE and the second ST, whichever comes first. After that, only
// rows with an item number are kept, so later sets add their items but not their headers. Set item
// numbers are renumbered to run on: sets with items 1,2 and 1,2 become 1,2,3,4.
SegmentTable mergeSets(const SegmentTable& table)
{
    std::vector<SegmentRow> out;
    bool keep = true;
    std::size_t sets = 0;
    std::int32_t running = 0, previousOwn = -1;
    for (std::size_t r = 0; r + 1 < table.size(); ++r) {
        const std::string_view id = table.id(r);
        if (id == "ST") {
            if (++sets > 1)
                keep = false;
            // Resetting at each ST keeps two sets whose only items are both numbered 1 from
            // merging into one item.
            previousOwn = -1;
        } else if (id == "SE") {
            keep = false;
        }
        SegmentRow row = table.row(r);
        if (!keep && row.setItem <= 0)
            continue;
        if (row.setItem > 0) {
            if (row.setItem != previousOwn) {
                ++running;
                previousOwn = row.setItem;
            }
            row.setItem = running;
        }
        out.push_back(row);
    }
    // The appended row keeps the convention that the last row is skipped by every lookup.
    out.emplace_back(); // the trailing empty row stands where the IEA was
    return table.withRows(std::move(out));
}

// Copies the rows of the k-th interchange (1-based), from its ISA up to the next ISA, leaving out
// the table's last row. k=0 gives the rows before the first ISA.
SegmentTable extractBatch(std::size_t k, const SegmentTable& table)
{
    std::vector<SegmentRow> out;
    std::size_t seen = 0;
    for (std::size_t r = 0; r + 1 < table.size(); ++r) {
        if (table.id(r) == "ISA")
            ++seen;
        if (seen == k)
            out.push_back(table.row(r));
        else if (seen > k)
            break;
    }
    return table.withRows(std::move(out));
}

namespace {

// The ISA and GS that enclose the k-th set: the file's first ones would give a set of a later
// group or interchange another group's header, which its GE then contradicts.
struct Envelope {
    // Rows of the enclosing ISA and GS; either is empty when none precedes the set.
    std::optional<std::size_t> isa, gs;
};

// Finds the k-th ST (1-based) and walks back from it: the first GS met is kept, and the walk stops
// at the first ISA. With fewer than k sets, or k=0, both stay empty.
Envelope envelopeOfSet(std::size_t k, const SegmentTable& table)
{
    Envelope e;
    std::size_t seen = 0, st = 0;
    for (; st < table.size(); ++st)
        if (table.id(st) == "ST" && ++seen == k)
            break;
    if (st == table.size())
        return e;
    for (std::size_t r = st; r-- > 0;) {
        const std::string_view id = table.id(r);
        if (id == "ISA") {
            e.isa = r;
            break;
        }
        if (id == "GS" && !e.gs)
            e.gs = r;
    }
    return e;
}

} // namespace

// Copies the ISA and GS enclosing the k-th set (1-based), then every row from its ST until the
// next ST. Once that ST is met, only the first GE and the first IEA after it are added. Item
// numbers are recounted from 1 within the set, and rows before the first item get 0.
SegmentTable extractSet(std::size_t k, const SegmentTable& table)
{
    std::vector<SegmentRow> out;
    std::size_t counter = 0;
    bool trailersEnabled = false, geDone = false, ieaDone = false;
    std::string type;
    std::int32_t n = 0;
    ItemStarts statusStarts(table);
    const Envelope envelope = envelopeOfSet(k, table);
    for (std::size_t r = 0; r < table.size(); ++r) {
        const std::string_view id = table.id(r);
        // An optional compares equal to a row index only when it holds that index.
        if (r == envelope.isa || r == envelope.gs) {
            out.push_back(table.row(r));
            continue;
        }
        if (id == "ST") {
            if (counter == k)
                trailersEnabled = true;
            ++counter;
            type = std::string(table.element(r, 1));
        }
        if (trailersEnabled && counter != k) {
            if ((id == "GE" && !geDone) || (id == "IEA" && !ieaDone)) {
                (id == "GE" ? geDone : ieaDone) = true;
                out.push_back(table.row(r));
                ++counter;
            }
            continue;
        }
        if (counter != k)
            continue;
        SegmentRow row = table.row(r);
        // The level is left as loaded: the item number already lives in fields 8, 10 and 11,
        // and a level overwritten with it would draw one hyphen per claim in the loop view.
        if (base::prefixTest(type, "835")) {
            // For an 835 the set number is left as loaded, and only the file and batch numbers
            // follow the CLP count.
            if (base::prefixTest(id, "CLP"))
                ++n;
            row.fileItem = row.batchItem = n;
        } else if (base::prefixTest(type, "837")) {
            if (base::prefixTest(id, "HL") && base::prefixTest(table.element(r, 3), "22"))
                ++n;
            row.setItem = row.fileItem = row.batchItem = n;
        } else if (base::prefixTest(type, "277")) {
            // Numbered by the same rule as the load: counting every HL would make the
            // payer, receiver and provider levels items of their own.
            if (statusStarts.starts(r))
                ++n;
            // A type matched by none of these branches keeps its rows' numbers as loaded.
            row.setItem = row.fileItem = row.batchItem = n;
        }
        out.push_back(row);
    }
    return table.withRows(std::move(out));
}

} // namespace viewer
