#pragma once
// What every view is handed: the chosen table, its set type and version, and its items.

#include "kinds/kinds.h"
#include "table/segment_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace viewer {

// The views a set type can open; the catalogue of kinds names each kind's.
using ViewKind = kinds::View;

// What a view is handed: the chosen table, its set type and version, and the first rows of
// its items (claims, sets or files, by set type).
struct ViewRequest {
    const SegmentTable& table;
    std::string setType;
    std::string version;
    std::vector<std::size_t> itemIndex;
    std::string fileName;
    // The settings file the views read, or the folder that holds it ("" = the current folder).
    std::string settings;

    // Rows [first, end) of item k (from 1); nothing when there is no such item.
    std::optional<std::pair<std::size_t, std::size_t>> itemRows(std::size_t k) const;
};

// The request for a chosen table: set type from its first ST, version from its first ISA.
ViewRequest makeViewRequest(const SegmentTable& table, const std::string& fileName);

} // namespace viewer
