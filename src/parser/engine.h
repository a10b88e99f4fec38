#pragma once
// Reads an interchange once, front to back, filling the map's fields from the segments it
// meets and handing each completed record to the writer.

#include "base/text.h"
#include "parser/map_file.h"
#include "parser/options.h"
#include "parser/value_functions.h"
#include "parser/writers.h"
#include "x12/reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parser {

// A field's previous-segment test: the nearest recent segment whose ID the segment text
// begins with must carry, at its element, a value the qualifier text begins with.
struct PreviousTest {
    std::string segment;
    std::string qualifier;
    long element = -1; // 0-based; -1 reads as an empty value
};

// Up to eight bytes of an ID as one number, first byte highest, so that whether one ID
// begins another is a masked comparison.
struct PackedId {
    std::uint64_t bits = 0;
    std::size_t size = 0; // over 8: not packed, compare the text

    explicit PackedId(std::string_view id = {}) : size(id.size())
    {
        for (std::size_t i = 0; i < id.size() && i < 8; ++i)
            bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(id[i])) << (56 - 8 * i);
    }
    // Whether text begins with prefix; nothing when either is too long to tell here.
    static int begins(const PackedId& text, const PackedId& prefix)
    {
        if (text.size > 8 || prefix.size > 8)
            return -1;
        if (prefix.size > text.size)
            return 0;
        const std::uint64_t mask = prefix.size == 0 ? 0 : ~std::uint64_t{0} << (64 - 8 * prefix.size);
        return ((text.bits ^ prefix.bits) & mask) == 0;
    }
};

// Largest number of key-line segments in one record (the "ML" pre-scan).
long lineMaximum(std::string_view bytes, const MapFile& map, const x12::Delimiters& d);
// The field table with its line block repeated for lines 2 to m.
std::vector<Field> expandLines(const std::vector<Field>& fields, long m);

class Engine {
public:
    Engine(std::vector<Field>& fields, const MapFile& map, const x12::Delimiters& d, RecordWriter& writer);

    // Values taken as they stand may be views into the bytes run() reads instead of copies,
    // so an element many fields read is held once. The caller keeps those bytes alive for
    // as long as it reads the fields.
    void setValuesMayBorrow(bool on) { mayBorrow_ = on; }

    // Whether every field's kept state and the filled set agree with the values: the
    // tests and the fuzz target ask after each segment.
    bool stateAgrees() const;

    // Debug trace entries go here when set; capped at 5,000 per-segment entries.
    void setTrace(std::string* trace) { trace_ = trace; }

    // Runs over the whole interchange; progress receives whole percentages as they change.
    void run(std::string_view bytes, const std::function<void(int)>& progress = {});
    // One segment, as the run does it (exposed for tests and the fuzz target). stable says
    // the text outlives the run (a view into the file), so the recent-segment window may
    // keep the view instead of a copy.
    void processSegment(std::string_view segment, bool stable = false);
    void finish();

    long maxServiceLines() const { return maxServiceLines_; }
    long segmentsRead() const { return segmentCount_; }
    // Segments that begin with an element separator (a damaged file): they have no ID, so
    // they are no key and fill no field. The parse log's one line about them; "" for none.
    long segmentsWithoutId() const { return withoutId_; }
    std::string withoutIdNote() const;

private:
    // The fields of one service line (0: record level) that a segment ID reaches, filed so
    // that a segment looks up the few that can match instead of testing them all.
    struct QualifierIndex {
        std::size_t element = 0; // the qualifier's element, 0-based
        std::size_t longest = 0; // the longest code of up to seven bytes filed
        // Codes of up to seven bytes, packed with their length (packedCode), sorted; a
        // segment looks up each beginning of its qualifier element.
        std::vector<std::pair<std::uint64_t, std::vector<std::uint32_t>>> shortCodes;
        // Longer codes, rare in any map, are tested one by one.
        std::vector<std::pair<std::string, std::vector<std::uint32_t>>> longCodes;
    };
    struct LineFields {
        std::vector<std::uint32_t> unqualified; // tried for every segment, in map order
        std::vector<QualifierIndex> qualified;  // tried when the segment carries a code
        std::size_t most = 0;                   // the most fields one segment can pick here
    };
    struct Reach {
        std::vector<LineFields> byLine; // [0] record level, [n] line n
        bool empty = true;
    };
    const Reach& candidates(std::string_view id);
    void mapSegment(std::string_view t, std::string_view id, long line);
    void pickFields(const LineFields& line);
    bool fieldTakes(std::size_t fieldIndex);
    bool previousSegmentPasses(std::size_t test);
    bool previousSegmentPasses(std::size_t index, const PreviousTest& test) const;
    void fillField(Field& f, std::string_view segment);
    bool keyHeaderFires(std::string_view id);
    void writeRecord();
    bool takeOccurrence(Field& f);
    // Keeps a field's state and the filled set in step with its value.
    void noteValue(std::size_t k)
    {
        const FieldValue& v = fields_[k].value;
        if (v.empty()) {
            state_[k] = kEmpty;
            return;
        }
        state_[k] = v.data()[0] != ' ' || !base::isBlank(v) ? kText : kBlank;
        filled_.add(k);
    }
    void appendPicked(const std::vector<std::uint32_t>& list)
    {
        std::copy(list.begin(), list.end(), picked_.begin() + static_cast<long>(pickedCount_));
        pickedCount_ += list.size();
    }
    void refreshAfterWrite();
    std::string_view takeView(const Field& f) const;
    bool toggledOff(std::size_t fieldIndex) const;
    void pushWindow(std::string_view t, std::string_view id, const PackedId& packed, bool stable);
    void traceLine(const std::string& text);

    std::vector<Field>& fields_;
    const MapFile& map_;
    x12::Delimiters d_;
    RecordWriter& writer_;
    ValueFunctions functions_;

    // Derived once from the table: which fields each segment ID can reach, each field's
    // condition field, and the fields whose values switch a field off.
    std::unordered_map<std::uint64_t, Reach> byPackedId_; // IDs of up to 7 bytes
    struct CacheSlot {
        std::uint64_t key = 0;
        const Reach* reach = nullptr;
    };
    std::array<CacheSlot, 64> recent_{};
    std::unordered_map<std::string, Reach> byLongId_;
    std::vector<std::uint32_t> picked_; // the fields the current segment may fill
    std::size_t pickedCount_ = 0;
    FilledSet filled_;
    // What decides whether a field takes a value, cut from the table once: the per-segment
    // test reads these few bytes instead of the wide field records.
    enum class Path : std::uint8_t {
        Always,     // takes the value when empty
        Occurrence, // takes the n-th value it meets
        Never,      // its condition names no field
        Previous,   // an earlier segment must carry a qualifier, and no toggle field be filled
        Plain,      // no toggle field may be filled
    };
    struct Rule {
        std::int32_t condition = -1; // the field whose value must not be blank; -1: none
        std::int32_t previous = -1;  // into previousTests_
        Path path = Path::Always;
    };
    std::vector<Rule> rules_;
    std::vector<PreviousTest> previousTests_; // each distinct test once
    std::vector<PackedId> previousPacked_;    // their segment texts
    // A test's answer holds for the whole segment: the window moves between segments only.
    std::vector<std::uint32_t> previousAskedAt_;
    std::vector<std::uint8_t> previousAnswer_;
    std::uint32_t mapping_ = 0; // counts mapSegment calls, to date the answers
    std::vector<std::vector<std::uint32_t>> toggleFields_;
    // Each field's value as the tests need it, kept beside the values: empty, blank, or text.
    enum : std::uint8_t { kEmpty = 0, kBlank = 1, kText = 2 };
    std::vector<std::uint8_t> state_;
    bool needWindow_ = false;
    bool mayBorrow_ = false;
    bool segmentStable_ = false; // the current segment lies in the bytes of the run

    int claimControl_ = 0;
    long serviceLine_ = 0;
    long maxServiceLines_ = 0;
    bool mapped_ = false;
    bool inTransaction_ = false;
    long segmentCount_ = 0;
    long withoutId_ = 0;
    long firstWithoutIdNumber_ = 0;
    std::string firstWithoutId_;
    struct WindowEntry {
        std::string copy;
        std::string_view text;
        std::string_view id; // the ID of text, found once when the entry is pushed
        PackedId packed;
    };
    std::array<WindowEntry, 8> window_;
    std::size_t windowHead_ = 0;
    x12::ElementList elements_;
    std::string_view splitOf_; // the segment elements_ was split from
    std::string* trace_ = nullptr;
    long traceEntries_ = 0;
};

} // namespace parser
