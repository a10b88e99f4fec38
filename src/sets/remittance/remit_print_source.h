#pragma once
// The print field listings read an 835's values through RemitFieldSource; the remittance
// field dictionary answers them.

#include "sets/print_fields.h"
#include "sets/remittance/remit_fields.h"
#include "sets/view_request.h"

namespace sets {

class RemitPrintSource final : public RemitFieldSource {
public:
    // The claims numbered as every view of the table numbers them: each CLP in file order,
    // however many interchanges and sets the table holds, each read with its own set's header.
    explicit RemitPrintSource(const viewer::SegmentTable& table)
        : fields_(table, viewer::makeViewRequest(table, "").itemIndex)
    {
    }
    std::size_t claimCount() const override { return fields_.claimCount(); }
    std::size_t serviceLineCount(std::size_t claim) const override { return fields_.serviceLineCount(claim); }
    std::string claimField(std::size_t claim, std::string_view name) const override
    {
        return fields_.claimField(claim, name);
    }
    std::string providerAdjustmentField(std::size_t claim, std::string_view name) const override
    {
        return fields_.providerAdjustmentField(claim, name);
    }
    std::string serviceLineField(std::size_t claim, std::size_t line, std::string_view name) const override
    {
        return fields_.serviceLineField(claim, line, name);
    }

private:
    RemitFields fields_;
};

} // namespace sets
