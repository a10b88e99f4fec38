#pragma once
// The lines of the claim status and eligibility views for a viewer request, as the command
// line's "--print" writes them and "Send to: File" would: the settings the views read come
// from the request's settings file.

#include "sets/status/status_view.h" // statusItemStarts: the registry numbers claim status items by the view's rule
#include "sets/view_request.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sets {

std::vector<std::string> printedStatusListing(const viewer::ViewRequest& request, std::optional<std::size_t> item);
std::vector<std::string> printedStatusDetail(const viewer::ViewRequest& request, std::optional<std::size_t> item);
std::vector<std::string> printedEligibilityListing(const viewer::ViewRequest& request, std::optional<std::size_t> item);
std::vector<std::string> printedEligibilityDetail(const viewer::ViewRequest& request, std::optional<std::size_t> item);

} // namespace sets
