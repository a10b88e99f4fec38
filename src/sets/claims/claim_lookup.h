#pragma once
// Field values of a loaded 837 by name: the search rules that every catalogue row is read
// with. Values are texts; anything not found is "". The table is never changed.
//
// An item is one subscriber hierarchy (item number from 1, the batch item index); a claim
// occurrence k counts the item's CLM segments from 1.

#include "base/settings.h"
#include "sets/claims/claim_catalogue.h"
#include "table/segment_table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <cstdint>
#include <vector>

namespace viewer {

class ClaimLookup {
public:
    // userFields: the [X12UDF] entries, read once by the caller for a viewer run.
    ClaimLookup(const SegmentTable& table, std::vector<std::size_t> itemIndex,
                std::vector<base::UserDefinedField> userFields = {});

    std::size_t itemCount() const { return itemIndex_.size(); }
    // The first row of each item (from item 1), as the lookup was given it.
    const std::vector<std::size_t>& itemIndex() const { return itemIndex_; }
    // The number of CLM segments of item i.
    std::size_t claimCount(std::size_t item) const;

    // Claim groups and claim-level user-defined fields; anything else is "".
    std::string claimField(std::size_t k, std::size_t item, std::string_view name) const;
    // Header groups and header-level user-defined fields; anything else is "".
    std::string headerField(std::size_t item, std::string_view name) const;
    // Whichever of the two answers the name: what the detail views ask.
    std::string field(std::size_t k, std::size_t item, std::string_view name) const;

    // How many billing-provider names (NM1*85) the table holds, counted once at construction.
    std::size_t billingProviderNames() const { return billingProviderNames_; }
    // Does the table hold a first ISA with ISA12 "00501"?
    bool is5010() const { return is5010_; }
    const SegmentTable& table() const { return table_; }

private:
    struct Rows {
        std::size_t first = 0, end = 0, subscriber = 0; // subscriber == end: none
    };
    Rows itemRows(std::size_t item) const;
    std::string value(const ClaimField& f, std::string_view rest, std::size_t k, std::size_t item) const;
    std::string special(const ClaimField& f, std::string_view rest, std::size_t k, std::size_t item) const;
    std::string userField(std::string_view name, std::size_t k, std::size_t item, bool claimLevel) const;
    std::string format(const ClaimField& f, std::string v) const;

    // The rules.
    std::string claimSearch(const Rows& rows, std::size_t k, std::string_view a, std::string_view q,
                            std::string_view follow, std::string_view q2, int e, int c, std::size_t m = 1) const;
    std::string lineSearch(const Rows& rows, std::size_t k, std::string_view n, std::string_view follow,
                           std::string_view q2, int e, int c) const;
    std::size_t claimRow(const Rows& rows, std::size_t k) const; // end when absent
    std::size_t lineRow(const Rows& rows, std::size_t k, std::string_view n, std::size_t* end) const;
    std::size_t claimProviderRow(const Rows& rows, std::size_t k, std::string_view q) const;
    std::string headerSearch(int scope, std::string_view a, std::string_view q, std::string_view follow,
                             std::string_view q2, int e, int c) const;
    std::size_t blockNm1(std::size_t item, std::string_view q, std::size_t* blockEnd) const;
    std::string referenceAfter(std::size_t nm1, std::size_t end, std::size_t r, int e, bool needsValue) const;
    std::string part(std::size_t row, int e, int c) const;
    // The rows from the subscriber row to the item's end whose ID begins with id.
    const std::vector<std::size_t>& rowsWithId(const Rows& rows, std::string_view id) const;

    const SegmentTable& table_;
    std::vector<std::size_t> itemIndex_;
    std::vector<base::UserDefinedField> userFields_;
    std::vector<std::size_t> blockStart_; // first row of each billing-provider count
    std::size_t tableEnd_ = 0;            // the last row is never part of an item
    // One item's rows by segment ID: a detail asks hundreds of fields of each of an item's
    // claims, and an item may hold thousands of claims.
    mutable std::size_t cachedFrom_ = SIZE_MAX, cachedEnd_ = 0;
    mutable std::unordered_map<std::string, std::vector<std::size_t>> rowsById_;
    std::size_t billingProviderNames_ = 0;
    bool is5010_ = false;
};

// Formats shared with the views.
// "125.50" -> "125 50", "125" -> "125 00".
std::string dollarsAndCents(std::string_view v);
// Money as the views show it: "80" and "80." -> "80.00"; "80.5" unchanged.
std::string moneyText(std::string_view v);
// Decimal sum of amount texts, written with `decimals` places (at least the most precise).
std::string sumAmounts(const std::vector<std::string>& amounts, std::size_t minDecimals);
// "MM DD YY" of the first (to = false) or second date of a DTP03.
std::string shortDate(std::string_view v, bool to);

} // namespace viewer
