#pragma once
// X12 File Information: what is in a file without loading it into the viewer. One pass
// over the bytes gives the counts and totals, the list of control characters and the
// structure tree; the tree and the list go to a sink as they are found, so nothing grows
// with the file unless the sink keeps it.

#include "platform/ui.h"
#include "tools/decimal_sum.h"
#include "tools/x12_input.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

struct InformationResults {
    std::uint64_t batches = 0;
    std::uint64_t claims = 0;
    DecimalSum claimsTotal;
    std::uint64_t remittances = 0;
    DecimalSum remittanceTotal;
    std::uint64_t serviceLines = 0;
    DecimalSum serviceLineTotal;
};

// The seven labels with their values, in the window's order ("Batches: ", "3").
std::vector<std::pair<std::string, std::string>> informationLabels(const InformationResults& r);

// "Character(13):Position(105)".
std::string controlCharacterLine(unsigned code, std::uint64_t offset);

// Receives what the analysis finds, in file order. Tree nodes come depth first: a node of
// depth d belongs under the latest node of depth d - 1; the file node is depth 0.
class InformationSink {
public:
    virtual ~InformationSink() = default;
    virtual void controlCharacter(unsigned code, std::uint64_t offset) = 0;
    virtual void node(int depth, std::string_view text) = 0;
};

struct InformationRun {
    InformationResults results;
    bool read = false; // false: the file could not be opened (the message was shown)
};

// Analyses the file; failures are shown through ui (which may be null: no meter, no
// messages). The file node is sent even when the file cannot be read.
InformationRun analyseFile(const X12Input& input, InformationSink& sink, platform::Ui* ui);

} // namespace tools
