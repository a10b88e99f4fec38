#pragma once
// Reads an interchange once, front to back, filling the map's fields from the segments it
// meets and handing each completed record to the writer.

#include "parser/map_file.h"
#include "parser/options.h"
#include "parser/value_functions.h"
#include "parser/writers.h"
#include "x12/reader.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parser {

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

private:
    // The fields of one service line (0: record level) that a segment ID reaches, filed so
    // that a segment looks up the few that can match instead of testing them all.
    struct QualifierIndex {
        std::size_t element = 0; // the qualifier's element, 0-based
        std::size_t longest = 0; // the longest code filed
        std::unordered_map<std::string, std::vector<std::uint32_t>> byCode;
    };
    struct LineFields {
        std::vector<std::uint32_t> unqualified; // tried for every segment, in map order
        std::vector<QualifierIndex> qualified;  // tried when the segment carries a code
    };
    struct Reach {
        std::vector<LineFields> byLine; // [0] record level, [n] line n
        bool empty = true;
    };
    const Reach& candidates(std::string_view id);
    void mapSegment(std::string_view t, std::string_view id, long line);
    void pickFields(const LineFields& line);
    bool fieldTakes(std::size_t fieldIndex);
    bool qualifierMatches(const Field& f) const;
    bool previousSegmentPasses(const Field& f) const;
    void fillField(Field& f, std::string_view segment);
    bool keyHeaderFires(std::string_view id);
    void writeRecord();
    bool takeOccurrence(Field& f);
    std::string_view takeView(const Field& f) const;
    bool toggledOff(std::size_t fieldIndex) const;
    void pushWindow(std::string_view t, bool stable);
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
    std::vector<long> conditionIndex_; // -1: condition names no field; -2: no condition
    std::vector<std::vector<std::uint32_t>> toggleFields_;
    bool needWindow_ = false;
    bool mayBorrow_ = false;
    bool segmentStable_ = false; // the current segment lies in the bytes of the run

    int claimControl_ = 0;
    long serviceLine_ = 0;
    long maxServiceLines_ = 0;
    bool mapped_ = false;
    bool inTransaction_ = false;
    long segmentCount_ = 0;
    struct WindowEntry {
        std::string copy;
        std::string_view text;
    };
    std::array<WindowEntry, 8> window_;
    std::size_t windowHead_ = 0;
    x12::ElementList elements_;
    std::string_view splitOf_; // the segment elements_ was split from
    std::string* trace_ = nullptr;
    long traceEntries_ = 0;
};

} // namespace parser
