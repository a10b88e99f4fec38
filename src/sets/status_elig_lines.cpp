/*
 * Builds the printed lines of the claim status and eligibility views from a viewer request. Each
 * function makes a fresh view over the request's table and hands it to the same listing or detail
 * builder the dialogs use, with the status columns and screen read from the request's settings
 * file.
 */
#include "sets/status_elig_lines.h"

#include "base/settings.h"
#include "sets/eligibility/elig_view.h"
#include "sets/status/status_view.h"

namespace sets {

std::vector<std::string> printedStatusListing(const viewer::ViewRequest& request, std::optional<std::size_t>)
{
    return statusListing(StatusView(request.table),
                         viewer::listingFields(base::fieldSettings("[X12837VIEWER]", request.settings)));
}

std::vector<std::string> printedStatusDetail(const viewer::ViewRequest& request, std::optional<std::size_t> item)
{
    // With no item asked, the detail is item 1, which for a table without items is the whole
    // table.
    return statusDetailLines(StatusView(request.table), item.value_or(1),
                             screenLayout(base::fieldSettings("[X12837SCREEN]", request.settings)));
}

std::vector<std::string> printedEligibilityListing(const viewer::ViewRequest& request, std::optional<std::size_t>)
{
    return eligibilityListing(EligibilityView(request.table, request.setType));
}

std::vector<std::string> printedEligibilityDetail(const viewer::ViewRequest& request, std::optional<std::size_t> item)
{
    return eligibilityDetail(EligibilityView(request.table, request.setType), item.value_or(1));
}

} // namespace sets
