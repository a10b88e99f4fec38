#pragma once
// Every 837 field name the claim and header lookups answer, as data: where the value is read
// (search rule, segment, qualifier, follow segment, element, component) and how it is shown.
// The lookup holds only the search rules; adding a field is one row here.

#include <string>
#include <string_view>
#include <vector>

namespace viewer {

enum class ClaimSearch {
    Claim,          // anchor from the subscriber row, occurrence k
    Subscriber,     // as Claim, always occurrence 1
    Family,         // repeating HI code family: position 01..12, or a letter and the position
    Line,           // service line n of claim k (the rest of the name is n)
    ClaimProvider,  // provider NM1 after claim k, up to the next HL 20
    ClaimProviderAddress,
    ClaimProviderReference, // r-th REF after that NM1
    Address,        // anchor, then NM1, then the first N3/N4 after it
    Reference,      // r-th REF after a claim-level party's NM1
    Header1,        // header rows up to the first HL
    Header2,        // header rows up to the second HL
    HeaderReference,// r-th REF after the table's first NM1 with the qualifier
    Block,          // the item's billing-provider loop: its NM1, then an optional follow
    BlockSecondary, // r-th identifier by the reference-qualifier walk (billing provider)
    BlockReference, // r-th REF after the block's NM1 (pay-to provider)
    Special,        // computed by name (claim type, totals, date forms ...)
    Unsupported,    // known names that always give ""
};

// Which loops of claim k a value is read in. Every search runs inside these rows only, so a
// value never comes from another claim, another subscriber or another set.
enum class ClaimScope {
    Default,     // by the search: claim rules read the claim, header rules the header
    Claim,       // claim k's own loop and its name loops (no lines, no other subscribers)
    OtherPayer,  // claim k's other-subscriber loops with their names
    ClaimThenOtherPayer, // the claim's own loop, then its other-subscriber loops
    Subscriber,  // the item's subscriber level with its names (subscriber, payer)
    Patient,     // claim k's patient level (a dependent), then the subscriber's
    PayerOrder,  // the subscriber level, then claim k's other-subscriber loops
    Header,      // the item's billing-provider level, then the set, group and interchange
};

enum class ClaimFormat {
    None,
    YesNo,
    Assignment,
    RelatedCause,
    ToothSurface,
    UnitType,
    AdmissionType,
    AdmissionSource,
    PatientStatus,
    DictSbr01,
    DictSbr02,
    DictSbr09,
    DictPat01,
    DictNm108,
    DictRef01,
    DictClm051,
    SegmentId, // the follow segment's ID: "is there such a segment"
};

struct ClaimField {
    std::string name;
    ClaimSearch search = ClaimSearch::Claim;
    std::string segment;         // anchor
    std::string qualifier;       // alternatives separated by '|', tried in order until one gives a value
    std::string follow;          // follow segment ("" = the anchor itself)
    std::string followQualifier; // for provider and reference rules: the party's NM101
    int element = 0;
    int component = 0; // 0 = the whole element
    ClaimFormat format = ClaimFormat::None;
    bool header = false;      // answered by the header lookup
    bool exactName = false;   // matches only when the requested name is exactly this
    std::string letterQualifiers; // Family: the qualifiers of the letter form
    bool needsValue = false;  // Reference: only when the REF has a REF02
    ClaimScope where = ClaimScope::Default;
};

// The whole catalogue, in no particular order.
const std::vector<ClaimField>& claimCatalogue();

// The catalogue row a requested name resolves to (the longest entry the name begins with),
// and the rest of the name after it (line number, position, identifier number ...).
struct ResolvedField {
    const ClaimField* field = nullptr;
    std::string_view rest;
};
ResolvedField resolveClaimField(std::string_view name);

} // namespace viewer
