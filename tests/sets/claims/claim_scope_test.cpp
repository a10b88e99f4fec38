// Each claim, subscriber and patient reads its own loops: several claims per item, a
// dependent under a subscriber, two billing-provider loops and two interchanges in a file.

#include "sets/claims/claim_detail.h"
#include "sets/claims/claim_listing.h"
#include "sets/claims/claim_lookup.h"
#include "sets/view_request.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "table/segment_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace viewer;

namespace {

// Caches each parsed fixture by file name in a function-local static map, so each file is read
// from disk once per test run and every later call reuses it. The FakeUi lives only for the load,
// and only the loaded table is kept. A reference returned here stays valid after later files are
// added, because std::map never moves its nodes on insert.
const SegmentTable& fixture(const std::string& name)
{
    static std::map<std::string, SegmentTable> tables;
    auto it = tables.find(name);
    if (it == tables.end()) {
        x12test::FakeUi ui;
        // The path is the X12_TEST_DATA directory plus "/x12/" plus the file name.
        it = tables.emplace(name, loadFile(std::string(X12_TEST_DATA) + "/x12/" + name, ui, false).table).first;
    }
    return it->second;
}

// The lookup the views are handed for a file: items numbered across its interchanges.
ClaimLookup lookupOf(const SegmentTable& t) { return ClaimLookup(t, makeViewRequest(t, "").itemIndex); }

// The multi-claim 837P: one subscriber with a dependent, a second subscriber, and a second
// billing-provider loop.
constexpr const char* kScoped = "837p-5010-scoped-claims.x12";
constexpr const char* kDental = "837d-5010-dependent-two-claims.x12";
constexpr const char* kTwo = "837-5010-two-interchanges.x12";

// One expected field value. When k is 0 the name is read with headerField for the item; otherwise
// k is the 1-based claim within the item.
struct Case {
    const char* file;
    std::size_t item;
    std::size_t k; // 0: a header field
    const char* name;
    const char* expected;
    // Used only in the failure message, to say which segment the expected value comes from.
    const char* source; // the segment the value stands in
};

// Items and claims are 1-based. An empty expected value means the field must stay blank for that
// claim even when a sibling claim, a service line, another item or another billing-provider loop
// has that segment.
const Case kCases[] = {
    // Item 1: DOE JOHN with claims A1 and A2, and his dependent SALLY with claim B1.
    {kScoped, 1, 1, "CLAIMID", "A1", "CLM*A1"},
    {kScoped, 1, 1, "RENLNAME", "RENDER", "NM1*82 of claim A1"},
    {kScoped, 1, 1, "RENSECONDARYID1", "REN-A1", "REF*G2 of A1's NM1*82, not the line's REF"},
    {kScoped, 1, 1, "FACILITYNAME", "FACILITY A", "NM1*77 of claim A1"},
    {kScoped, 1, 1, "FACILITYADDR1", "1 FACILITY ST", "N3 of A1's NM1*77"},
    {kScoped, 1, 1, "PRIORAUTHORIZATIONNUMBER", "AUTH-A1", "REF*G1 of claim A1"},
    {kScoped, 1, 1, "ONSETOFILLNESDATE", "20240101", "DTP*431 of claim A1"},
    {kScoped, 1, 1, "DX1", "A11", "HI*ABK of claim A1"},
    {kScoped, 1, 1, "LINEITEMCONTROLNUMBER1", "LINE-A1", "REF*6R of A1's line 1"},
    {kScoped, 1, 1, "REFLNAME", "", "claim A1 has no NM1*DN: not claim A2's"},
    {kScoped, 1, 1, "PATLNAME", "", "claim A1's patient is the subscriber: no NM1*QC"},
    {kScoped, 1, 1, "OISUBLNAME", "", "claim A1 has no other subscriber"},
    {kScoped, 1, 2, "CLAIMID", "A2", "CLM*A2"},
    {kScoped, 1, 2, "RENLNAME", "", "claim A2 has no NM1*82: not claim A1's nor its line's"},
    {kScoped, 1, 2, "RENSECONDARYID1", "", "no NM1*82 in claim A2"},
    {kScoped, 1, 2, "FACILITYNAME", "", "claim A2 has no NM1*77"},
    {kScoped, 1, 2, "PRIORAUTHORIZATIONNUMBER", "", "claim A2 has no REF*G1"},
    {kScoped, 1, 2, "ONSETOFILLNESDATE", "20240202", "DTP*431 of claim A2"},
    {kScoped, 1, 2, "POSCODE", "22", "CLM05-1 of claim A2"},
    {kScoped, 1, 2, "REFLNAME", "REFER", "NM1*DN of claim A2"},
    {kScoped, 1, 2, "REFSECONDARYID1", "UPIN-A2", "REF*1G of A2's NM1*DN"},
    {kScoped, 1, 2, "PAYERNAME", "PAYER ONE", "NM1*PR of the subscriber, not the other payer"},
    {kScoped, 1, 2, "PAYERADDR1", "1 PAYER ST", "N3 of the subscriber's NM1*PR"},
    {kScoped, 1, 2, "OISUBORDER", "Secondary", "SBR*S that opens the other subscriber's loop"},
    {kScoped, 1, 2, "OISUBLNAME", "DOE", "NM1*IL of the other subscriber"},
    {kScoped, 1, 2, "OISUBID", "OTHERSUB1", "NM1*IL NM109 of the other subscriber"},
    {kScoped, 1, 2, "OIPAYERNAME", "OTHER PAYER", "NM1*PR of the other subscriber's loop"},
    {kScoped, 1, 2, "OIPAYERADDR1", "1 OTHER PAYER ST", "N3 of the other payer, not the other subscriber's"},
    {kScoped, 1, 2, "OIPAYERCITY", "OTHERPAYERTOWN", "N4 of the other payer"},
    {kScoped, 1, 2, "COBPAYERPAIDAMT", "20", "AMT*D of the other subscriber's loop"},
    {kScoped, 1, 2, "PRIMARYSUBLNAME", "DOE", "SBR*P of the subscriber, then NM1*IL"},
    {kScoped, 1, 2, "PRIMARYPAYERNAME", "PAYER ONE", "SBR*P, then its NM1*PR"},
    {kScoped, 1, 2, "PRIMARYPAYERADDR1", "1 PAYER ST", "N3 of the subscriber's NM1*PR"},
    {kScoped, 1, 2, "SECONDARYSUBID", "OTHERSUB1", "SBR*S of claim A2, then NM1*IL"},
    {kScoped, 1, 2, "SECONDARYPAYERADDR1", "1 OTHER PAYER ST", "N3 of SBR*S's NM1*PR"},
    {kScoped, 1, 2, "PROC1", "99212", "SV1 of A2's line 1"},
    {kScoped, 1, 3, "CLAIMID", "B1", "CLM*B1 of the dependent"},
    {kScoped, 1, 3, "PRIORAUTHORIZATIONNUMBER", "", "claim B1 has no REF*G1: not claim A1's"},
    {kScoped, 1, 3, "ONSETOFILLNESDATE", "", "claim B1 has no DTP*431: not claim A2's"},
    {kScoped, 1, 3, "RENLNAME", "", "claim B1 has no NM1*82"},
    {kScoped, 1, 3, "PATLNAME", "DOE", "NM1*QC of HL 23"},
    {kScoped, 1, 3, "PATFNAME", "SALLY", "NM1*QC NM104"},
    {kScoped, 1, 3, "PATSEX", "F", "DMG03 of the dependent"},
    {kScoped, 1, 3, "PATADDR1", "1 DEPENDENT ST", "N3 of NM1*QC"},
    {kScoped, 1, 3, "PATREL", "Child", "PAT*19 of HL 23"},
    {kScoped, 1, 3, "SUBSEX", "M", "DMG03 of the subscriber"},
    {kScoped, 1, 3, "SUBLNAME", "DOE", "NM1*IL of HL 22"},
    {kScoped, 1, 3, "PAYERNAME", "PAYER ONE", "NM1*PR of HL 22"},
    {kScoped, 1, 3, "PRIMARYSUBLNAME", "DOE", "SBR*P of HL 22"},
    {kScoped, 1, 3, "OISUBLNAME", "", "claim B1 has no other subscriber"},
    {kScoped, 1, 3, "MULTICLAIMTOTAL", "350.50", "CLM02 of A1, A2 and B1"},
    {kScoped, 1, 0, "BILLINGPROVIDERNAME", "FIRST CLINIC", "NM1*85 of HL 1"},
    {kScoped, 1, 0, "BILLINGPROVIDERSECONDARYID1", "111111111", "REF*EI of NM1*85"},
    {kScoped, 1, 0, "BILLINGPROVIDERSECONDARYID2", "", "the pay-to provider's name ends the REFs"},
    {kScoped, 1, 0, "PAYTOPROVIDERADDR1", "PO BOX 1", "N3 of NM1*87"},
    {kScoped, 1, 0, "SUBMITTERNAME", "SUBMITTER CO", "NM1*41"},
    {kScoped, 1, 0, "TSCONTROLNUMBER", "0701", "ST02"},
    // Item 2: ROE ANN with claims C1 and C2.
    {kScoped, 2, 1, "PRIORAUTHORIZATIONNUMBER", "AUTH-C1", "REF*G1 of claim C1"},
    {kScoped, 2, 2, "PRIORAUTHORIZATIONNUMBER", "", "claim C2 has no REF*G1"},
    {kScoped, 2, 2, "PAYERNAME", "PAYER TWO", "NM1*PR of HL 4"},
    {kScoped, 2, 2, "PAYERADDR1", "2 PAYER ST", "N3 of HL 4's NM1*PR"},
    {kScoped, 2, 2, "PATLNAME", "", "no dependent: item 1's SALLY is not ROE's patient"},
    {kScoped, 2, 2, "MULTICLAIMTOTAL", "30.25", "CLM02 of C1 and C2"},
    // Item 3 in the second billing-provider loop.
    {kScoped, 3, 1, "CLAIMAMT", "100000000000000000", "CLM02 above 64 bits of cents"},
    {kScoped, 3, 1, "MULTICLAIMTOTAL", "100000000000000000.00", "CLM02 summed exactly"},
    {kScoped, 3, 0, "BILLINGPROVIDERNAME", "SECOND CLINIC", "NM1*85 of the item's own HL 5"},
    {kScoped, 3, 0, "BILLINGPROVIDERIDCODE", "24", "NM108 of HL 5's NM1*85"},
    {kScoped, 3, 0, "BILLINGPROVIDERSECONDARYID1", "STATE2", "REF*0B of HL 5's NM1*85"},
    {kScoped, 3, 0, "PAYTOPROVIDERNAME", "", "HL 5 has no NM1*87: not HL 1's"},
    {kScoped, 3, 0, "HIERARCHIALCLAIMBILLINGPROVIDERNAME", "SECOND CLINIC", "NM1*85 of HL 5"},
    {kScoped, 3, 0, "SUBMITTERNAME", "SUBMITTER CO", "NM1*41 of the set"},
    // 837D: the dependent TED with two claims; teeth on their own lines.
    {kDental, 1, 1, "RENLNAME", "KILDARE", "NM1*82 of claim 1"},
    {kDental, 1, 1, "RENSECONDARYID1", "", "claim 1's NM1*82 has no REF: not claim 2's"},
    {kDental, 1, 1, "TOOTH1", "12", "TOO*JP*12 of line 1"},
    {kDental, 1, 1, "TOOTHSURFACE1", "Mesial, Occlusal", "TOO03 M:O of line 1"},
    {kDental, 1, 1, "TOOTHSURFACE2", "", "line 2 has no TOO"},
    {kDental, 1, 2, "RENLNAME", "HOUSE", "NM1*82 of claim 2"},
    {kDental, 1, 2, "RENSECONDARYID1", "HOUSE-2", "REF*G2 of claim 2's NM1*82"},
    {kDental, 1, 2, "RENSECONDARYID2", "", "the line's REF*6R is not the provider's"},
    {kDental, 1, 2, "TOOTH1", "3", "TOO*JP*3 of claim 2's line 1"},
    {kDental, 1, 2, "TOOTHSURFACE1", "Buccal, Lingual", "TOO03 B:L"},
    {kDental, 1, 2, "TOOTHSURFACE2", "", "claim 2's line 2 has no TOO"},
    {kDental, 1, 2, "LINEITEMCONTROLNUMBER1", "LINE-2-1", "REF*6R of claim 2's line 1"},
    {kDental, 1, 2, "PATSEX", "M", "DMG03 of the dependent"},
    {kDental, 1, 2, "SUBSEX", "F", "DMG03 of the subscriber"},
    {kDental, 1, 2, "CLAIMTYPE", "Dental", "SV3 of line 1"},
    // Two interchanges: items numbered across the file, each read in its own interchange.
    {kTwo, 8, 1, "SUBLNAME", "BORAT", "NM1*IL of the first interchange's last subscriber"},
    {kTwo, 8, 1, "CLAIMID", "1029353-03", "its own CLM, not the second interchange's"},
    {kTwo, 9, 1, "SUBLNAME", "SMITH", "NM1*IL of the second interchange"},
    {kTwo, 9, 1, "CLAIMID", "W392-49141", "CLM01 of the second interchange"},
    {kTwo, 9, 1, "CLAIMTYPE", "Institutional", "SV2 of its line 1"},
    {kTwo, 9, 0, "BILLINGPROVIDERNAME", "LOCAL HOSPITAL", "NM1*85 of the second interchange"},
    {kTwo, 9, 0, "SUBMITTERNAME", "REGIONAL PPO NETWORK", "NM1*41 of the second interchange"},
    {kTwo, 9, 0, "TSCONTROLNUMBER", "1024", "ST02 of the second interchange"},
    {kTwo, 1, 0, "TSCONTROLNUMBER", "000000533", "ST02 of the first interchange"},
};

} // namespace

TEST(ClaimScope, EachFieldIsReadInItsOwnLoops)
{
    // The lookup is rebuilt for every case from the cached table, so one case's lookup never
    // carries over into the next.
    for (const Case& c : kCases) {
        const ClaimLookup lookup = lookupOf(fixture(c.file));
        // claimField takes the claim number first and the item second, the reverse of the Case
        // field order.
        const std::string v = c.k == 0 ? lookup.headerField(c.item, c.name) : lookup.claimField(c.k, c.item, c.name);
        EXPECT_EQ(v, c.expected) << c.file << " item " << c.item << " claim " << c.k << " " << c.name << " from "
                                 << c.source;
    }
}

// Item 1 counts A1, A2 and the dependent's B1, which is three. Its claims would be counted twice
// if the dependent's HL were scanned both under the subscriber and on its own.
TEST(ClaimScope, ClaimsOfAnItemIncludeItsDependentsOnce)
{
    const ClaimLookup scoped = lookupOf(fixture(kScoped));
    EXPECT_EQ(scoped.claimCount(1), 3u);
    EXPECT_EQ(scoped.claimCount(2), 2u);
    EXPECT_EQ(scoped.claimCount(3), 1u);
    EXPECT_EQ(lookupOf(fixture(kDental)).claimCount(1), 2u);
    const ClaimLookup two = lookupOf(fixture(kTwo));
    // ASSERT stops the test here, so the loop below never walks a wrong item count.
    ASSERT_EQ(two.itemCount(), 9u);
    std::size_t claims = 0;
    // The two-interchange file has nine claims across its nine items.
    for (std::size_t i = 1; i <= two.itemCount(); ++i)
        claims += two.claimCount(i);
    EXPECT_EQ(claims, 9u);
}

// Listing row K and detail K are one item; every claim is counted once.
TEST(ClaimScope, ListingRowsAndDetailsAgreeAcrossInterchanges)
{
    // Runs each fixture through the listing and the detail view to check they agree item for item.
    for (const char* file : {kScoped, kDental, kTwo}) {
        const SegmentTable& t = fixture(file);
        const ClaimLookup lookup = lookupOf(t);
        // A single CLAIMID column of width 0 makes each row exactly the claim ID followed by one
        // blank.
        const ClaimListing listing = buildClaimListing(lookup, {{"CLAIMID", 0}});
        std::size_t claims = 0;
        // Rows are compared 1-based against items, which treats the number of listing lines as the
        // number of items.
        for (std::size_t i = 1; i <= listing.lines.size(); ++i) {
            claims += lookup.claimCount(i);
            const std::vector<std::string> detail = claimDetailLines(lookup, i, ClaimView::Full);
            // The row and the detail are checked against the item's last claim, found by using
            // claimCount(i) as the claim number.
            const std::string last = lookup.claimField(lookup.claimCount(i), i, "CLAIMID");
            EXPECT_EQ(listing.lines[i - 1], last + " ") << file << " row " << i;
            // rfind with position 0 is a starts-with test. The trailing blank in the prefix keeps
            // an ID such as A1 from matching a line for A10.
            EXPECT_NE(std::find_if(detail.begin(), detail.end(),
                                   [&](const std::string& l) { return l.rfind("Claim ID : " + last + " ", 0) == 0; }),
                      detail.end())
                << file << " detail " << i;
        }
        // The status must begin with the total claim count. It takes the text before the first
        // blank, or the whole status if it has no blank.
        EXPECT_EQ(listing.status.substr(0, listing.status.find(' ')), std::to_string(claims)) << file;
    }
}

TEST(ClaimScope, ListingCutsNamesAndSumsExactly)
{
    // With no configured columns the default layout is used: one row per item, four in this file.
    const ClaimListing listing = buildClaimListing(lookupOf(fixture(kScoped)), {});
    ASSERT_EQ(listing.lines.size(), 4u);
    // In the default layout the name column is 29 characters plus a blank. "DOE JOHN Q." is 11
    // characters, padded with 19 blanks. An item with several claims shows "Total N Claims" and
    // the summed amount.
    EXPECT_EQ(listing.lines[0], "P DOE JOHN Q.                   Total 3 Claims $350.50");
    EXPECT_EQ(listing.lines[1], "P ROE ANN                       Total 2 Claims $30.25");
    // The name is cut to its column; the amount keeps a blank on either side.
    EXPECT_EQ(listing.lines[2], "P VERYLONGSUBSCRIBERLASTNAME MA 100000000000000000.00 D1");
    // A claim without an amount shows .00.
    EXPECT_EQ(listing.lines[3], "P POE EMPTY                     .00       E1");
    // The claims are 3 + 2 + 1 + 1 = 7. The amounts are 350.50 + 30.25 + 100000000000000000.00 + 0
    // = 100000000000000380.75, kept exact past the 64-bit range.
    EXPECT_EQ(listing.status, "7 claims with a total of $100000000000000380.75");

    // A configured column filled to its width is followed by a blank, as a longer one is.
    const ClaimListing configured =
        buildClaimListing(lookupOf(fixture(kScoped)), {{"SUBLNAME", 3}, {"CLAIMAMT", 6}, {"CLAIMID", 0}});
    EXPECT_EQ(configured.lines[1], "ROE 20.25 C2 ");
    EXPECT_EQ(configured.lines[0], "DOE 50    B1 ");
}

// A configured payer column answers for every item, whichever claim it reads.
TEST(ClaimScope, ConfiguredPayerColumnAnswersForEveryItem)
{
    // Items 3 and 4 both answer PAYER THREE, and each row has a value, whichever claim the column
    // reads.
    const ClaimListing listing = buildClaimListing(lookupOf(fixture(kScoped)), {{"PAYERNAME", 0}});
    EXPECT_EQ(listing.lines,
              (std::vector<std::string>{"PAYER ONE ", "PAYER TWO ", "PAYER THREE ", "PAYER THREE "}));
}

// The expected strings show that the result keeps the most decimals among the inputs and the
// second argument. Text that does not parse adds nothing.
TEST(ClaimScope, SumsOfAmountsAreExact)
{
    // 0.66 brings two decimals, so both the result and the minimum of 2 give ".66".
    EXPECT_EQ(sumAmounts({"100000000000000000", "100000000000000000", "0.66"}, 2), "200000000000000000.66");
    // The inputs carry two decimals, so the carry into the 21st digit still prints ".00" even with
    // a minimum of 0.
    EXPECT_EQ(sumAmounts({"99999999999999999999.99", "0.01"}, 0), "100000000000000000000.00");
    EXPECT_EQ(sumAmounts({"-100000000000000000000", "1"}, 0), "-99999999999999999999");
    // The terms cancel to zero, and one decimal from the inputs is kept, giving "0.0" rather than
    // "0".
    EXPECT_EQ(sumAmounts({"1.5", "-1.5"}, 0), "0.0");
    EXPECT_EQ(sumAmounts({"0.1234567", "0.0000001"}, 0), "0.1234568");
    EXPECT_EQ(sumAmounts({}, 0), "0");
    // Both inputs fail to parse, so only the minimum of 2 decimals sets the shape: "0.00".
    EXPECT_EQ(sumAmounts({"", "abc"}, 2), "0.00");
}

namespace {

// Builds the detail lines of one item from a cached fixture, in the chosen view.
std::vector<std::string> viewOf(const char* file, std::size_t item, ClaimView view)
{
    return claimDetailLines(lookupOf(fixture(file)), item, view);
}

::testing::AssertionResult hasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run)
{
    // std::search needs the lines of run to appear next to each other and in order, not just
    // somewhere in the view.
    if (std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end())
        return ::testing::AssertionSuccess();
    // On failure every line is printed in brackets, so leading and trailing blanks can be seen.
    std::string all;
    for (const std::string& l : lines)
        all += "[" + l + "]\n";
    return ::testing::AssertionFailure() << "run starting [" << run.front() << "] not in:\n" << all;
}

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0)
{
    // Gives lines.size() when the line is not found at or after from, so "index < bound" checks
    // come out false for a missing line. from must not exceed lines.size().
    return static_cast<std::size_t>(std::find(lines.begin() + static_cast<long>(from), lines.end(), line) - lines.begin());
}

} // namespace

TEST(ClaimScope, EveryClaimOfTheDetailShowsItsOwnSections)
{
    // Item 1 has three claims: A1 and A2 of JOHN DOE, and B1 of his dependent SALLY.
    const std::vector<std::string> full = viewOf(kScoped, 1, ClaimView::Full);
    // The detail reads the item's last claim (the dependent's) for its heading sections.
    EXPECT_TRUE(hasRun(full, {"Primary Insurance Subscriber:", "      JOHN Q. DOE", "         PAYER ONE",
                              "         1 PAYER ST"}));
    EXPECT_TRUE(hasRun(full, {"      Primary Coverage", "         PAYER ONE", "         1 PAYER ST"}));
    EXPECT_TRUE(hasRun(full, {"Patient:", "      SALLY DOE", "      1 DEPENDENT ST"}));
    // Each value is the index of the first heading line for that claim, or full.size() if the
    // heading is missing.
    const std::size_t c1 = indexOf(full, "   Claim : 1"), c2 = indexOf(full, "   Claim : 2"),
                      c3 = indexOf(full, "   Claim : 3");
    ASSERT_LT(c1, c2);
    ASSERT_LT(c2, c3);
    // Together with the two checks above, this proves all three headings were found and appear in
    // claim order.
    ASSERT_LT(c3, full.size());
    // True when the first copy of line at or after from lies before to, so it falls inside that
    // claim's block.
    auto within = [&](std::size_t from, std::size_t to, const std::string& line) {
        return indexOf(full, line, from) < to;
    };
    EXPECT_TRUE(within(c1, c2, "   Rendering Provider : ALICE RENDER"));
    EXPECT_TRUE(within(c1, c2, "  Prior Authorization Number : AUTH-A1"));
    // A1's rendering provider and facility must not leak into the blocks of the later claims.
    EXPECT_FALSE(within(c2, full.size(), "   Rendering Provider : ALICE RENDER"));
    EXPECT_FALSE(within(c2, full.size(), "   Facility : FACILITY A"));
    // From claim 3 on, neither A1's authorization nor A2's onset date may show up in the
    // dependent's claim.
    EXPECT_FALSE(within(c3, full.size(), "  Prior Authorization Number : AUTH-A1"));
    EXPECT_FALSE(within(c3, full.size(), "   Onset of Illness Date : 20240202"));
    // Parties come before the diagnoses and the service lines of their claim.
    EXPECT_LT(indexOf(full, "   Rendering Provider : ALICE RENDER"), indexOf(full, "   (DX1) Primary Diagnosis : A11"));
    EXPECT_LT(indexOf(full, "   Referring Provider : RITA REFER"), indexOf(full, "   (DX1) Primary Diagnosis : A22"));
}

TEST(ClaimScope, LoopViewOfEachClaimHasItsPayerAndPatient)
{
    // The payer block keeps an empty line where the payer has no second street line.
    const std::vector<std::string> loop = viewOf(kScoped, 1, ClaimView::Loop);
    EXPECT_TRUE(hasRun(loop, {" - Loop 2000BC : PAYER ", "         PAYER ONE", "         1 PAYER ST", "         ",
                              "         PAYERTOWN, NJ 07001"}));
    // The patient's own sex, not the subscriber's.
    EXPECT_TRUE(hasRun(loop, {"Patient Relation to Subscriber : Child", "       Gender : Female"}));
    const std::vector<std::string> dental = viewOf(kDental, 1, ClaimView::Loop);
    // In the dental file the loop view ends with the dependent TED's gender, which is M, not the
    // subscriber's F.
    EXPECT_EQ(dental.back(), "      Gender : Male");
    // A fixed layout keeps its empty lines: the subscriber without a street keeps three.
    EXPECT_TRUE(hasRun(viewOf(kScoped, 2, ClaimView::Loop),
                       {"  - Loop 2000BA : Subscriber", "      ANN ROE", "      ", "      ", "      ,  "}));
}

TEST(ClaimScope, ClaimFormShapeAndIdentifiers)
{
    // Item 3 sits in the second billing-provider loop, whose NM1*85 carries NM108 24.
    const std::vector<std::string> form = viewOf(kScoped, 3, ClaimView::Form);
    // The billing provider's own tax identifier on its name (NM108 24).
    EXPECT_TRUE(hasRun(form, {"Box 25 : Federal Tax ID", "   EIN : 123456789", "Box 26 : Patient Account Number"}));
    // Value lines stay when empty.
    EXPECT_TRUE(hasRun(form, {"Box 3 : Patient Birthdate", "         ", "Box 4 : Insured Name"}));
    // Each Box 24 value after a blank.
    EXPECT_TRUE(hasRun(viewOf(kScoped, 1, ClaimView::Form), {"Line 1 :", "         Date of Service : 03 01 24 "}));

    // A claim of no known type gets no professional form.
    const SegmentTable noType = loadSegmentTable(
        x12test::interchange({x12test::set("837", "1", {"HL*1**20*1", "NM1*85*2*CLINIC", "HL*2*1*22*0", "SBR*P*18",
                                                        "NM1*IL*1*DOE*JOHN", "CLM*X1*5"})}),
        x12::Delimiters{'~', '*', ':'});
    // This claim has a CLM but no SV1, SV2 or SV3 line, so no claim type is found. The form view
    // then gives only the single error line.
    EXPECT_EQ(claimDetailLines(lookupOf(noType), 1, ClaimView::Form),
              std::vector<std::string>{"Claim Type : Claim Type Error"});
}

TEST(ClaimScope, PayToBlockKeepsItsIndent)
{
    // Each pay-to line after the first starts with 20 blanks, including the empty second street
    // line and the " : " line that is left when no contact is given.
    const std::vector<std::string> full = viewOf(kScoped, 1, ClaimView::Full);
    EXPECT_TRUE(hasRun(full, {"   Pay to Provider : FIRST PAYTO", std::string(20, ' ') + "PO BOX 1", std::string(20, ' '),
                              std::string(20, ' ') + "PAYTOWN, NY 10009", std::string(20, ' ') + " : "}));
}

// Out-of-order levels: no crash, and each claim still reads what the file puts around it.
TEST(ClaimScope, BadHierarchiesGiveWhatTheFileHolds)
{
    // A malformed 837 body. claimId is what claim 1 of item 1 must still read, and an empty value
    // means no claim ID is expected.
    struct BadCase {
        const char* what;
        std::vector<std::string> body;
        const char* claimId; // of item 1, claim 1
    };
    // The bodies cover a CLM with no HL, HLs whose parent comes later or is never given, and a
    // dependent placed before its subscriber.
    const BadCase cases[] = {
        {"claim without HL", {"BHT*1", "CLM*A*1", "LX*1", "SV1*HC:1*1"}, ""},
        {"HL naming a later parent", {"HL*2*1*22*0", "NM1*IL*1*DOE", "CLM*B*2", "HL*1**20*1"}, "B"},
        {"HL naming a missing parent", {"HL*1**20*1", "HL*2*9*22*0", "NM1*IL*1*DOE", "CLM*C*3"}, "C"},
        {"dependent before its subscriber", {"HL*1**20*1", "HL*3*2*23*0", "NM1*QC*1*X", "CLM*D*4", "HL*2*1*22*0",
                                             "NM1*IL*1*DOE", "CLM*E*5"},
         "E"},
        {"SE missing", {}, ""},
    };
    for (const BadCase& c : cases) {
        // Wraps the body in ST/SE, GS/GE and ISA/IEA envelopes built by the test support code.
        std::string text = x12test::interchange({x12test::set("837", "0001", c.body)});
        // For this case the text is built by hand and stops after LX, so there is no SE, GE or
        // IEA. Its HL segments also leave out the child code.
        if (std::string(c.what) == "SE missing")
            text = x12test::isa() + "GS*HC*S*R*1*1*1*X*1~ST*837*1~HL*1**20~HL*2*1*22~NM1*IL*1*DOE~CLM*F*1~LX*1";
        // The delimiters match the test text: '~' ends a segment, '*' splits elements, ':' splits
        // components.
        const SegmentTable t = loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
        const ClaimLookup lookup = lookupOf(t);
        // Items 0 and itemCount()+1 lie outside the valid range at both ends, so every view and
        // field is also asked for items that do not exist. The results are thrown away, because
        // only the absence of a crash is checked here.
        for (std::size_t i = 0; i <= lookup.itemCount() + 1; ++i) {
            for (ClaimView v : {ClaimView::Full, ClaimView::Loop, ClaimView::Form})
                (void)claimDetailLines(lookup, i, v);
            // Each catalogue name gets a "1" suffix, the form that numbered fields such as DX1 and
            // PROC1 take.
            for (const ClaimField& f : claimCatalogue())
                (void)lookup.field(1, i, f.name + "1");
        }
        (void)buildClaimListing(lookup, {});
        // The hand-built text with no SE has no claim ID to check, so only the other cases compare
        // claim 1's ID.
        if (std::string(c.what) != "SE missing")
            EXPECT_EQ(lookup.claimField(1, 1, "CLAIMID"), c.claimId) << c.what;
    }
}
