#pragma once
// What the de-identifier masks: the rules per segment ID, the masking of one byte, and the
// state that follows a stream of segment bytes and tells, element by element, whether the
// element is masked and whether its value names a person.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tools {

inline char maskChar(char c)
{
    if (c >= '0' && c <= '9')
        return '0';
    if (c >= 'A' && c <= 'Z')
        return 'X';
    if (c >= 'a' && c <= 'z')
        return 'x';
    return c;
}

// Some rules hold only for some segments of an ID, which their first element says.
enum class MaskCondition {
    Always,
    PersonEntity,   // N1: only when N101 is an entity code of an individual
    NotGuideName,   // REF: not when REF01 87 says REF02 is the implementation guide's name
};

// Whose names and numbers the masked elements hold: they are looked for elsewhere in the copy.
enum class MaskedPerson { None, Always, ByEntity };

struct MaskRule {
    std::string_view code;
    bool prefix;             // an ID that begins with the code counts (the original table)
    std::uint64_t elements;  // bit n: element n is masked
    bool every;              // every element is masked
    MaskCondition condition;
    MaskedPerson person = MaskedPerson::None; // ByEntity: when the first element names an individual
};

// The rule of a segment ID (leading blanks and line breaks are skipped), or null.
const MaskRule* maskRuleFor(std::string_view id);

// The elements masked in a segment of this rule whose first element is `first` (bit n).
std::uint64_t maskedElements(const MaskRule* rule, std::string_view first);

// True when N101 (or NM101) names an individual: a subscriber, patient, dependent, ...
bool isPersonEntity(std::string_view code);

// Follows segment bytes: the caller reports the ID's bytes, the first element's bytes, each
// element separator and each terminator; the tracker says what the running element is.
class ElementTracker {
public:
    void idByte(char c)
    {
        if (idLength_ == 0 && (c == ' ' || c == '\t' || c == '\r' || c == '\n'))
            return;
        if (idLength_ < sizeof id_)
            id_[idLength_++] = c;
    }
    void leadByte(char c)
    {
        // Only the first element decides; it is a short code.
        if (firstLength_ < sizeof first_)
            first_[firstLength_++] = c;
    }
    // An element separator: the element after it starts.
    void separator();
    // A terminator: the next segment starts.
    void terminator()
    {
        element_ = 0;
        idLength_ = firstLength_ = 0;
        rule_ = nullptr;
        masked_ = 0;
        person_ = false;
        masking_ = false;
        ++segments_;
    }

    std::size_t element() const { return element_; }
    // The first element is running and decides: its bytes must be reported.
    bool wantsBytes() const { return element_ == 1 && rule_; }
    // Nothing later in this segment is masked or looked at.
    bool idle() const { return element_ > 0 && !rule_; }
    bool masking() const { return masking_; }
    // The running element holds a value that names a person (checked for echoes elsewhere).
    bool personValue() const { return masking_ && person_; }
    std::string_view id() const { return {id_, idLength_}; }
    std::uint64_t segments() const { return segments_; }

private:
    char id_[8];
    std::size_t idLength_ = 0;
    char first_[4];
    std::size_t firstLength_ = 0;
    std::size_t element_ = 0;
    const MaskRule* rule_ = nullptr;
    std::uint64_t masked_ = 0;
    bool masking_ = false;
    bool person_ = false;
    std::uint64_t segments_ = 0;
};

} // namespace tools
