#pragma once
// Every view by the name the command line knows it by, with the lines it writes. The
// viewer's dispatch opens a set type's view through the window; "x12parser --print" writes
// the same lines "Send to: File" would, so each view can be scripted and its lines tested
// against the segments they name. A new view joins with one row here.

#include "sets/view_request.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

struct ViewRegistration {
    std::string_view name;    // "segments", ...
    ViewKind kind;            // which set types open it
    std::string_view summary; // one line for --help
    // The view's lines for the whole table, or for item k when given (k exists).
    std::vector<std::string> (*lines)(const ViewRequest& request, std::optional<std::size_t> item);
    // Why the view cannot be written for this request (an item the set does not hold as the
    // view's kind of item); "" when it can. None: every existing item can be written.
    std::string (*refusal)(const ViewRequest& request, std::optional<std::size_t> item) = nullptr;
};

const std::vector<ViewRegistration>& viewRegistry();
// The registration of a command-line name, exactly as written; nullptr when unknown.
const ViewRegistration* findView(std::string_view name);

} // namespace viewer
