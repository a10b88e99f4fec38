#pragma once
// The viewer's in-memory picture of one interchange: a row per segment terminator, each row
// stamped with its level, loop label and item numbers. The file's bytes are held once and
// every row (and every copied row in an extracted table) points into them.

#include "base/text.h"
#include "kinds/kinds.h"
#include "x12/reader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Ui;
}

namespace table {
class LoopTree;
}

namespace viewer {

// The 837 loop identifiers the loader labels rows with; the loader only uses the first.
extern const std::vector<std::string> kLoopNames;

// 32 bytes: a large interchange of short segments holds millions of these, and their size
// decides the peak memory of a load (a 200 MB file of 20-byte segments: 10 million rows).
// The line breaks and blanks in front of the ID are not stored; they are skipped again
// when the ID is asked for.
struct SegmentRow {
    std::uint64_t textOffset = 0; // into the table's bytes
    std::uint32_t textLength = 0;
    std::uint8_t idLength = 0;  // longer IDs are only ever binary junk; they are cut at 255
    std::uint8_t level = 0;     // 0 is the empty level
    std::uint8_t loopLabel = 0; // index into kRowLabels, 0 is the empty label
    std::uint8_t flags = 0;
    std::int32_t setItem = -1; // -1 is the empty text
    std::int32_t fileItem = -1;
    std::int32_t batchItem = -1;
    std::int32_t billingProviders = -1;

    static constexpr std::uint8_t kHasDelimiters = 1; // field 13 was set (an element separator was seen)
    static constexpr std::uint8_t kHasPosition = 2;   // HL or CLP: field 9 is the file position
};
static_assert(sizeof(SegmentRow) <= 32);

// Error notes and spare text, attached by the acknowledgement cross-check. Shared by every
// copy of a row: they are keyed by the segment's place in the file.
struct RowNotes {
    std::vector<std::string> segmentErrors{""};
    std::vector<std::string> elementErrors{""};
    std::string spare;
};

class SegmentTable {
public:
    SegmentTable() = default;

    std::size_t size() const { return rows_->size(); }
    bool empty() const { return rows_->empty(); }
    const x12::Delimiters& delimiters() const { return delimiters_; }

    // Field 1: the trimmed segment ID.
    std::string_view id(std::size_t r) const;
    // Field 2: the raw segment text (commas read as blanks, line breaks in front kept).
    std::string_view text(std::size_t r) const;
    // Field 2 as the file holds it: the commas the loader read as blanks put back. What is
    // written out as X12 again takes this, so that cutting a piece out changes no data.
    std::string originalText(std::size_t r) const;
    // The text from the segment ID on: what the element accessors look at.
    std::string_view trimmedText(std::size_t r) const;
    // Field 3 as text ("" or "1" ... "9").
    std::string level(std::size_t r) const;
    int levelNumber(std::size_t r) const { return (*rows_)[r].level; }
    // Field 4.
    const std::string& loopLabel(std::size_t r) const;
    // Fields 8, 10, 11 and 12 as text ("" when not set).
    std::string setItem(std::size_t r) const { return numberText((*rows_)[r].setItem); }
    std::string fileItem(std::size_t r) const { return numberText((*rows_)[r].fileItem); }
    std::string batchItem(std::size_t r) const { return numberText((*rows_)[r].batchItem); }
    std::string billingProviderCount(std::size_t r) const { return numberText((*rows_)[r].billingProviders); }
    // Field 9: 1-based file position of an HL or CLP segment's first letter; "" otherwise.
    std::string segmentPosition(std::size_t r) const;

    // Element n of the row (0 = the ID), component m of element n.
    std::string_view element(std::size_t r, std::size_t n) const;
    std::string_view component(std::size_t r, std::size_t n, std::size_t m) const;

    // Fields 5, 6 and 7.
    const std::vector<std::string>& segmentErrors(std::size_t r) const;
    const std::vector<std::string>& elementErrors(std::size_t r) const;
    const std::string& spareText(std::size_t r) const;
    // The notes joined, as the views show them.
    std::string segmentErrorNote(std::size_t r) const;
    std::string elementErrorNote(std::size_t r) const;
    // The notes of the row for changing; creates them on first use.
    RowNotes& notes(std::size_t r);

    const SegmentRow& row(std::size_t r) const { return (*rows_)[r]; }
    SegmentRow& row(std::size_t r);
    const std::vector<SegmentRow>& rows() const { return *rows_; }

    // A table over the same bytes, notes and delimiters with the given rows.
    SegmentTable withRows(std::vector<SegmentRow> rows) const;

    // The table as it was loaded, every row of the file in place (this table itself when it
    // is a load). Merged and extracted tables leave rows out, a later set's header among
    // them; the load still knows which envelope a copied row stood in. Shares the rows.
    SegmentTable loadedTable() const;
    // Where row r stands in loadedTable(); nothing for a row that is none of the load's.
    std::optional<std::size_t> loadedRow(std::size_t r) const;

    // The loop tree of loadedTable(), built on first use and shared by every table cut from
    // the same load; loadedRow(r) says where a row of this table stands in it.
    const table::LoopTree& loopTree() const;

    // The bytes the rows point into.
    std::string_view bytes() const { return bytes_ ? std::string_view(*bytes_) : std::string_view(); }

    // For the loader and tests: a table over bytes that it owns.
    // commas: bit i set when byte i was a comma the loader turned into a blank.
    static SegmentTable over(std::shared_ptr<const std::string> bytes, x12::Delimiters d,
                             std::vector<SegmentRow> rows, std::shared_ptr<const std::vector<std::uint64_t>> commas = {});

private:
    static std::string numberText(std::int32_t v) { return v < 0 ? std::string() : std::to_string(v); }
    const RowNotes* findNotes(std::size_t r) const;

    std::shared_ptr<const std::string> bytes_;
    // Bit i set: byte i of bytes_ was a comma in the file. None when the file had no comma.
    std::shared_ptr<const std::vector<std::uint64_t>> commas_;
    x12::Delimiters delimiters_ = x12::kViewerStartDelimiters;
    // Shared between copies of a table; changed only through row(r), which copies first.
    std::shared_ptr<std::vector<SegmentRow>> rows_ = std::make_shared<std::vector<SegmentRow>>();
    // The rows of the load this table's rows were copied from; empty when rows_ are the load.
    std::shared_ptr<const std::vector<SegmentRow>> loaded_;
    struct TreeHolder;
    mutable std::shared_ptr<TreeHolder> tree_;
    std::shared_ptr<std::unordered_map<std::uint64_t, RowNotes>> notes_ =
        std::make_shared<std::unordered_map<std::uint64_t, RowNotes>>();
};

// Names of the loop labels a row can carry, index 0 being the empty label.
const std::string& rowLabelName(std::uint8_t index);

// Number of terminator bytes.
std::size_t countSegments(std::string_view bytes, char terminator);

struct LoadOptions {
    // Where the interchange starts in the bytes: after a byte-order mark, or at an ISA found
    // behind other bytes. Bytes in front of it are not part of any row.
    std::size_t startOffset = 0;
    // Shows "Please Wait.." while scanning when given.
    platform::Ui* ui = nullptr;
    std::string displayName; // the file name in the meter text
};

// Builds the table from file content already in memory (commas are turned into blanks here).
SegmentTable loadSegmentTable(std::string content, const x12::Delimiters& d, const LoadOptions& options = {});

// The whole viewer load of a file: detection of delimiters relative to the ISA (looking past
// a byte-order mark), the read, the table. Messages go to ui. A missing file gives an empty table.
struct LoadedFile {
    SegmentTable table;
    x12::Delimiters delimiters = x12::kViewerStartDelimiters;
    bool found = false;
};
// Where a file's interchange starts: 0 for a file that starts with it, the ISA's offset for
// one with bytes in front; nothing for a file that holds no ISA at all.
std::optional<std::size_t> interchangeStart(const std::string& path);

LoadedFile loadFile(const std::string& path, platform::Ui& ui, bool showMeter, std::size_t isaOffset = 0);

// Which item-number field an item index is built on; each kind of the catalogue names its own.
using ItemField = kinds::ItemField;

// 0-based first rows of items 1, 2, 3 ...; a table without items gives {0}.
std::vector<std::size_t> buildItemIndex(const SegmentTable& table, ItemField field);

// The rows that start items by the loading rule, whatever their numbers (an extracted
// interchange keeps the file's numbers, which then do not begin at 1); empty when none do.
std::vector<std::size_t> itemStartRows(const SegmentTable& table);

// "ISA", "ST", "HL" (HL03 "22") or "NM185" (NM101 "85") rows, the last row not counted.
std::size_t countRows(const SegmentTable& table, std::string_view code);

// The envelope values the selection lists and views show.
enum class EnvelopeField {
    SetType,            // ST01
    InterchangeControl, // ISA13
    GuideVersion,       // ST03
    Version,            // ISA12 as "4010" or "5010"
    SubscriberName,     // NM103 of NM1*IL
    SubmitterName,      // NM103 of NM1*41
};

// An envelope value within the k-th (from 1) group that starts at a row whose ID is exactly
// segmentId; empty when the group or the value is missing.
std::string envelopeValue(const SegmentTable& table, std::size_t k, EnvelopeField what, std::string_view segmentId);

// "00401" -> "4010", "00501" -> "5010", anything else unchanged.
std::string versionText(std::string_view isa12);

// One interchange with several sets shown as one: the first set's header and every set's items.
SegmentTable mergeSets(const SegmentTable& table);
// Interchange k (from 1), set k (from 1) with its envelope.
SegmentTable extractBatch(std::size_t k, const SegmentTable& table);
SegmentTable extractSet(std::size_t k, const SegmentTable& table);


} // namespace viewer
