#pragma once
// The one catalogue of the transaction kinds the toolkit knows. Each kind has one row: its set
// type, its implementation guides, the names of its maps, the Mapping Tool's texts for it, its
// template, the view the viewer opens for it and the segment dictionary table of its codes.
// The parser's guide table, the Mapping Tool, the templates and the viewer's dispatch all read
// these rows, so a kind added or corrected here is added or corrected everywhere at once.
// Nothing here may include anything of ours: every core folder can stand on it.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace kinds {

// The kinds a map can be made for keep the numbers the Mapping Tool has always given them
// (1 to 12: its buttons and the answer of its kind dialog); the kinds only the viewer
// knows follow them.
enum class Kind {
    Institutional837 = 1,
    Remittance835,
    StatusInquiry276,
    StatusResponse277,
    EligibilityInquiry270,
    EligibilityResponse271,
    ReviewRequest278,
    ReviewResponse278,
    Enrollment834,
    Professional837,
    Dental837,
    PaymentOrder820,
    Acknowledgement997,
    Acknowledgement999,
    ApplicationAdvice864,
    AdditionalInformation275,
};

// The column of the map-name table a map is made for; None when the person closed the
// version dialog without a choice.
enum class MapVersion { None = 0, V4010 = 1, V5010 = 2, TransactionBased = 3 };

// The view the viewer opens for a set; SegmentView also for every set type no kind claims.
enum class View { ClaimListing, Remittance, Acknowledgement, TextReport, ClaimStatus, Eligibility, SegmentView };

// Which item number a view's item index counts: claims are listed per batch, remittances
// per set, everything else per file.
enum class ItemField { Set, File, Batch };

struct KindRow {
    Kind kind;
    const char* setType;         // ST01
    const char* alsoViewed;      // another ST01 beginning the viewer sends to this kind's view; "" none
    const char* guide4010;       // the implementation-guide code of GS08, per version; "" none
    const char* guide5010;
    const char* transactionMap;  // the map name of the transaction-based column; "" when no maps
    const char* transactionType; // what the kind's maps name in X12TRANSACTIONTYPE=
    const char* button;          // the Mapping Tool's button
    const char* title;           // the banner's title line of a generated map; "" none
    const char* templateName;    // the template file under mapping/templates and its #if token; "" none
    bool defaultMap;             // the parser may find or create a default map for it
    View view;
    ItemField itemField;
    int dictionaryTable;         // the segment dictionary's table of its codes; 0 none
};

// Rows in the order of the kinds' numbers; the parser's guide detection walks them in this
// order, so for codes shared by a request and its response the request comes first.
inline constexpr KindRow kCatalogue[] = {
    {Kind::Institutional837, "837", "", "004010X096A1", "005010X223A2", "837I.cfg", "837I", "837 Institutional Claim",
     "********* 837I Claim Submission Configuration", "institutional_837i", true, View::ClaimListing, ItemField::Batch,
     2},
    {Kind::Remittance835, "835", "", "004010X091A1", "005010X221", "835.cfg", "835", "835 Remittance Advice",
     "********* 835 Claim Submission Configuration", "remittance_835", true, View::Remittance, ItemField::Set, 3},
    {Kind::StatusInquiry276, "276", "", "004010X093A1A", "005010X212A", "276.cfg", "276", "276 Claim Status",
     "*********  276 Claim Status Inquiry Configuration", "status_inquiry_276", true, View::SegmentView,
     ItemField::File, 0},
    // "1276" has always opened the claim status view too.
    {Kind::StatusResponse277, "277", "1276", "004010X093A1B", "005010X212B", "277.cfg", "277", "277 Status Response",
     "********* 277 Claim Status Response Configuration", "status_response_277", true, View::ClaimStatus,
     ItemField::File, 7},
    {Kind::EligibilityInquiry270, "270", "", "004010X092A1A", "005010X279A", "270.cfg", "270",
     "270 Eligibility Inquiry", "********* 270 Eligibility Inquiry Configuration", "eligibility_inquiry_270", true,
     View::Eligibility, ItemField::File, 5},
    {Kind::EligibilityResponse271, "271", "", "004010X092A1B", "005010X279B", "271.cfg", "271",
     "271 Eligibility Response", "********* 271 Eligibility Response Configuration", "eligibility_response_271", true,
     View::Eligibility, ItemField::File, 5},
    {Kind::ReviewRequest278, "278", "", "004010X094A1A", "005010X217A", "278a.cfg", "278", "278 Review Request",
     "********* 278 Health Care Services Review Request Configuration", "review_request_278", true,
     View::SegmentView, ItemField::File, 0},
    {Kind::ReviewResponse278, "278", "", "004010X094A1B", "005010X217B", "278b.cfg", "278", "278 Review Response", "",
     "review_response_278", true, View::SegmentView, ItemField::File, 0},
    {Kind::Enrollment834, "834", "", "004010X095A1", "005010X220", "834.cfg", "834", "834 Enrollment",
     "********* 834 Benefit Enrollment and Maintenance", "enrollment_834", true, View::SegmentView, ItemField::File, 0},
    {Kind::Professional837, "837", "", "004010X098A1", "005010X222A2", "837p.cfg", "837P", "837 Professional Claim",
     "********* 837P Claim Submission Configuration", "professional_837p", true, View::ClaimListing, ItemField::Batch,
     2},
    {Kind::Dental837, "837", "", "004010X097A1", "005010X224A2", "837d.cfg", "837D", "837 Dental Claim",
     "********* 837D Claim Submission Configuration", "dental_837d", false, View::ClaimListing, ItemField::Batch, 2},
    {Kind::PaymentOrder820, "820", "", "004010X061A1", "005010X218", "820.cfg", "820", "820 Payment Order",
     "********* 820", "payment_order_820", false, View::SegmentView, ItemField::File, 0},
    {Kind::Acknowledgement997, "997", "", "", "", "", "", "", "", "", false, View::Acknowledgement, ItemField::File, 0},
    {Kind::Acknowledgement999, "999", "", "", "", "", "", "", "", "", false, View::Acknowledgement, ItemField::File, 0},
    {Kind::ApplicationAdvice864, "864", "", "", "", "", "", "", "", "", false, View::TextReport, ItemField::File, 0},
    {Kind::AdditionalInformation275, "275", "", "", "", "", "", "", "", "", false, View::TextReport, ItemField::File,
     0},
};

constexpr std::span<const KindRow> catalogue() { return kCatalogue; }

// ---- Loops ------------------------------------------------------------------------------
// What each segment that opens a loop opens, per set type. The loaded table's loop tree is
// built from these rows alone, so every view reads an item inside the loops it belongs to.

// What a loop is to the views that read inside it.
enum class LoopRole : unsigned char {
    Interchange,
    Group,
    Set,
    Header,    // a set's own segments before its first item-bearing loop (BHT, BPR, submitter...)
    Hierarchy, // an HL level; its parent is the level its HL02 names
    Claim,     // CLM, CLP, a status tracking TRN: what a listing row is made of
    Line,      // a service line
    Party,     // a name loop (NM1, N1) with its addresses and references
    Other,     // any other repeating loop (835 LX groups, 2320 other subscribers, EB benefits...)
};

struct LoopStart {
    const char* setType;   // ST01 the row applies to (prefix test)
    const char* segment;   // the segment ID that opens the loop (exactly)
    LoopRole role;
    // Opening a loop closes every open loop of this rank or higher; parties rank highest and
    // so nest inside whatever is open.
    unsigned char rank;
    // The segment opens a loop only while a loop of this role is open (Set: always).
    LoopRole within;
    const char* name;      // the loop's usual identifier, "" when it depends on the level
};

inline constexpr unsigned char kPartyRank = 9;

inline constexpr LoopStart kLoopStarts[] = {
    {"837", "HL", LoopRole::Hierarchy, 1, LoopRole::Set, ""},
    {"837", "CLM", LoopRole::Claim, 2, LoopRole::Set, "2300"},
    {"837", "SBR", LoopRole::Other, 4, LoopRole::Claim, "2320"},
    {"837", "LX", LoopRole::Line, 4, LoopRole::Claim, "2400"},
    {"837", "LIN", LoopRole::Other, 5, LoopRole::Line, "2410"},
    {"837", "SVD", LoopRole::Other, 5, LoopRole::Line, "2430"},
    {"837", "LQ", LoopRole::Other, 5, LoopRole::Line, "2440"},
    {"837", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"835", "LX", LoopRole::Other, 1, LoopRole::Set, "2000"},
    {"835", "PLB", LoopRole::Other, 1, LoopRole::Set, ""},
    {"835", "CLP", LoopRole::Claim, 2, LoopRole::Set, "2100"},
    {"835", "SVC", LoopRole::Line, 4, LoopRole::Claim, "2110"},
    {"835", "N1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"835", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"270", "HL", LoopRole::Hierarchy, 1, LoopRole::Set, ""},
    {"270", "EQ", LoopRole::Other, 3, LoopRole::Hierarchy, "2110"},
    {"270", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"271", "HL", LoopRole::Hierarchy, 1, LoopRole::Set, ""},
    {"271", "EB", LoopRole::Other, 3, LoopRole::Hierarchy, "2110"},
    {"271", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"276", "HL", LoopRole::Hierarchy, 1, LoopRole::Set, ""},
    {"276", "TRN", LoopRole::Claim, 2, LoopRole::Hierarchy, "2200"},
    {"276", "SVC", LoopRole::Line, 4, LoopRole::Claim, "2210"},
    {"276", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"277", "HL", LoopRole::Hierarchy, 1, LoopRole::Set, ""},
    {"277", "TRN", LoopRole::Claim, 2, LoopRole::Hierarchy, "2200"},
    {"277", "SVC", LoopRole::Line, 4, LoopRole::Claim, "2220"},
    {"277", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"278", "HL", LoopRole::Hierarchy, 1, LoopRole::Set, ""},
    {"278", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"834", "INS", LoopRole::Other, 1, LoopRole::Set, "2000"},
    {"834", "HD", LoopRole::Other, 2, LoopRole::Other, "2300"},
    {"834", "LX", LoopRole::Other, 3, LoopRole::Other, "2310"},
    {"834", "N1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"834", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"820", "ENT", LoopRole::Other, 1, LoopRole::Set, "2000"},
    {"820", "RMR", LoopRole::Other, 2, LoopRole::Other, "2300"},
    {"820", "N1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"820", "NM1", LoopRole::Party, kPartyRank, LoopRole::Set, ""},
    {"997", "AK2", LoopRole::Other, 1, LoopRole::Set, "2000"},
    {"997", "AK3", LoopRole::Other, 2, LoopRole::Other, "2100"},
    {"999", "AK2", LoopRole::Other, 1, LoopRole::Set, "2000"},
    {"999", "IK3", LoopRole::Other, 2, LoopRole::Other, "2100"},
    {"864", "MIT", LoopRole::Other, 1, LoopRole::Set, "1000"},
};

// The loop-opening rows of a set type, in catalogue order.
constexpr std::span<const LoopStart> loopStarts() { return kLoopStarts; }



constexpr int number(Kind kind) { return static_cast<int>(kind); }

constexpr bool hasMaps(const KindRow& row) { return *row.transactionMap != '\0'; }

// Every kind has its row; the catalogue test holds that.
constexpr const KindRow& row(Kind kind)
{
    return *std::find_if(std::begin(kCatalogue), std::end(kCatalogue), [kind](const KindRow& r) { return r.kind == kind; });
}

// The kinds a map can be made for are numbered 1 to this count.
constexpr int mapKindCount()
{
    return static_cast<int>(std::count_if(std::begin(kCatalogue), std::end(kCatalogue), hasMaps));
}

// The kind a map can be made for by its Mapping Tool number; nullptr for any other number.
constexpr const KindRow* mapKind(int number)
{
    for (const KindRow& r : kCatalogue)
        if (kinds::number(r.kind) == number && hasMaps(r))
            return &r;
    return nullptr;
}

// A kind's map file name in a version column: the guide code for a version, its own name
// for the transaction-based column; empty when no version was chosen or the kind has no maps.
inline std::string mapName(const KindRow& row, MapVersion version)
{
    if (!hasMaps(row))
        return {};
    switch (version) {
    case MapVersion::V4010:
        return std::string(row.guide4010) + ".cfg";
    case MapVersion::V5010:
        return std::string(row.guide5010) + ".cfg";
    case MapVersion::TransactionBased:
        return row.transactionMap;
    case MapVersion::None:
        break;
    }
    return {};
}

// The kind whose view a set of this type opens: the first row whose set type, or other viewed
// set type, the given one begins with; nullptr when none does.
constexpr const KindRow* viewedKind(std::string_view setType)
{
    for (const KindRow& r : kCatalogue) {
        const std::string_view also = r.alsoViewed;
        if (setType.starts_with(r.setType) || (!also.empty() && setType.starts_with(also)))
            return &r;
    }
    return nullptr;
}

// The kind whose template carries this name; nullptr when none does.
constexpr const KindRow* byTemplateName(std::string_view name)
{
    for (const KindRow& r : kCatalogue)
        if (*r.templateName != '\0' && name == r.templateName)
            return &r;
    return nullptr;
}

} // namespace kinds
