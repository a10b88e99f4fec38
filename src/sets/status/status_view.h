#pragma once
// The 277 claim status view: one item per subscriber level, or per patient level in the
// claim acknowledgement form that has no subscriber level; the item's fields by name, the
// listing, the detail "X12 277 Response Data" with the status codes in words, and the
// detail as a configured screen page.

#include "base/settings.h"
#include "sets/claims/claim_listing.h"
#include "sets/segment_scope.h"
#include "table/segment_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sets {

inline constexpr const char* kStatusDetailTitle = "X12 277 Response Data";
inline constexpr const char* kStatusListingTitle = "X12 277 Batch Listing";
inline constexpr const char* kNoResponse = "No Response Detected";

// The rows that start the items of the claim status view: in every set this view is opened
// for, subscriber levels and the patient levels that do not hang under the current item's
// subscriber; in sets of other types, the items their loading gives them.
std::vector<std::size_t> statusItemStarts(const viewer::SegmentTable& table);

class StatusView {
public:
    explicit StatusView(const viewer::SegmentTable& table);
    // The view reads the table it is given for as long as it lives.
    explicit StatusView(viewer::SegmentTable&&) = delete;

    const viewer::SegmentTable& table() const { return table_; }
    std::size_t itemCount() const { return items_.size(); }

    // Rows [first, end) of item k (from 1): from its HL to the next payer, receiver,
    // provider or subscriber level, or the next item. Without items, item 1 is the whole
    // table, so a rejected file still shows what it holds. Nothing for any other k.
    // Its values are read in its own levels of the load: the subscriber's names in the
    // subscriber's level, the patient's in the patient's, the payer in the information
    // source above it, and its claims, status and lines in its level and the levels below
    // it, never in a later item's.
    std::optional<std::pair<std::size_t, std::size_t>> itemRows(std::size_t k) const;

    // Field `name` of item k; "" for a missing value, an unknown name or item.
    std::string field(std::size_t k, std::string_view name) const;
    // Number of SVC segments of item k.
    std::size_t serviceLineCount(std::size_t k) const;

private:
    struct Item {
        std::size_t first, end; // rows of the viewed table
        // Rows of the load: the item's level and the levels below it that are not items
        // of their own, in file order.
        RowRanges family;
        // The levels the subscriber's and the patient's names are looked for in, in order;
        // a search after a name stays in the level the name was found in.
        std::vector<RowRanges> subscriber, patient;
        RowRanges payer; // where the information source names its payer
    };
    const Item* item(std::size_t k) const;
    // The level a name is read in: the first of levels holding the anchor.
    std::optional<std::size_t> findIn(const std::vector<RowRanges>& levels, std::string_view id,
                                      std::string_view qualifier, std::string_view thenId,
                                      std::string_view thenQualifier) const;
    // The SVC rows of item k, kept for the item asked last: the detail asks four fields of
    // every service line.
    const std::vector<std::size_t>& serviceRows(std::size_t k) const;

    const viewer::SegmentTable& table_;
    LevelTree levels_;
    std::vector<Item> items_;
    Item whole_; // item 1 of a table without items
    mutable std::size_t cachedItem_ = 0;
    mutable std::vector<std::size_t> cachedRows_;
};

// One row per item: the configured [X12837VIEWER] columns, else name and total amount;
// "No Response Detected" alone when there are no items.
std::vector<std::string> statusListing(const StatusView& view, const std::vector<viewer::ListingField>& columns);

// The detail lines of item k.
std::vector<std::string> statusDetail(const StatusView& view, std::size_t k);

// One place of the configured detail screen ([X12837SCREEN]): a field, or with TITLE= a
// text shown as it stands, cut to length and put on a row (1 to 60) at a column (from 1).
struct ScreenField {
    std::string name;
    std::size_t length = 0, row = 0, column = 0;
    bool title = false;
};
std::vector<ScreenField> screenLayout(const std::vector<base::FieldSetting>& settings);

// Item k laid out on the configured screen: its rows up to the last one that holds text.
std::vector<std::string> statusScreen(const StatusView& view, std::size_t k, const std::vector<ScreenField>& layout);

// What the detail dialog and its print show: the configured screen when there is one,
// else the detail lines.
std::vector<std::string> statusDetailLines(const StatusView& view, std::size_t k,
                                           const std::vector<ScreenField>& layout);

} // namespace sets
