#pragma once
// An implementation guide as the checker walks it: loops and segments in their order, with
// usage, repeat and maximum-use counts, and every element's usage, type, length and codes.
// Read from the compact tables of src/validate/guides (built into the program) or from text
// in the same form, which tests and fuzzing use for small guides of their own.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace validate {

enum class Usage : char { Required = 'R', Situational = 'S', NotUsed = 'N' };

// X12 data types.
enum class DataType : std::uint8_t { AN, ID, N, R, DT, TM, B };

// A syntax note of a segment or composite: P paired, R at least one, E at most one,
// C if the first then all others, L if the first then at least one other.
struct SyntaxRule {
    char kind = 'P';
    std::vector<int> positions;
};

struct ElementRule {
    int seq = 0;
    std::string ref;         // "HI01" for an element, "HI01-2" for a component
    std::string name;
    std::string number;      // data element number ("1270", "C022")
    Usage usage = Usage::Situational;
    DataType type = DataType::AN;
    int minLength = 0, maxLength = 0;
    int repeat = 1;          // 0: any number
    std::vector<std::string> codes; // sorted; empty: any value
    std::string external;    // the external code list's name: values are not checked
    bool composite = false;
    std::vector<ElementRule> components; // by seq, holes left out
    std::vector<SyntaxRule> syntax;      // of a composite's components
    // A date or period written in the format its preceding element names (DTP02 D8, RD8).
    bool datePeriod = false;

    bool allows(std::string_view value) const;
};

struct SegmentRule {
    std::string id;
    std::uint32_t packed = 0; // the ID in one number, for quick comparison
    std::string name;
    Usage usage = Usage::Situational;
    int maxUse = 0;          // 0: any number
    std::string pos;
    std::vector<ElementRule> elements; // by seq, holes left out
    std::vector<SyntaxRule> syntax;
    // The element (and component) whose codes tell this segment from others of its ID in
    // the same place: the loop-starting qualifier (NM101, HL03, HI01-1, ...). 0: none.
    int keyElement = 0, keyComponent = 0;

    const ElementRule* element(int seq) const;
};

struct LoopRule;

struct ChildRule {
    bool isLoop = false;
    int index = 0;       // into Guide::loops or Guide::segments
    int groupStart = 0;  // first child of the run of siblings that may come in any order
};

struct LoopRule {
    std::string id, name;
    Usage usage = Usage::Situational;
    int repeat = 0;      // 0: any number
    std::vector<ChildRule> children;
    int trigger = -1;    // the segment that starts the loop, or -1
};

struct Guide {
    std::string name;     // the table's name ("837.5010.X222.A1")
    std::string title;
    std::vector<LoopRule> loops; // loops[0]: the transaction set (ST_LOOP) or the interchange
    std::vector<SegmentRule> segments;

    bool knowsSegment(std::string_view id) const;
    const SegmentRule* firstSegment(std::string_view id) const;
};

std::uint32_t packId(std::string_view id);

// Reads a guide table. Nothing, with error set to the line and what is wrong, when the text
// is not a well-formed table.
std::optional<Guide> parseGuide(std::string_view text, std::string* error = nullptr);

// One row of the chooser: which table serves a functional group.
struct GuideChoice {
    std::string icvn, version, functionalId, purpose, label, table;
};

// The chooser and the guides it names, read when first asked for.
class GuideLibrary {
public:
    // The tables built into the program.
    static const GuideLibrary& builtIn();
    // Tables given as text by name; "maps" is the chooser.
    explicit GuideLibrary(std::map<std::string, std::string, std::less<>> tables);

    // The table for ISA12, GS08, GS01 and (for guides told apart by it) BHT02; empty when
    // there is none.
    std::string choose(std::string_view icvn, std::string_view version, std::string_view functionalId,
                       std::string_view purpose = {}) const;
    // Whether the choice needs BHT02 to be told.
    bool needsPurpose(std::string_view icvn, std::string_view version, std::string_view functionalId) const;
    // Whether any row of the chooser is for this ISA12.
    bool knowsVersion(std::string_view icvn) const;
    // The envelope table of an ISA12 ("" when none).
    std::string controlTable(std::string_view icvn) const;

    // The guide of a table; null when the library has no such table or it is malformed
    // (error() then says why).
    const Guide* guide(std::string_view table) const;
    std::string error(std::string_view table) const;

private:
    struct Loaded {
        std::unique_ptr<Guide> guide;
        std::string error;
    };
    std::map<std::string, std::string, std::less<>> tables_;
    std::vector<GuideChoice> choices_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, Loaded, std::less<>> loaded_;
};

} // namespace validate
