#pragma once
// Choosing the table a command-line view or report works on, with the refusals for a batch,
// set or item that does not exist.

#include "table/segment_table.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {
class Ui;
}

namespace viewer {

// The table a command-line view or report works on: the file loaded as the viewer loads it,
// then interchange batch and set k when given, one interchange of several sets seen merged
// otherwise. Nothing when there is none, with the reason told through ui.
std::optional<SegmentTable> loadChosenTable(const std::string& file, std::optional<std::size_t> batch,
                                            std::optional<std::size_t> set, platform::Ui& ui);

// Tells through ui that item k of `what` does not exist in `where` (which holds count) and
// says true; false when k is one of them.
bool outOfRange(platform::Ui& ui, const char* what, std::size_t k, std::size_t count, const std::string& where);

} // namespace viewer
