#pragma once
// The 835 remittance as text: the listing (one row per CLP with running totals), the two
// detail layouts of a claim, the explanation of benefits with its fixed-column service-line
// table, and the search over the listing.

#include "sets/remittance/remit_fields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Ui;
}

namespace sets {

// The listing's rows: the names in a column of 32 characters, then the billed, paid and
// patient responsibility amounts from characters 33, 44 and 55. The heading names each column
// where its figures start.
inline constexpr std::size_t kListingNameWidth = 32;
inline constexpr const char* kRemittanceHeading =
    "Remittance Items                Billed     Paid       Patient Responsibility";
inline constexpr const char* kEobHeading = "Serv. Date  Proc  Mods          Billed   Allowed Deductable CoInsurance   "
                                           "CoPay   Adjusted     Paid     Other";
inline constexpr const char* kRemittanceDetailHeading = "Remittance Data Detail";
inline constexpr const char* kRemittanceSheetTitle = "Remittance Data Sheet";
inline constexpr const char* kEobTitle = "EOB";
inline constexpr const char* kRemittancePrintTitle = "X12 835 Reittance";

struct RemittanceListing {
    std::vector<std::string> rows;    // one per CLP, in file order
    std::vector<std::string> summary; // the count with billed and paid, then patient responsibility
};

// One row per claim of the fields, in their order; totals are exact decimal sums.
RemittanceListing buildRemittanceListing(const RemitFields& fields);
// The same over a table's claims as a view request numbers them.
RemittanceListing buildRemittanceListing(const viewer::SegmentTable& table);

// "View X12 835 Version 5010".
std::string remittanceTitle(const std::string& setType, const std::string& version);

// Layout 1 is the readable detail, layout 2 the field dump; "Change View" steps between them.
enum class RemitLayout { Detail = 1, FieldDump = 2 };
RemitLayout nextLayout(RemitLayout layout);

// Nothing for a claim the set does not hold.
std::vector<std::string> remittanceDetailLines(const RemitFields& fields, std::size_t claim, RemitLayout layout);
std::vector<std::string> eobLines(const RemitFields& fields, std::size_t claim);

// "Reason Description = " and its continuation lines: texts over 30 characters are cut at
// the first blank after 29 collected characters.
std::vector<std::string> wrappedDescription(const std::string& label, const std::string& text);

// The listing with its fields, the state the remittance dialogs share.
class RemittanceView {
public:
    RemittanceView(const viewer::SegmentTable& table, std::vector<std::size_t> itemIndex, std::string setType,
                   std::string version);

    const RemitFields& fields() const { return fields_; }
    const RemittanceListing& listing() const { return listing_; }
    std::string title() const { return remittanceTitle(setType_, version_); }

    // "Search": asks for the text and looks in the rows after `current` (0-based); a text
    // found nowhere is reported "<text> Not Found" and gives nothing.
    std::optional<std::size_t> search(platform::Ui& ui, std::size_t current);

    // Every claim's lines, one list per claim, for "Print All" and "EOB All".
    std::vector<std::vector<std::string>> everyDetail() const;
    std::vector<std::vector<std::string>> everyEob() const;

private:
    RemitFields fields_;
    RemittanceListing listing_;
    std::string setType_, version_;
    std::string lastSearch_;
};

} // namespace sets
