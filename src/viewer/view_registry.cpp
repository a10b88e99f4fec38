/*
 * Maps each view name to its kind, a description and a function that produces the view's lines;
 * some remittance views also carry a refusal function. Every producer takes the request and an
 * optional item. The helpers here adapt the segment, claim and remittance modules to that shape,
 * and default the item to 1 where one is needed. findView looks a name up in the registry.
 */
#include "viewer/view_registry.h"

#include "base/settings.h"
#include "sets/status_elig_lines.h"
#include "sets/remittance/remit_extract.h"
#include "sets/remittance/remit_view.h"
#include "sets/acknowledgements/ack_view.h"
#include "sets/message/message_view.h"
#include "sets/claims/claim_detail.h"
#include "sets/claims/claim_listing.h"
#include "sets/segments/segment_lines.h"

namespace viewer {

namespace {

// View is passed to segmentLine: "segments" uses 2 and "segments1" uses 1.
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
    // The settings are read on every call, so an edited settings file takes effect at the next
    // request.
    return ClaimLookup(request.table, request.itemIndex, base::userDefinedFields(request.settings));
}

std::vector<std::string> claimListingLines(const ViewRequest& request, std::optional<std::size_t>)
{
    const ClaimLookup lookup = claimLookup(request);
    // The item is ignored: the listing always covers every item of the set.
    const ClaimListing listing = buildClaimListing(lookup, listingFields(base::fieldSettings("[X12837VIEWER]", request.settings)));
    std::vector<std::string> lines;
    lines.reserve(listing.lines.size() + 1);
    for (std::size_t i = 0; i < listing.lines.size(); ++i)
        lines.push_back(listingRow(i + 1, listing.lines[i]));
    // The status line comes last, after rows numbered from 1.
    lines.push_back("STATUS: " + listing.status);
    return lines;
}

template <ClaimView View>
std::vector<std::string> claimDetail(const ViewRequest& request, std::optional<std::size_t> item)
{
    // No item named means item 1.
    return claimDetailLines(claimLookup(request), item.value_or(1), View);
}

// The 835 views: claim ITEM is the item index's entry for ITEM, claim 1 when none is named.
std::vector<std::string> remitListingLines(const ViewRequest& request, std::optional<std::size_t>)
{
    const sets::RemittanceListing listing = sets::buildRemittanceListing(request.table);
    // Heading first, then one line per row, then the summary lines; the item is ignored.
    std::vector<std::string> lines{sets::kRemittanceHeading};
    lines.insert(lines.end(), listing.rows.begin(), listing.rows.end());
    lines.insert(lines.end(), listing.summary.begin(), listing.summary.end());
    return lines;
}

std::string remitClaimRefusal(const ViewRequest& request, std::optional<std::size_t> item)
{
    const sets::RemitFields fields(request.table, request.itemIndex);
    const std::size_t claim = item.value_or(1);
    // An empty string means the claim exists and the view may run.
    if (fields.hasClaim(claim))
        return {};
    // For item 4 in a set of one claim the text reads "Claim 4 does not exist: the set holds 1
    // claim."; other counts take "claims".
    return "Claim " + std::to_string(claim) + " does not exist: the set holds " + std::to_string(fields.claimCount()) +
           (fields.claimCount() == 1 ? " claim." : " claims.");
}

template <sets::RemitLayout Layout>
std::vector<std::string> remitDetail(const ViewRequest& request, std::optional<std::size_t> item)
{
    return sets::remittanceDetailLines(sets::RemitFields(request.table, request.itemIndex), item.value_or(1), Layout);
}

std::vector<std::string> remitEob(const ViewRequest& request, std::optional<std::size_t> item)
{
    return sets::eobLines(sets::RemitFields(request.table, request.itemIndex), item.value_or(1));
}

// The single-claim 835 as one "line": joined, it is the file's bytes exactly.
std::vector<std::string> remitExtract(const ViewRequest& request, std::optional<std::size_t> item)
{
    // The result is a single element holding the whole extracted claim; remitExtractRefusal runs
    // extractClaim separately.
    return {sets::extractClaim(sets::RemitFields(request.table, request.itemIndex), item.value_or(1)).text};
}

std::string remitExtractRefusal(const ViewRequest& request, std::optional<std::size_t> item)
{
    // The refusal is the problem text that the extraction reports.
    return sets::extractClaim(sets::RemitFields(request.table, request.itemIndex), item.value_or(1)).problem;
}

} // namespace

const std::vector<ViewRegistration>& viewRegistry()
{
    // Built once, on the first call; C++ makes that initialisation thread-safe. Only remit-detail,
    // remit-detail2, eob and extract carry a refusal function.
    static const std::vector<ViewRegistration> views = {
        {"segments", ViewKind::SegmentView, "the segment view (data segments)", &segmentRows<2>},
        {"segments1", ViewKind::SegmentView, "the segment view by loop and segment ID", &segmentRows<1>},
        {"listing", ViewKind::ClaimListing, "the 837 claim listing and its status line", &claimListingLines},
        {"detail", ViewKind::ClaimListing, "the full claim detail of ITEM", &claimDetail<ClaimView::Full>},
        {"loop", ViewKind::ClaimListing, "the loop view of ITEM's claim", &claimDetail<ClaimView::Loop>},
        {"form", ViewKind::ClaimListing, "the claim-form view of ITEM's claim", &claimDetail<ClaimView::Form>},
        {"status-listing", ViewKind::ClaimStatus, "the 277 claim status listing", &sets::printedStatusListing},
        {"status-detail", ViewKind::ClaimStatus, "the 277 response data of ITEM", &sets::printedStatusDetail},
        {"elig-listing", ViewKind::Eligibility, "the 270/271 eligibility listing", &sets::printedEligibilityListing},
        {"elig-detail", ViewKind::Eligibility, "the 270/271 eligibility detail of ITEM", &sets::printedEligibilityDetail},
        {"remit-listing", ViewKind::Remittance, "the 835 remittance listing and its two summary lines",
         &remitListingLines},
        {"remit-detail", ViewKind::Remittance, "the remittance detail of claim ITEM (layout 1)",
         &remitDetail<sets::RemitLayout::Detail>, &remitClaimRefusal},
        {"remit-detail2", ViewKind::Remittance, "the remittance detail of claim ITEM (layout 2)",
         &remitDetail<sets::RemitLayout::FieldDump>, &remitClaimRefusal},
        {"eob", ViewKind::Remittance, "the explanation of benefits of claim ITEM", &remitEob, &remitClaimRefusal},
        {"extract", ViewKind::Remittance, "the single-claim 835 of claim ITEM, as the file's bytes", &remitExtract,
         &remitExtractRefusal},
        {"ack", ViewKind::Acknowledgement, "the 997/999 summary lines and error list", &sets::acknowledgementViewLines},
        {"message", ViewKind::TextReport, "the 864 message title and its lines", &sets::textMessageViewLines},
    };
    return views;
}

const ViewRegistration* findView(std::string_view name)
{
    // A linear scan that returns the first entry whose name matches.
    for (const ViewRegistration& v : viewRegistry())
        if (v.name == name)
            return &v;
    // nullptr for an unknown name; returned pointers stay valid because the vector is static and
    // never changes.
    return nullptr;
}

} // namespace viewer
