#pragma once
// The named fields of an 835 remittance: remittance-level values (payment, trace, payer,
// payee, provider adjustments), claim-level values of the n-th CLP and values of the k-th
// service line of a claim. Every remittance view, the print field listings and the reports
// ask through these names; a name that is not known, or data that is not there, gives "".

#include "table/segment_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sets {

// An amount as the remittance views show it, two decimals added where they are missing:
// "125" -> "125.00", "12.5" -> "12.50", "12." -> "12.00"; values with two or more decimals
// and empty values stay as they are.
std::string remitAmountText(std::string_view v);
// CCYYMMDD -> MM/DD/CCYY; anything not eight characters long stays as it is.
std::string remitDateText(std::string_view v);

// A running decimal total of amount texts, exact (money never passes through binary
// fractions). Blanks inside a value are dropped ("1,000.00" is loaded as "1 000.00");
// anything that is not a number adds nothing. Written with as many decimals as the most
// precise value added, "0" when nothing was.
class AmountTotal {
public:
    void add(std::string_view amount);
    std::string text() const;
    bool isZero() const { return units_ == 0; }

private:
    __extension__ using Wide = __int128;
    Wide units_ = 0; // millionths
    std::size_t decimals_ = 0;
};

class RemitFields {
public:
    // itemIndex: the first rows of claims 1, 2, 3 ... (the table's item index on set item numbers).
    RemitFields(const viewer::SegmentTable& table, std::vector<std::size_t> itemIndex);

    const viewer::SegmentTable& table() const { return table_; }
    const std::vector<std::size_t>& itemIndex() const { return itemIndex_; }

    // Number of CLP segments of the table.
    std::size_t claimCount() const;
    // Number of SVC segments of claim n (from 1); 0 when there is no claim n.
    std::size_t serviceLineCount(std::size_t claim) const;
    // Number of PLB segments of the table.
    std::size_t providerAdjustmentCount() const;

    std::string remittanceField(std::string_view name) const;
    std::string claimField(std::size_t claim, std::string_view name) const;
    // Provider adjustments belong to the remittance, not to a claim: the claim is not looked at.
    std::string providerAdjustmentField(std::size_t claim, std::string_view name) const;
    // Line k of claim n; a numeric suffix of the name (PROCBILLEDAMT2) overrides k.
    std::string serviceLineField(std::size_t claim, std::size_t line, std::string_view name) const;

    // Whether claim n exists: the item index names a CLP row carrying the number n.
    bool hasClaim(std::size_t claim) const;
    // Rows [CLP, end) of claim n: the CLP and every following row with its number.
    std::optional<std::pair<std::size_t, std::size_t>> claimRows(std::size_t claim) const;
    // The SVC rows of claim n, in order.
    std::vector<std::size_t> serviceLineRows(std::size_t claim) const;
    std::vector<std::size_t> providerAdjustmentRows() const;

    // A patient-responsibility reason of a service line other than deductible, coinsurance
    // and copay, with the amount of the first CAS*PR of the line that gives it in CAS02.
    struct OtherResponsibility {
        std::string code;
        std::string amount;
    };
    std::vector<OtherResponsibility> otherResponsibilities(std::size_t claim, std::size_t line) const;

private:
    struct Survey {
        std::size_t claims = 0;
        std::optional<std::size_t> st, bpr, trn, refEv, dtm405, n1pr, n1pe;
        std::vector<std::size_t> plb;
    };
    struct ClaimCache {
        std::size_t claim = 0;
        std::size_t first = 0, end = 0;
        std::vector<std::size_t> lines;
    };

    const Survey& survey() const;
    const ClaimCache* claimCache(std::size_t claim) const;
    // Rows [SVC, next SVC or claim end) of line k, from 1.
    std::optional<std::pair<std::size_t, std::size_t>> lineRows(const ClaimCache& c, std::size_t line) const;
    std::optional<std::size_t> find(std::size_t first, std::size_t end, std::string_view id,
                                    std::string_view qualifier = {}) const;
    // The next segment with id after the anchor, before the next segment of the anchor's ID
    // or the first claim.
    std::optional<std::size_t> follow(std::optional<std::size_t> anchor, std::string_view id) const;
    std::string value(std::optional<std::size_t> row, std::size_t element, std::size_t component = 0) const;
    std::string plbField(std::string_view name) const;
    std::string claimAdjustment(const ClaimCache& c, std::string_view base, std::size_t index) const;
    std::string primaryField(const ClaimCache& c, std::string_view rest, std::string_view status) const;
    std::string lineField(const ClaimCache& c, std::size_t line, std::string_view base,
                          const std::vector<std::size_t>& suffix) const;

    const viewer::SegmentTable& table_;
    std::vector<std::size_t> itemIndex_;
    mutable std::optional<Survey> survey_;
    mutable ClaimCache cache_;
};

} // namespace sets
