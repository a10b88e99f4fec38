#pragma once
// X12 File Compare: segment i of the base file against segment i of the other file, with no
// resynchronisation. The listing of both files, the comparison tree and the report lines
// go to a sink as they are made, reading both files side by side through bounded buffers.

#include "platform/ui.h"
#include "tools/x12_input.h"

#include <cstdint>
#include <string_view>

namespace tools {

// Tree nodes come depth first: a node of depth d belongs under the latest node of depth
// d - 1. The listing has two roots of depth 0 ("Base File:", "Compare File:").
class CompareSink {
public:
    virtual ~CompareSink() = default;
    virtual void listingNode(int /*depth*/, std::string_view /*text*/) {}
    virtual void comparisonNode(int /*depth*/, std::string_view /*text*/) {}
    // One line of the report, without its line end.
    virtual void reportLine(std::string_view line) = 0;
};

struct CompareParts {
    bool listing = true;
    bool comparisonTree = true;
};

struct CompareRun {
    bool baseRead = false;
    bool otherRead = false;
    std::uint64_t reportLines = 0;
};

// Values match when the other file's value is empty or the base value begins with it,
// both taken without blanks and line breaks at either end; segment IDs match the same way.
bool valuesMatch(std::string_view base, std::string_view other);

CompareRun compareFiles(const X12Input& base, const X12Input& other, CompareSink& sink, platform::Ui* ui,
                        CompareParts parts = {});

} // namespace tools
