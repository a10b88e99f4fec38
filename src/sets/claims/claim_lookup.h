#pragma once
// Field values of a loaded 837 by name: the search rules that every catalogue row is read
// with. Values are texts; anything not found is "". The table is never changed.
//
// An item is one subscriber hierarchy (item number from 1, the batch item index); claim k is
// the item's k-th claim loop. Every value is read inside the loops of its own claim, level,
// set and interchange (the loaded file's loop tree), never in a sibling's.

#include "base/settings.h"
#include "sets/claims/claim_catalogue.h"
#include "table/loop_tree.h"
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
    // The number of claims of item i: the claim loops below its subscriber level, its
    // dependents' included, in file order.
    std::size_t claimCount(std::size_t item) const;

    // Claim groups and claim-level user-defined fields; anything else is "".
    std::string claimField(std::size_t k, std::size_t item, std::string_view name) const;
    // Header groups and header-level user-defined fields; anything else is "".
    std::string headerField(std::size_t item, std::string_view name) const;
    // Whichever of the two answers the name: what the detail views ask.
    std::string field(std::size_t k, std::size_t item, std::string_view name) const;

    // How many billing-provider names (NM1*85) the set of item i holds.
    std::size_t billingProviderNames(std::size_t item) const;
    const SegmentTable& table() const { return table_; }

private:
    using Ranges = std::vector<table::RowRange>;
    // Where item i stands in the loop tree, found once per item.
    struct Item {
        std::size_t number = 0;
        std::uint32_t level = table::kNoLoop;   // the subscriber level (HL 22); none: no claim data
        std::uint32_t billing = table::kNoLoop; // the billing-provider level above it
        std::uint32_t set = table::kNoLoop;
        std::vector<std::uint32_t> claims;
        bool is5010 = false;
    };
    const Item& itemOf(std::size_t item) const;
    std::uint32_t claimNode(const Item& it, std::size_t k) const;
    // The rows a field of claim k of the item is read in.
    const Ranges& rangesOf(ClaimScope where, std::size_t k, const Item& it) const;
    // A loop's own rows and name loops; kept for the loops asked often (levels, sets).
    const Ranges& scopeOf(std::uint32_t node) const;

    std::string value(const ClaimField& f, std::string_view rest, std::size_t k, std::size_t item) const;
    std::string special(const ClaimField& f, std::string_view rest, std::size_t k, const Item& it) const;
    std::string userField(std::string_view name, std::size_t k, std::size_t item, bool claimLevel) const;
    std::string format(const ClaimField& f, std::string v) const;

    // The rules, inside the given rows.
    std::string search(const Ranges& rows, std::string_view a, std::string_view q, std::string_view follow,
                       std::string_view q2, int e, int c, std::size_t m = 1) const;
    std::size_t find(const Ranges& rows, std::string_view a, std::string_view q, std::size_t m = 1) const;
    std::size_t followOf(std::size_t anchor, std::string_view a, std::string_view q, std::string_view follow,
                         std::string_view q2) const;
    std::string lineSearch(std::uint32_t claim, std::string_view n, std::string_view follow, std::string_view q2,
                           int e, int c) const;
    std::uint32_t lineNode(std::uint32_t claim, std::string_view n) const;
    // The REF rows of the name loop that row nm1 opens.
    std::vector<std::size_t> referencesOf(std::size_t nm1) const;
    std::string part(std::size_t row, int e, int c) const;
    bool idIs(std::size_t r, std::string_view id) const { return base::prefixTest(rows_.id(r), id); }

    const SegmentTable& table_;
    SegmentTable rows_;           // the load every value is read from
    const table::LoopTree& tree_; // over rows_
    std::vector<std::size_t> itemIndex_;
    std::vector<base::UserDefinedField> userFields_;
    bool firstIs5010_ = false;
    mutable Item item_;
    mutable std::size_t rangesK_ = SIZE_MAX, rangesItem_ = SIZE_MAX;
    mutable std::vector<std::pair<ClaimScope, Ranges>> ranges_; // of item_ and claim rangesK_
    mutable std::unordered_map<std::uint32_t, Ranges> scopes_;
    mutable std::unordered_map<std::uint32_t, std::size_t> billingNames_; // per set
};

// Formats shared with the views.
// "125.50" -> "125 50", "125" -> "125 00".
std::string dollarsAndCents(std::string_view v);
// Money as the views show it: "80" and "80." -> "80.00"; "80.5" unchanged.
std::string moneyText(std::string_view v);
// Exact decimal sum of amount texts, with as many decimals as the most precise (at least
// minDecimals); any number of digits.
std::string sumAmounts(const std::vector<std::string>& amounts, std::size_t minDecimals);
// "MM DD YY" of the first (to = false) or second date of a DTP03.
std::string shortDate(std::string_view v, bool to);

} // namespace viewer
