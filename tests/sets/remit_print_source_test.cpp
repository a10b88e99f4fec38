#include "sets/remittance/remit_print_source.h"

#include "remit_support.h"

#include <gtest/gtest.h>

namespace {

// The print field listing of an 835 reads its values from the remittance dictionary: one
// line per claim, each value cut or padded to the field's width and a blank, and the totals
// count the claims that have a value.
TEST(RemitPrintSource, ListingAndTotalsCarryTheClaims)
{
    const viewer::SegmentTable table = remittest::load(remittest::remittance({
        "CLP*PATIENT-ONE*1*100*80**12*PAYERCLAIM1",
        "SVC*HC:99213*100*80**1",
        "CLP*A-PATIENT-CONTROL-NUMBER-LONGER-THAN-TWENTY*1*50*50**12*PAYERCLAIM2",
    }));
    const sets::RemitPrintSource source(table);
    ASSERT_EQ(source.claimCount(), 2u);
    EXPECT_EQ(source.serviceLineCount(1), 1u);
    const auto catalogue = sets::availableFields("835");
    EXPECT_EQ(sets::remitListingLines(catalogue, {"CLAIMPATCTL"}, source),
              (std::vector<std::string>{"PATIENT-ONE          ", "A-PATIENT-CONTROL-NU "}));
    const std::vector<std::string> totals = sets::totalsLines(catalogue, {"CLAIMPATCTL"}, &source);
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.back().substr(totals.back().size() - 10), "         2");
}

} // namespace
