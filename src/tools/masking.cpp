#include "tools/masking.h"

#include <algorithm>
#include <array>

namespace tools {

namespace {

// Up to four bytes as one number. Every segment asks for its rule, so the codes are
// compared as numbers rather than through a byte comparison each.
constexpr std::uint32_t packed(std::string_view s)
{
    std::uint32_t c = 0;
    for (std::size_t i = 0; i < s.size() && i < 4; ++i)
        c = (c << 8) | static_cast<unsigned char>(s[i]);
    return c;
}

constexpr std::uint64_t bits(std::initializer_list<int> ns)
{
    std::uint64_t b = 0;
    for (int n : ns)
        b |= std::uint64_t{1} << n;
    return b;
}

// The elements that name, locate or number a person. Besides names, identifiers,
// addresses and phones, the birth date (DMG02), the group or policy number (SBR03), the
// second and third contact numbers (PER06, PER08) and the payer's claim number (CLP07) go,
// and CLP01, which echoes the masked CLM01 and would join claim and remittance again.
// Found in real files as well: the name suffix (NM107), the member's SSN of a premium
// payment (ENT04), the date of death (PAT06), notes and messages typed by people (NTE02,
// MSG01), bank accounts (BPR09, BPR15), check or trace numbers (TRN02) and the contract a
// premium payment names (RMR02). Codes stay readable (CLP06 is the claim filing
// indicator), so the copy still passes code checks.
constexpr std::array<MaskRule, 17> kRules{{
    {"NM1", true, bits({3, 4, 5, 7, 9}), false, MaskCondition::Always, MaskedPerson::ByEntity},
    {"N3", true, 0, true, MaskCondition::Always},
    {"N4", true, 0, true, MaskCondition::Always},
    {"REF", true, bits({2}), false, MaskCondition::NotGuideName},
    {"PER", true, bits({2, 4, 6, 8}), false, MaskCondition::Always},
    {"SBR", true, bits({3, 4}), false, MaskCondition::Always},
    {"CLM", true, bits({1}), false, MaskCondition::Always},
    {"CLP", true, bits({1, 7}), false, MaskCondition::Always},
    {"DMG", true, bits({2}), false, MaskCondition::Always},
    // The codes added later match whole IDs only: "N1" must not take N10 or N12.
    {"N1", false, bits({2, 4}), false, MaskCondition::PersonEntity, MaskedPerson::ByEntity},
    {"ENT", false, bits({4}), false, MaskCondition::Always, MaskedPerson::Always},
    {"PAT", false, bits({6}), false, MaskCondition::Always},
    {"NTE", false, bits({2}), false, MaskCondition::Always},
    {"MSG", false, bits({1}), false, MaskCondition::Always},
    {"BPR", false, bits({9, 15}), false, MaskCondition::Always},
    {"TRN", false, bits({2}), false, MaskCondition::Always},
    // A premium payment's remittance names the member's contract, often the member's SSN.
    {"RMR", false, bits({2}), false, MaskCondition::Always},
}};

// Entity identifier codes (element 98) that name an individual rather than an organisation.
// EY is the employee of a premium payment.
constexpr std::array<std::string_view, 24> kPersonEntities{
    "03", "43", "70", "74", "75", "9K", "DO", "E1", "E2", "EXS", "EY", "G0",
    "GB", "GD", "GK", "GM", "HK", "IL", "P2", "QC", "QD", "S1", "S3", "X4",
};

constexpr auto kPackedCodes = [] {
    std::array<std::uint32_t, kRules.size()> a{};
    for (std::size_t i = 0; i < kRules.size(); ++i)
        a[i] = packed(kRules[i].code);
    return a;
}();

constexpr auto kPackedEntities = [] {
    std::array<std::uint32_t, kPersonEntities.size()> a{};
    for (std::size_t i = 0; i < kPersonEntities.size(); ++i)
        a[i] = packed(kPersonEntities[i]) | static_cast<std::uint32_t>(kPersonEntities[i].size()) << 24;
    return a;
}();

std::string_view trimmedCode(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

const MaskRule* maskRuleFor(std::string_view id)
{
    while (!id.empty() && (id.front() == ' ' || id.front() == '\t' || id.front() == '\r' || id.front() == '\n'))
        id.remove_prefix(1);
    if (id.size() < 2)
        return nullptr;
    const std::uint32_t two = packed(id.substr(0, 2));
    const std::uint32_t three = id.size() >= 3 ? packed(id.substr(0, 3)) : 0;
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const std::size_t n = kRules[i].code.size();
        if ((n == 2 ? two : three) == kPackedCodes[i] && (kRules[i].prefix || id.size() == n))
            return &kRules[i];
    }
    return nullptr;
}

bool isPersonEntity(std::string_view code)
{
    code = trimmedCode(code);
    if (code.empty() || code.size() > 3)
        return false;
    const std::uint32_t c = packed(code) | static_cast<std::uint32_t>(code.size()) << 24;
    return std::find(kPackedEntities.begin(), kPackedEntities.end(), c) != kPackedEntities.end();
}

std::uint64_t maskedElements(const MaskRule* rule, std::string_view first)
{
    if (!rule)
        return 0;
    switch (rule->condition) {
    case MaskCondition::Always: return rule->elements;
    case MaskCondition::PersonEntity: return isPersonEntity(first) ? rule->elements : 0;
    case MaskCondition::NotGuideName: return trimmedCode(first) == "87" ? 0 : rule->elements;
    }
    return 0;
}

void ElementTracker::separator()
{
    if (element_ == 0) {
        rule_ = maskRuleFor(id());
        masked_ = rule_ && rule_->condition == MaskCondition::Always ? rule_->elements : 0;
        person_ = rule_ && rule_->person == MaskedPerson::Always;
    } else if (element_ == 1 && rule_) {
        const std::string_view first(first_, firstLength_);
        if (rule_->condition != MaskCondition::Always) {
            masked_ = maskedElements(rule_, first);
            if (!masked_ && !rule_->every)
                rule_ = nullptr;
        }
        // The names and numbers of subscribers, patients and dependents are looked for
        // elsewhere in the copy; a provider's may rightly stand in the envelope too.
        if (rule_ && rule_->person == MaskedPerson::ByEntity)
            person_ = isPersonEntity(first);
    }
    ++element_;
    masking_ = rule_ && (rule_->every || (element_ < 64 && ((masked_ >> element_) & 1)));
}

} // namespace tools
