#pragma once
// The named fields of an 835 remittance: remittance-level values (payment, trace, payer,
// payee, provider adjustments), claim-level values of the n-th CLP and values of the k-th
// service line of a claim. Every remittance view, the print field listings and the reports
// ask through these names; a name that is not known, or data that is not there, gives "".

#include "table/loop_tree.h"
#include "table/segment_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sets {

// An amount as the remittance views show it, two decimals added where they are missing:
// "125" -> "125.00", "12.5" -> "12.50", "12." -> "12.00"; values with two or more decimals
// and empty values stay as they are.
std::string remitAmountText(std::string_view v);
// CCYYMMDD -> MM/DD/CCYY; anything not eight characters long stays as it is.
std::string remitDateText(std::string_view v);

// A date of the remittance as the views show it: CCYYMMDD as MM/DD/CCYY, and a range written
// "CCYYMMDD-CCYYMMDD" (a DTM with format RD8) as "MM/DD/CCYY - MM/DD/CCYY"; anything else
// stays as it is.
std::string remitDateRangeText(std::string_view v);

// The exact decimal total of amount texts, as every 835 total is written: blanks inside a
// value are dropped ("1,000.00" is loaded as "1 000.00") and a text that is no number adds
// nothing. "0" when nothing was added.
std::string remitTotal(const std::vector<std::string>& amounts);

// Every value is read in the file as it was loaded, inside the loop it belongs to: a claim's
// values in its own CLP loop (service lines included), a line's from its SVC to the next SVC
// or the claim's end, and the remittance-level values (payment, trace, payer, payee, provider
// adjustments) in the header and PLB segments of the set that holds the claim. So a claim of
// a later set seen in a merged view, or of a later interchange of the file, shows its own
// set's check and parties.
class RemitFields {
public:
    // itemIndex: the rows of the table that start claims 1, 2, 3 ... (the request's item index).
    RemitFields(const viewer::SegmentTable& table, std::vector<std::size_t> itemIndex);

    // The table the claims were numbered in, and its item index.
    const viewer::SegmentTable& table() const { return shown_; }
    const std::vector<std::size_t>& itemIndex() const { return itemIndex_; }
    // The file as loaded: the rows every value is read from, and the rows the row numbers
    // below (claimRows, serviceLineRows, providerAdjustmentRows) stand for.
    const viewer::SegmentTable& source() const { return load_; }

    // Number of claims: the item index entries that are CLP rows.
    std::size_t claimCount() const;
    // Number of SVC segments of claim n (from 1); 0 when there is no claim n.
    std::size_t serviceLineCount(std::size_t claim) const;
    // Number of PLB segments of the set that holds claim n (claim 0: the table's first set).
    std::size_t providerAdjustmentCount(std::size_t claim = 0) const;

    // A remittance-level field as claim n reads it: in its own loop, its group of claims, then
    // its set's header; claim 0 reads as claim 1 does (the table's first set when it has none).
    std::string remittanceField(std::size_t claim, std::string_view name) const;
    std::string remittanceField(std::string_view name) const { return remittanceField(0, name); }
    std::string claimField(std::size_t claim, std::string_view name) const;
    // Provider adjustments belong to the remittance: those of the set that holds the claim.
    std::string providerAdjustmentField(std::size_t claim, std::string_view name) const;
    // Line k of claim n; a numeric suffix of the name (PROCBILLEDAMT2) overrides k.
    std::string serviceLineField(std::size_t claim, std::size_t line, std::string_view name) const;

    // Whether claim n exists: the item index names a CLP row of the load for it.
    bool hasClaim(std::size_t claim) const;
    // Rows [CLP, end) of claim n in source(): its CLP loop with its service lines.
    std::optional<std::pair<std::size_t, std::size_t>> claimRows(std::size_t claim) const;
    // The SVC rows of claim n in source(), in order.
    std::vector<std::size_t> serviceLineRows(std::size_t claim) const;
    // The PLB rows in source() of the set that holds claim n.
    std::vector<std::size_t> providerAdjustmentRows(std::size_t claim = 0) const;

    // A patient-responsibility reason of a service line other than deductible, coinsurance
    // and copay, with the amount of the first CAS*PR of the line that gives it in CAS02.
    struct OtherResponsibility {
        std::string code;
        std::string amount;
    };
    std::vector<OtherResponsibility> otherResponsibilities(std::size_t claim, std::size_t line) const;

private:
    // What the remittance level reads for one claim, found in one pass over its scope.
    struct Survey {
        std::optional<std::size_t> st, bpr, trn, refEv, dtm405, n1pr, n1pe;
        std::vector<std::size_t> plb;
    };
    struct ClaimCache {
        std::size_t claim = 0;
        std::size_t first = 0, end = 0; // rows of the load
        std::vector<std::size_t> lines;
    };

    std::optional<std::size_t> loadedClp(std::size_t claim) const;
    // The set loop of the load that holds claim n (n = 0: the table's first set).
    std::uint32_t setOf(std::size_t claim) const;
    const Survey& setSurvey(std::uint32_t set) const;
    const Survey& survey(std::size_t claim) const;
    const ClaimCache* claimCache(std::size_t claim) const;
    // Rows [SVC, next SVC or claim end) of line k, from 1.
    std::optional<std::pair<std::size_t, std::size_t>> lineRows(const ClaimCache& c, std::size_t line) const;
    std::optional<std::size_t> find(std::size_t first, std::size_t end, std::string_view id,
                                    std::string_view qualifier = {}) const;
    // The next segment with id inside the name loop the anchor opens.
    std::optional<std::size_t> follow(std::optional<std::size_t> anchor, std::string_view id) const;
    std::string value(std::optional<std::size_t> row, std::size_t element, std::size_t component = 0) const;
    // A DTM's date: DTM02, or the DTM06 range of a DTM05 "RD8".
    std::string dateValue(std::optional<std::size_t> row) const;
    std::string plbField(std::size_t claim, std::string_view name) const;
    std::string claimAdjustment(const ClaimCache& c, std::string_view base, std::size_t index) const;
    std::string primaryField(const ClaimCache& c, std::string_view rest, std::string_view status) const;
    std::string lineField(const ClaimCache& c, std::size_t line, std::string_view base,
                          const std::vector<std::size_t>& suffix) const;

    const viewer::SegmentTable& shown_;
    viewer::SegmentTable load_;
    const table::LoopTree& tree_;
    std::vector<std::size_t> itemIndex_;
    mutable std::optional<std::uint32_t> firstSet_;
    mutable std::unordered_map<std::uint32_t, Survey> surveys_; // by set
    mutable std::optional<std::pair<std::size_t, Survey>> claimSurvey_; // the last claim asked
    mutable ClaimCache cache_;
};

} // namespace sets
