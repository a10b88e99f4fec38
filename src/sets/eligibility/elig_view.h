#pragma once
// The 270/271 eligibility view: one item per subscriber level, the subscriber's fields,
// the benefits (EB segments) with their codes in words, the information receiver, the
// listing and the detail lines.

#include "sets/segment_scope.h"
#include "table/segment_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sets {

inline constexpr const char* kEligibilityPrintTitle = "Eligibility";

class EligibilityView {
public:
    // setType is the ST01 the viewer dispatched on: "270" shows requests, "271" responses.
    EligibilityView(const viewer::SegmentTable& table, std::string setType);
    // The view reads the table it is given for as long as it lives.
    EligibilityView(viewer::SegmentTable&&, std::string) = delete;

    const viewer::SegmentTable& table() const { return table_; }
    bool isResponse() const;
    std::size_t itemCount() const { return items_.size(); }

    // Rows [first, end) of item k (from 1): from its HL to the next payer, receiver, provider
    // or subscriber level.
    // Without items, item 1 is the whole table. Nothing for any other k.
    // Its values are read in its own levels of the load: the subscriber's in the
    // subscriber's level alone, a dependent's in the dependent's level and then the
    // subscriber's, the information receiver in the receiver level above it, and the
    // inquiry, trace and benefits in the item's levels in file order.
    std::optional<std::pair<std::size_t, std::size_t>> itemRows(std::size_t k) const;

    // Subscriber and transaction fields of item k; "" for a missing value or unknown name.
    std::string field(std::size_t k, std::string_view name) const;
    std::size_t benefitCount(std::size_t k) const;
    // Field `name` of the n-th (from 1) EB segment of item k.
    std::string benefit(std::size_t k, std::size_t n, std::string_view name) const;

private:
    struct Item {
        std::size_t first, end; // rows of the viewed table
        char repetition;        // the interchange's repetition separator; 0 before version 00501
        RowRanges family;       // rows of the load: the subscriber's level and its dependents'
        RowRanges subscriber;   // the subscriber's own level with its names, without dependents
        RowRanges dependent;    // the dependents' own levels, then the subscriber's
        // The information receiver: the first NM1*1P, or the entity of the list that names it
        // instead, of the receiver level the item hangs under.
        std::optional<std::size_t> receiver;
        bool receiverIsPerson = false;
    };
    const Item* item(std::size_t k) const;
    char repetitionOf(std::size_t isaRow) const;
    std::string receiver(const Item& it, std::string_view name) const;
    void chooseReceiver(Item& it, const RowRanges& rows) const;
    // The EB rows of item k, kept for the item asked last: a detail asks each of them
    // several fields, and a response may carry hundreds.
    const std::vector<std::size_t>& benefitRows(std::size_t k) const;

    const viewer::SegmentTable& table_;
    std::string setType_;
    LevelTree levels_;
    std::vector<Item> items_;
    Item whole_; // item 1 of a table without items
    mutable std::size_t cachedItem_ = 0;
    mutable std::vector<std::size_t> cachedRows_;
};

// The text of a code of the EB segment's lists in the 270/271 dictionary; with a
// repetition separator, every repetition is looked up and the texts found joined by ", ".
std::string benefitCodeText(int element, std::string_view code, char repetition);

// One row per item, or the "no subscriber" rows of a 270 or 271.
std::vector<std::string> eligibilityListing(const EligibilityView& view);

// The detail lines of item k.
std::vector<std::string> eligibilityDetail(const EligibilityView& view, std::size_t k);

} // namespace sets
