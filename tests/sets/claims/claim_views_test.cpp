/*
 * Tests the 837 claim listing, the three claim detail views and their printing through the print
 * command. Segment tables are built from inline X12 text or loaded from fixture files. Each table
 * is wrapped in a ClaimLookup over a batch item index before buildClaimListing or claimDetailLines
 * is called. claimsFile generates a whole 837 set from a list of subscribers, so totals, billing
 * levels and large claim counts can be checked exactly. hasRun checks that expected lines appear
 * consecutively anywhere in a view. The print tests run printView inside a temporary directory, so
 * a settings file can be supplied or left out.
 */
#include "sets/claims/claim_detail.h"
#include "sets/claims/claim_listing.h"
#include "viewer/print_view.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"
#include "table/segment_table.h"
#include "support/interchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace viewer;

namespace {

// Parses interchange text with '~' ending segments, '*' between elements and ':' between
// components; every generated set in this file is written with these delimiters.
SegmentTable tableOf(const std::string& text) { return loadSegmentTable(text, x12::Delimiters{'~', '*', ':'}); }

// X12_TEST_DATA is the test data root set at build time; the 837 fixtures are under its x12
// directory.
std::string fixturePath(const std::string& name) { return std::string(X12_TEST_DATA) + "/x12/" + name; }

// Loads a fixture through the viewer's own file loader with a fake UI, so no dialog can block the
// test, and keeps only the resulting segment table.
SegmentTable fixture(const std::string& name)
{
    x12test::FakeUi ui;
    return loadFile(fixturePath(name), ui, false).table;
}

// Subscribers "DOE JOHN" ... each with the given claims (CLM01, CLM02).
struct Sub {
    std::string last, first, mi;
    // Each pair is CLM01 (claim ID) and CLM02 (amount) exactly as written, so odd amounts such as
    // "80." reach the viewer unformatted.
    std::vector<std::pair<std::string, std::string>> claims;
    std::vector<std::string> extra; // segments after the subscriber's NM1
};

// Builds one 837 set: the BHT, submitter and receiver, then billingLoops billing-provider levels
// (HL code 20), each holding every subscriber (HL code 22) with its claims. HL numbers run on
// across loops, so two loops with one subscriber give levels 1, 2, 3, 4. Each subscriber ID ends
// in its own HL number.
SegmentTable claimsFile(const std::vector<Sub>& subs, int billingLoops = 1)
{
    std::vector<std::string> body = {"BHT*0019*00*1*20240101*1200*CH", "NM1*41*2*SUBMITTER*****46*S1",
                                     "PER*IC*JANE*TE*5551234", "NM1*40*2*RECEIVER*****46*R1"};
    int hl = 0;
    for (int loop = 1; loop <= billingLoops; ++loop) {
        body.push_back("HL*" + std::to_string(++hl) + "**20*1");
        // The loop number is built into the provider name and NPI; loop 2 gives CLINIC 2 and 1002.
        // This lets a detail line be traced to its billing level.
        body.push_back("NM1*85*2*CLINIC " + std::to_string(loop) + "*****XX*100" + std::to_string(loop));
        body.push_back("N3*" + std::to_string(loop) + " MAIN ST");
        body.push_back("N4*TOWN*NY*10001");
        // The EIN also ends in the loop number, so loop 2 gives 999999992, the value
        // TwoBillingProvidersShowThreeLevels counts.
        body.push_back("REF*EI*99999999" + std::to_string(loop));
        for (const Sub& s : subs) {
            body.push_back("HL*" + std::to_string(++hl) + "*1*22*0");
            body.push_back("SBR*P*18*******CI");
            body.push_back("NM1*IL*1*" + s.last + "*" + s.first + "*" + s.mi + "***MI*ID" + std::to_string(hl));
            // Extra segments go between the subscriber NM1 and the payer NM1. They fall inside
            // that subscriber's level and before any of its claims.
            body.insert(body.end(), s.extra.begin(), s.extra.end());
            body.push_back("NM1*PR*2*PAYER*****PI*P1");
            for (const auto& [id, amount] : s.claims) {
                // Each claim gets one LX and one SV1 carrying the claim amount. Every generated
                // claim therefore has exactly one service line, and the listing total is the sum
                // of the CLM02 values.
                body.push_back("CLM*" + id + "*" + amount + "***11:B:1*Y*A*Y*Y");
                body.push_back("LX*1");
                body.push_back("SV1*HC:99213*" + amount + "*UN*1***1");
            }
        }
    }
    // The body is wrapped in one interchange holding a single 837 set with control number 0001.
    return tableOf(x12test::interchange({x12test::set("837", "0001", body)}));
}

// Items are indexed per batch. An empty field list selects the default listing layout; a non-empty
// one selects configured columns.
ClaimListing listingOf(const SegmentTable& t, const std::vector<ListingField>& fields = {})
{
    return buildClaimListing(ClaimLookup(t, buildItemIndex(t, ItemField::Batch)), fields);
}

// The item number is passed straight through. Tests use 1-based numbers, and also 0 and numbers
// past the last item to check out-of-range handling.
std::vector<std::string> detailOf(const SegmentTable& t, std::size_t item, ClaimView view)
{
    return claimDetailLines(ClaimLookup(t, buildItemIndex(t, ItemField::Batch)), item, view);
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t countLines(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// The lines appear one after the other somewhere in the view.
::testing::AssertionResult hasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run)
{
    // std::search matches the run only as consecutive lines in the given order. On failure the
    // whole view is dumped, each line bracketed so leading and trailing blanks can be seen.
    if (std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end())
        return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& l : lines)
        all += "[" + l + "]\n";
    return ::testing::AssertionFailure() << "run starting [" << run.front() << "] not in:\n" << all;
}

} // namespace

TEST(ClaimListing, DefaultLinesAmountsAndStatus)
{
    // Three subscribers: the first has two claims, so its line shows a total instead of one
    // amount; the other two have one claim each.
    const SegmentTable t = claimsFile({{"DOE", "JOHN", "Q", {{"C1", "100"}, {"C2", "50.5"}}, {}},
                                       {"ROE", "ANN", "", {{"C3", "80"}}, {}},
                                       {"POE", "BOB", "", {{"C4", "80."}}, {}}});
    const ClaimListing listing = listingOf(t);
    ASSERT_EQ(listing.lines.size(), 3u);
    // A middle initial gets a period. Two claims sum to 100 + 50.5 = 150.50, shown with a dollar
    // sign and two decimals.
    EXPECT_EQ(listing.lines[0], "P DOE JOHN Q.                   Total 2 Claims $150.50");
    // No middle initial, no period; 80 is money with cents; "80." as well.
    EXPECT_EQ(listing.lines[1], "P ROE ANN                       80.00     C3");
    EXPECT_EQ(listing.lines[2], "P POE BOB                       80.00     C4");
    // The status counts claims across all lines, 2 + 1 + 1 = 4, and sums 150.50 + 80 + 80 =
    // 310.50.
    EXPECT_EQ(listing.status, "4 claims with a total of $310.50");
    // listingRow pads the row number to five characters and adds one space. 1 gets four blanks of
    // padding, while 12345 fills all five.
    EXPECT_EQ(listingRow(1, listing.lines[1]), "1     P ROE ANN                       80.00     C3");
    EXPECT_EQ(listingRow(12345, "X"), "12345 X");
}

TEST(ClaimListing, OneClaimStatusAndNoClaims)
{
    // With exactly one claim the status uses the singular word "claim".
    EXPECT_EQ(listingOf(claimsFile({{"ROE", "ANN", "", {{"C3", "80"}}, {}}})).status, "1 claim with a total of $80.00");
    // A billing level with no subscriber level yields no items at all.
    const SegmentTable noSubscriber =
        tableOf(x12test::interchange({x12test::set("837", "1", {"BHT*0019", "HL*1**20*1", "NM1*85*2*X"})}));
    const ClaimListing none = listingOf(noSubscriber);
    EXPECT_TRUE(none.noClaims);
    EXPECT_EQ(none.lines, std::vector<std::string>{"No Claims Detected"});
    // With no claims the status is empty rather than a zero count.
    EXPECT_EQ(none.status, "");
}

TEST(ClaimListing, ConfiguredFieldsCutAndPad)
{
    const SegmentTable t = claimsFile({{"JOHNSON", "AL", "", {{"C1", "10"}}, {}}, {"DOE", "JO", "", {{"C2", "20"}}, {}}});
    // Width 5 cuts JOHNSON to JOHNS and pads DOE to five characters; width 0 keeps the claim ID at
    // its own length.
    const std::vector<ListingField> fields = {{"SUBLNAME", 5}, {"CLAIMID", 0}, {"BILLINGPROVIDERNAME", 0}};
    const ClaimListing listing = listingOf(t, fields);
    EXPECT_EQ(listing.lines[0], "JOHNS C1  ");
    EXPECT_EQ(listing.lines[1], "DOE  C2  ");
    // listingFields keeps only the FIELD= entries of the parsed settings, two of the three here; a
    // FIELD= entry without a width is still accepted.
    EXPECT_EQ(listingFields({{"FIELD=", {"SUBLNAME", "5"}}, {"FIELD=", {"CLAIMID"}}, {"TITLE=", {"X"}}}).size(), 2u);
}

TEST(ClaimListing, SearchStartsAfterTheCurrentLineAndIgnoresCase)
{
    const std::vector<std::string> lines = {"P DOE JOHN", "P ROE ANN", "P DOE JANE"};
    EXPECT_EQ(searchLines(lines, 0, "doe"), std::optional<std::size_t>(2));
    EXPECT_EQ(searchLines(lines, 0, "JOHN"), std::nullopt); // only on the current line
    // An empty search text never matches.
    EXPECT_EQ(searchLines(lines, 0, ""), std::nullopt);
    // From the last line there are no later lines, and the expected nullopt shows that the search
    // does not wrap to the top.
    EXPECT_EQ(searchLines(lines, 2, "DOE"), std::nullopt);
}

TEST(ClaimDetail, FullViewOfARealProfessionalClaim)
{
    const SegmentTable t = fixture("837p-moov-5010-x222a1-subelem-lt.x12");
    // Full view of item 1; the runs below are checked as consecutive lines, so section order and
    // blank separator lines matter.
    const std::vector<std::string> lines = detailOf(t, 1, ClaimView::Full);
    // NM1*IL, DMG, N3, N4, SBR01, NM1*PR with its N3 and N4, SBR02.
    EXPECT_TRUE(hasRun(lines, {"Subscriber:", "      JOHN SMITH", "      Female   Birthdate : 19950101",
                               "      2345 NORTH RD", "      SPRINGFIELD, NY 11111", "      Primary Coverage",
                               "         BLUE CROSS", "         PO BOX 78765", "         SOUTH BEACH, FL 23466", "",
                               "Subscriber Relation to Patient : Self"}));
    EXPECT_FALSE(hasLine(lines, "Patient:")); // no PAT
    EXPECT_TRUE(hasRun(lines, {"Primary Insurance Subscriber:", "      JOHN SMITH", "         BLUE CROSS",
                               "         PO BOX 78765", "         SOUTH BEACH, FL 23466", "         Group ID:18",
                               "         Subscriber ID:505XXXX", "         Payer ID:XX123A"}));
    // CLM*1029353-03*553.96***11<B<1*Y*A*Y*Y
    EXPECT_TRUE(hasRun(lines, {"", "Claim ID : 1029353-03   Claim Amount : 553.96",
                               "    Provider Signature On File : Yes", "             Accept Assignment : Assigned",
                               "             Benefit Indicator : Yes", "        Release of Information : Yes",
                               "   Place of Sevice : 11 : Office", "", "   Rendering Provider :  SMITH"}));
    // The claim's parties, then its diagnoses and service lines.
    EXPECT_TRUE(hasRun(lines, {"      National Provider ID : 123456789", "", "   (DX1) Primary Diagnosis : 6268",
                               "   (DX2) Supporting Diagnosis : 78930"}));
    // LX*1 SV1*HC<87086*31.96*UN*1***1 DTP*472*D8*20070118
    EXPECT_TRUE(hasRun(lines, {"   Service Line 1 : ", "     Date of Service : 20070118", "      Procedure Code : 87086",
                               "        Service Line Amount : 31.96", "              Service Units : 1",
                               "                DX Pointer : 1"}));
    EXPECT_TRUE(hasLine(lines, "   Service Line 4 : "));
    EXPECT_FALSE(hasLine(lines, "   Service Line 5 : "));
    // NM1*82 REF*G2; NM1*DN REF*1G; NM1*77 N3 N4
    EXPECT_TRUE(hasRun(lines, {"", "   Rendering Provider :  SMITH", "      National Provider ID : 123456789",
                               "     Provider Commercial Number  :  00228498B"}));
    EXPECT_TRUE(hasRun(lines, {"", "   Referring Provider : BOBBY SMITH", "      National Provider ID :  123456789",
                               "     Provider UPIN Number  :  T32418"}));
    EXPECT_TRUE(hasRun(lines, {"", "   Service Location : SMITH LANEY", std::string(22, ' ') + "1111 DRICE PLACE",
                               std::string(22, ' ') + "SOMEWHERE, NY 11119"}));
    // One NM1*85 in the file: the batch level only, each identifier once.
    EXPECT_TRUE(hasRun(lines, {"", "   Batch Level", "   Billing Provider : BILLING PROVIDER",
                               std::string(22, ' ') + "1540 SUNDAY DRIVE", std::string(22, ' '),
                               std::string(22, ' ') + "RALEIGH, NC 276076000",
                               "         National Provider ID : 1215954003",
                               "     Employers Identification Number  :  569999999"}));
    // With a single billing provider the hierarchical level section is left out. Compare
    // TwoBillingProvidersShowThreeLevels, where it appears.
    EXPECT_FALSE(hasLine(lines, "Hierarchial Claim Level"));
    // The submitter's address lines stay when the file gives none.
    EXPECT_TRUE(hasRun(lines, {"", "   Submitter : CS", std::string(14, ' '), std::string(14, ' '),
                               std::string(14, ' ') + ",  ", "     Contact : CUSTOMER SOLUTIONS", "   Receiver : RECEIVER"}));
    // The claim type section is the last line of the full view.
    EXPECT_EQ(lines.back(), "Claim Type : Professional");
}

TEST(ClaimDetail, PatientSectionAndMissingSubscriberDemographics)
{
    const SegmentTable t = fixture("837p-lfh-4010-x098a1-dependent-commercial-01.x12");
    // A 4010 file with a dependent patient; item 1 is its first subscriber level.
    const std::vector<std::string> lines = detailOf(t, 1, ClaimView::Full);
    // SBR/NM1*IL without DMG: no sex or birth date line.
    EXPECT_TRUE(hasRun(lines, {"Subscriber:", "      GRAIG NORTON", "      Primary Coverage"}));
    EXPECT_TRUE(hasRun(lines, {"", "Patient:", "      WILLIAM CLIFTON", "      1600 RAZORBACK AVENUE",
                               "      LITTLE ROCK, AR 54321", "", "Patient Relation to Subscriber : Injured Plantiff", "",
                               "Patient Date of Birth : 19491013", "      Gender : Male"}));
    // The sixth service line heading appears exactly once in the whole view.
    EXPECT_EQ(countLines(lines, "   Service Line 6 : "), 1u);
    EXPECT_TRUE(hasLine(lines, "                 Related Cause : Other Accident"));
}

TEST(ClaimDetail, InstitutionalAndDentalSections)
{
    const std::vector<std::string> inst = detailOf(fixture("837i-lfh-4010-x096a1-homeowners.x12"), 1, ClaimView::Full);
    // CLM05 13:A:1, CL1*3*7*1, HI*BK:922.3, LX*1 SV2*450*HC:98765*75.00*UN*1.00
    EXPECT_TRUE(hasRun(inst, {"    Facility Code Value : 13", "    Claim Frequency Type Code : 1"}));
    // The CL1 codes are shown as texts: admission type and source of admission.
    EXPECT_TRUE(hasLine(inst, "Admission Type : Elective"));
    EXPECT_TRUE(hasLine(inst, "    Source of Admission : Emergency Room"));
    EXPECT_TRUE(hasLine(inst, "  Principal Diagnosis : 922.3"));
    EXPECT_TRUE(hasRun(inst, {"               Revenue Code : 450", "               Service Code : 98765",
                              "         Service Line Amount : 75.00", "              Units Type : Unit",
                              "              Units Quantity: 1.00", "               Service Date : 19970318"}));
    EXPECT_TRUE(hasLine(inst, "   Attending Physician : THEODORE ZEUSS"));
    // The institutional view prints no professional place-of-service line, even though CLM05
    // starts with 13.
    EXPECT_FALSE(hasLine(inst, "   Place of Sevice : 13 : "));
    // The homeowners fixture's SV2 lines make it an institutional claim.
    EXPECT_EQ(inst.back(), "Claim Type : Institutional");

    const std::vector<std::string> dental = detailOf(fixture("837d-moov-5010-x224a2-dental.x12"), 1, ClaimView::Full);
    // SV3*AD:D2150*100 TOO*JP*12*M:O
    EXPECT_TRUE(hasRun(dental, {"               Service Line : 1", "             Procedure Code : D2150",
                                "        Service Line Amount : 100.00", "              Tooth Number : 12",
                                "             Tooth Surface : Mesial, Occlusal"}));
    // Line 2 has no tooth: no surface of line 1's.
    EXPECT_EQ(countLines(dental, "             Tooth Surface : Occlusal"), 0u);
    EXPECT_TRUE(hasLine(dental, "               Service Line : 2"));
    // The dental claim shows a patient section as well.
    EXPECT_TRUE(hasRun(dental, {"", "Patient:", "      TED SMITH"}));
}

TEST(ClaimDetail, TwoBillingProvidersShowThreeLevels)
{
    // Two billing loops with one subscriber: item 1 sits under CLINIC 1 and item 2 under CLINIC 2.
    const SegmentTable t = claimsFile({{"DOE", "JOHN", "", {{"C1", "10"}}, {}}}, 2);
    const std::vector<std::string> lines = detailOf(t, 2, ClaimView::Full);
    // With more than one billing provider, a hierarchical claim level section appears and names
    // the item's own provider.
    EXPECT_TRUE(hasRun(lines, {"", "Hierarchial Claim Level", "   Billing Provider : CLINIC 2"}));
    // The generated claims have no claim-level billing provider, so that name is blank.
    EXPECT_TRUE(hasRun(lines, {"", "   Claim Level", "   Billing Provider : "}));
    // The batch level is the item's own billing provider too.
    EXPECT_TRUE(hasRun(lines, {"", "   Batch Level", "   Billing Provider : CLINIC 2"}));
    // The second loop's EIN appears exactly twice in item 2's detail.
    EXPECT_EQ(countLines(lines, "     Employers Identification Number  :  999999992"), 2u);
}

TEST(ClaimDetail, LoopAndFormViewsAndChangeView)
{
    const SegmentTable t = fixture("837p-moov-5010-x222a1-subelem-lt.x12");
    const std::vector<std::string> loop = detailOf(t, 1, ClaimView::Loop);
    // The loop view titles each section with its loop number and loop name.
    EXPECT_TRUE(hasRun(loop, {"Loop 2000A : - Billing Pay-Provider Name",
                              "  -Loop 2010AA : -  Billing Provider : BILLING PROVIDER"}));
    // Unlike the full view, the loop view keeps a blank line for the missing second address line.
    EXPECT_TRUE(hasRun(loop, {"  - Loop 2000BA : Subscriber", "      JOHN SMITH", "      2345 NORTH RD", "      ",
                              "      SPRINGFIELD, NY 11111", " - Loop 2000BC : PAYER ", "         BLUE CROSS"}));
    // The form view lays the same claim out by claim form box numbers.
    const std::vector<std::string> form = detailOf(t, 1, ClaimView::Form);
    EXPECT_TRUE(hasRun(form, {"Box 1A : Insured ID Number", "         505XXXX"}));
    EXPECT_TRUE(hasRun(form, {"Box 21 : Diagnosis", "         Prinary Code 6268", "      Supporting Code 78930"}));
    // Form dates are split into month, day and two-digit year, so 20070118 becomes "01 18 07 ".
    EXPECT_TRUE(hasRun(form, {"Line 1 :", "         Date of Service : 01 18 07 ", "         Place of Service : ",
                              "         Procedure Code : 87086"}));
    EXPECT_TRUE(hasRun(form, {"Box 25 : Federal Tax ID", "   EIN : 569999999"}));
    // The total 553.96 is shown with a blank in place of the decimal point: "553 96".
    EXPECT_TRUE(hasRun(form, {"Box 28 : Total Charges", "         553 96"}));
    EXPECT_TRUE(hasRun(form, {"Box 33B : Billing Provider NPI", "         1215954003"}));

    const std::vector<std::string> inst = detailOf(fixture("837i-lfh-4010-x096a1-homeowners.x12"), 1, ClaimView::Form);
    // The institutional form view numbers its entries as form locators instead of boxes.
    EXPECT_TRUE(hasRun(inst, {"Form Locator : 4 - Type of Bill", "         131"}));
    EXPECT_TRUE(hasLine(inst, "Form Locator : 84 - Remarks"));
    const std::vector<std::string> dental = detailOf(fixture("837d-moov-5010-x224a2-dental.x12"), 1, ClaimView::Form);
    EXPECT_TRUE(hasRun(dental, {"Box 12 : Subscriber Information", "         SMITH JANE "}));
    // The dental form view ends with box 58.
    EXPECT_EQ(dental.back(), "Box 58 : Additional Provider ID");

    // Three calls to nextClaimView from Full return to Full, and the first step from Full is Loop.
    ClaimView v = ClaimView::Full;
    for (int i = 0; i < 3; ++i)
        v = nextClaimView(v);
    EXPECT_EQ(v, ClaimView::Full);
    EXPECT_EQ(nextClaimView(ClaimView::Full), ClaimView::Loop);
}

TEST(ClaimDetail, BadInputGivesLinesNotCrashes)
{
    // No CLM, CLM without lines, composites without components, 50 lines, a missing item.
    std::vector<std::string> many = {"CLM*C1*500***11"};
    for (int n = 1; n <= 50; ++n) {
        many.push_back("LX*" + std::to_string(n));
        many.push_back("SV1*HC:" + std::to_string(n) + "*10");
    }
    // Subscriber A has no claims. C has one claim, plus bare HI, PAT and NM1*QC segments before
    // it. E has no listed claim, but its extra segments carry a CLM with 50 service lines.
    const SegmentTable t = claimsFile({{"A", "B", "", {}, {}}, {"C", "D", "", {{"C1", "5"}}, {"HI", "PAT", "NM1*QC"}},
                                       {"E", "F", "", {}, many}});
    // Items 0 and 4 lie outside the three items. Every view of every item must still return at
    // least one line.
    for (std::size_t item = 0; item <= 4; ++item)
        for (ClaimView v : {ClaimView::Full, ClaimView::Loop, ClaimView::Form})
            EXPECT_FALSE(detailOf(t, item, v).empty());
    const std::vector<std::string> lines = detailOf(t, 3, ClaimView::Full);
    // Service lines are not capped at some small number; the fiftieth still appears.
    EXPECT_TRUE(hasLine(lines, "   Service Line 50 : "));
    // Item 1 has no claim, so the type section reports the error text.
    EXPECT_TRUE(hasLine(detailOf(t, 1, ClaimView::Full), "Claim Type : Claim Type Error"));
    // The listing still has one line per subscriber level, including levels with no claims.
    EXPECT_EQ(listingOf(t).lines.size(), 3u);

    // A claim without service lines has no type, so no type section either.
    const SegmentTable noLines = tableOf(x12test::interchange(
        {x12test::set("837", "1", {"HL*1**20*1", "NM1*85*2*C", "HL*2*1*22*0", "SBR*P", "NM1*IL*1*DOE*J", "CLM*X*5"})}));
    const std::vector<std::string> untyped = detailOf(noLines, 1, ClaimView::Full);
    // The amount 5 is formatted with two decimals as 5.00.
    EXPECT_TRUE(hasLine(untyped, "Claim ID : X   Claim Amount : 5.00"));
    EXPECT_EQ(untyped.back(), "Claim Type : Claim Type Error");
    // No place-of-service line is printed when CLM05 is missing.
    EXPECT_FALSE(std::any_of(untyped.begin(), untyped.end(),
                             [](const std::string& l) { return l.rfind("   Place of Sevice", 0) == 0; }));
}

TEST(ClaimPrint, ListingAndDetailThroughThePrintCommand)
{
    testing_support::TempDir dir(true); // no qz.ini: default listing lines
    x12test::FakeUi ui;
    std::ostringstream out;
    // printView takes a command name, the file and optional arguments, writes to the stream and
    // returns 0 on success. Lines are separated by CRLF.
    ASSERT_EQ(printView({"listing", fixturePath("837p-moov-5010-x222a1-subelem-lt.x12"), {}, {}, {}}, out, ui), 0);
    const std::string text = out.str();
    // HL*2: SBR*P, NM1*IL*1*SMITH*JOHN, CLM*1029353-03*553.96
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "1     P SMITH JOHN                    553.96    1029353-03");
    // A STATUS: line follows the rows and carries the same text as ClaimListing::status.
    EXPECT_NE(text.find("\r\nSTATUS: 8 claims with a total of $1771.96"), std::string::npos) << text;
    // There is no line ending after the last line.
    EXPECT_NE(text.back(), '\n');

    std::ostringstream detail;
    // Item 2's detail starts with the Subscriber heading. "Subscriber:" is 11 characters and its
    // CRLF takes offsets 11 and 12, so the search from 13 finds the CRLF that ends the name line.
    ASSERT_EQ(printView({"detail", fixturePath("837p-moov-5010-x222a1-subelem-lt.x12"), 2, {}, {}}, detail, ui), 0);
    EXPECT_EQ(detail.str().substr(0, detail.str().find("\r\n", 13)), "Subscriber:\r\n      SARAH SMITH");
    for (const char* view : {"loop", "form"}) {
        std::ostringstream o;
        // The loop and form views of an institutional fixture only need to print something without
        // failing.
        EXPECT_EQ(printView({view, fixturePath("837i-lfh-5010-x223a3-out-of-network-repriced.x12"), 1, {}, {}}, o, ui), 0);
        EXPECT_FALSE(o.str().empty());
    }
}

TEST(ClaimPrint, ConfiguredListingFromTheSettingsFile)
{
    testing_support::TempDir dir(true);
    // Two FIELD entries in the settings section replace the default listing layout with configured
    // columns.
    dir.write("qz.ini", "[X12837VIEWER]\r\nFIELD=SUBLNAME,5\r\nFIELD=CLAIMID\r\n");
    x12test::FakeUi ui;
    std::ostringstream out;
    ASSERT_EQ(printView({"listing", fixturePath("837p-moov-5010-x222a1-subelem-lt.x12"), {}, {}, {}}, out, ui), 0);
    // A name that fills its column is followed by a blank, as a longer one is.
    EXPECT_EQ(out.str().substr(0, out.str().find("\r\n")), "1     SMITH 1029353-03 ");
}

TEST(ClaimDetail, TwoThousandClaimsInOneItem)
{
    // One subscriber with 2000 claims of 10 each.
    Sub many{"DOE", "JOHN", "", {}, {}};
    for (int i = 1; i <= 2000; ++i)
        many.claims.emplace_back("C" + std::to_string(i), "10");
    const SegmentTable t = claimsFile({many});
    // The listing collapses them into one total line: 2000 × 10 = 20000.00.
    EXPECT_EQ(listingOf(t).lines[0], "P DOE JOHN                      Total 2000 Claims $20000.00");
    EXPECT_EQ(listingOf(t).status, "2000 claims with a total of $20000.00");
    const std::vector<std::string> lines = detailOf(t, 1, ClaimView::Full);
    // Claims within one item are numbered, and the last one is Claim : 2000.
    EXPECT_TRUE(hasRun(lines, {"", "   Claim : 2000", "Claim ID : C2000   Claim Amount : 10.00"}));
    EXPECT_EQ(countLines(lines, "   Service Line 1 : "), 2000u);
}
