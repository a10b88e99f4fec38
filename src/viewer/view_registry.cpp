#include "viewer/view_registry.h"

#include "base/settings.h"
#include "sets/ack_view.h"
#include "sets/message_view.h"
#include "viewer/claim_detail.h"
#include "viewer/claim_listing.h"
#include "viewer/segment_lines.h"

namespace viewer {

std::optional<std::pair<std::size_t, std::size_t>> ViewRequest::itemRows(std::size_t k) const
{
    if (k == 0 || k > itemIndex.size())
        return std::nullopt;
    const std::size_t end = k < itemIndex.size() ? itemIndex[k] : table.size();
    return std::make_pair(itemIndex[k - 1], end);
}

ViewRequest makeViewRequest(const SegmentTable& table, const std::string& fileName)
{
    std::string type;
    for (std::size_t r = 0; r < table.size() && type.empty(); ++r)
        if (table.id(r) == "ST")
            type = std::string(table.element(r, 1));
    std::string version;
    for (std::size_t r = 0; r < table.size(); ++r)
        if (table.id(r) == "ISA") {
            version = versionText(table.element(r, 12));
            break;
        }
    const kinds::KindRow* kind = kinds::viewedKind(type);
    const ItemField field = kind ? kind->itemField : ItemField::File;
    return ViewRequest{table, type, version, buildItemIndex(table, field), fileName, {}};
}

namespace {

template <int View>
std::vector<std::string> segmentRows(const ViewRequest& request, std::optional<std::size_t> item)
{
    std::size_t first = 0, end = request.table.size();
    if (item)
        std::tie(first, end) = request.itemRows(*item).value_or(std::make_pair(first, first));
    std::vector<std::string> lines;
    lines.reserve(end - first);
    for (std::size_t r = first; r < end; ++r)
        lines.push_back(segmentLine(request.table, r, View));
    return lines;
}

// The claim views read the listing configuration and user-defined fields of the settings
// file, as the viewer does.
ClaimLookup claimLookup(const ViewRequest& request)
{
    return ClaimLookup(request.table, request.itemIndex, base::userDefinedFields(request.settings));
}

std::vector<std::string> claimListingLines(const ViewRequest& request, std::optional<std::size_t>)
{
    const ClaimLookup lookup = claimLookup(request);
    const ClaimListing listing = buildClaimListing(lookup, listingFields(base::fieldSettings("[X12837VIEWER]", request.settings)));
    std::vector<std::string> lines;
    lines.reserve(listing.lines.size() + 1);
    for (std::size_t i = 0; i < listing.lines.size(); ++i)
        lines.push_back(listingRow(i + 1, listing.lines[i]));
    lines.push_back("STATUS: " + listing.status);
    return lines;
}

template <ClaimView View>
std::vector<std::string> claimDetail(const ViewRequest& request, std::optional<std::size_t> item)
{
    return claimDetailLines(claimLookup(request), item.value_or(1), View);
}

} // namespace

const std::vector<ViewRegistration>& viewRegistry()
{
    static const std::vector<ViewRegistration> views = {
        {"segments", ViewKind::SegmentView, "the segment view (data segments)", &segmentRows<2>},
        {"segments1", ViewKind::SegmentView, "the segment view by loop and segment ID", &segmentRows<1>},
        {"listing", ViewKind::ClaimListing, "the 837 claim listing and its status line", &claimListingLines},
        {"detail", ViewKind::ClaimListing, "the full claim detail of ITEM", &claimDetail<ClaimView::Full>},
        {"loop", ViewKind::ClaimListing, "the loop view of ITEM's claim", &claimDetail<ClaimView::Loop>},
        {"form", ViewKind::ClaimListing, "the claim-form view of ITEM's claim", &claimDetail<ClaimView::Form>},
        {"ack", ViewKind::Acknowledgement, "the 997/999 summary lines and error list", &sets::acknowledgementViewLines},
        {"message", ViewKind::TextReport, "the 864 message title and its lines", &sets::textMessageViewLines},
    };
    return views;
}

const ViewRegistration* findView(std::string_view name)
{
    for (const ViewRegistration& v : viewRegistry())
        if (v.name == name)
            return &v;
    return nullptr;
}

} // namespace viewer
