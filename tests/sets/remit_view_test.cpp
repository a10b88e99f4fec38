// The remittance listing, the two detail layouts and the EOB lines, on small remittances
// that show each rule, and the real 835 fixtures.
#include "sets/remittance/remit_view.h"

#include "remit_support.h"
#include "sets/remittance/remit_print.h"
#include "support/fake_ui.h"
#include "support/print_screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sets;
using remittest::Loaded;
using remittest::remittance;

namespace {

::testing::AssertionResult hasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run)
{
    // Passes when the run appears as consecutive lines. An empty run always matches, so
    // run.front() is only reached for a non-empty run. On failure every line is listed in
    // brackets, so blanks and trailing spaces show.
    if (std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end())
        return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& l : lines)
        all += "[" + l + "]\n";
    return ::testing::AssertionFailure() << "run starting [" << run.front() << "] not in:\n" << all;
}

// Matches a substring anywhere in any line, unlike hasRun's exact lines.
bool hasLineContaining(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Loads a fixture the way the viewer opens a file and keeps only its segment table.
viewer::SegmentTable fixture(const std::string& name)
{
    x12test::FakeUi ui;
    return viewer::loadFile(testing_support::fixturePath(name), ui, false).table;
}

} // namespace

TEST(RemittanceListing, RowsTotalsAndTheInsuredAfterThePatient)
{
    // Claim A1 has both a patient and an insured. Claim A2 has only a patient, a billed amount
    // "12." and a responsibility written with a thousands comma.
    const viewer::SegmentTable t = remittest::load(remittance({
        "CLP*A1*1*800*450.5*300*12",
        "NM1*QC*1*DOE*SALLY",
        "NM1*IL*1*DOE*JOHN*Q",
        "CLP*A2*1*12.*-5*1,000.00",
        "NM1*QC*1*ROE*ANN*B",
    }));
    const RemittanceListing l = buildRemittanceListing(t);
    ASSERT_EQ(l.rows.size(), 2u);
    // A row holds the patient name, then "/" and the insured name when an NM1*IL follows, then
    // billed, paid and patient responsibility in fixed columns.
    EXPECT_EQ(l.rows[0], "SALLY DOE / JOHN  Q.DOE         800.00     450.50     300.00");
    // "1,000.00" was loaded as "1 000.00"; the total reads it as a thousand.
    EXPECT_EQ(l.rows[1], "ANN  B. ROE                     12.00      -5.00      1 000.00");
    // The totals add each column: 800 + 12 = 812, 450.5 + (-5) = 445.5 and 300 + 1000.00 =
    // 1300.00.
    EXPECT_EQ(l.summary,
              (std::vector<std::string>{"2 claims  Billed = $812   Paid = $445.5", "Patient Responsibility = $1300.00"}));
}

// A long name is cut to its column and every amount keeps a blank in front of it; an absent
// patient responsibility shows ".00"; the heading names each column where its figures start.
TEST(RemittanceListing, ColumnsStayApart)
{
    // The first claim has names too long for the name column and no CLP05. The second has amounts
    // wider than their columns.
    const RemittanceListing l = buildRemittanceListing(remittest::load(remittance({
        "CLP*A1*1*64*0",
        "NM1*QC*1*WORTHINGTON-SMYTHE*ALEXANDRA*M",
        "NM1*IL*1*WORTHINGTON-SMYTHE*BARTHOLOMEW*J",
        "CLP*A2*1*12345678901.00*98765432109.99*5",
        "NM1*QC*1*DOE*JO",
    })));
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0], "ALEXANDRA  M. WORTHINGTON-SMYTH 64.00      0.00       .00");
    // Amounts wider than a column push the next figure right but keep one blank between them.
    EXPECT_EQ(l.rows[1], "JO DOE                          12345678901.00 98765432109.99 5.00");
    const std::string heading = kRemittanceHeading;
    EXPECT_EQ(heading.find("Billed"), l.rows[0].find("64.00"));
    // The search offsets skip earlier matches in the row, so that "0.00" is found in the paid
    // column and ".00" in the responsibility column.
    EXPECT_EQ(heading.find("Paid"), l.rows[0].find("0.00", 38));
    EXPECT_EQ(heading.find("Patient Responsibility"), l.rows[0].find(".00", 50));
    // The billed total is 64 + 12345678901.00 = 12345678965.00. There is no patient responsibility
    // to read, and this check does not cover the second summary line.
    EXPECT_EQ(l.summary.front(), "2 claims  Billed = $12345678965.00   Paid = $98765432109.99");
}

TEST(RemittanceListing, NoClaimsAndOneClaim)
{
    // A set without claims still gives both summary lines, with zero counts and totals.
    const RemittanceListing none = buildRemittanceListing(remittest::load(remittance({})));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.summary, (std::vector<std::string>{"0 claims  Billed = $0   Paid = $0", "Patient Responsibility = $0"}));
    const RemittanceListing one = buildRemittanceListing(remittest::load(remittance({"CLP*A1*1*7*7*0"})));
    // A single claim uses the singular "claim" in the summary.
    EXPECT_EQ(one.summary.front(), "1 claim  Billed = $7   Paid = $7");
}

TEST(RemittanceListing, RealFixture)
{
    // This real fixture pins the name and amount columns for claims that have no insured.
    const RemittanceListing l = buildRemittanceListing(fixture("835-lfh-5010-x221a1-managed-care.x12"));
    EXPECT_EQ(l.rows, (std::vector<std::string>{"WILLIAM BUDD                    800.00     450.00     300.00",
                                                "SUSAN SETTLE                    1200.00    495.00     600.00"}));
    EXPECT_EQ(l.summary.front(), "2 claims  Billed = $2000.00   Paid = $945.00");
}

TEST(RemittanceDetail, LayoutOneOfAClaim)
{
    // One claim with a claim-level CAS, a patient, an insured, a rendering provider, an LQ remark,
    // a statement date, one service line with three CAS and an AMT, and one PLB for the set.
    const Loaded l(remittance({
        "CLP*PCN1*1*100*60*10*MB*PAYER1*11*1",
        "CAS*CO*45*30",
        "NM1*QC*1*DOE*SALLY*Q***MI*P1",
        "NM1*IL*1*DOE*JOHN****34*S1",
        "NM1*82*2*GOOD DOCTORS*****XX*1234567893",
        "LQ*HE*N504",
        "DTM*232*20240101",
        "SVC*HC:99213:25:59*100*60**1",
        "DTM*472*20240105",
        "CAS*PR*1*10",
        "CAS*PR*45*5",
        "CAS*CO*45*30",
        "AMT*B6*70",
        "PLB*PROV1*20241231*WO:X*-2",
    }));
    const std::vector<std::string> d = remittanceDetailLines(l.fields, 1, RemitLayout::Detail);
    // The subscriber is shown before the patient, each followed by its identifier line, and the
    // statement date is shown raw while the service date is reformatted.
    EXPECT_TRUE(hasRun(d, {"Subscriber:     JOHN DOE", "     Subscriber Social Security Number :  S1",
                           "Patient:     SALLY Q. DOE", "", "     Patient Member Identification Number :  P1", "",
                           "", "Status : Processed as Primary", "Claim Filing Indicator = (MB) Medicare Part B",
                           // The statement period as the file writes it.
                           "     Claim Statement Period Start = 20240101", "",
                           "Billed Amount = 100.00             Paid Amount = 60.00", "Patient Resposibility = 10.00",
                           "", "    Procedure = 99213  Modifiers = 25 59  ", "      Service Date = 01/05/2024",
                           "      Units Paid = 1", "", "      Billed = 100.00  Allowed = 70.00  Paid = 60.00",
                           "      Deductable = 10.00", "  Patient Responsibility Code : 45 = 5.00",
                           "    Contract Obligation = 30.00", ""}));
    // The claim-level CO 45 adjustment prints its reason description wrapped over three lines. The
    // LQ remark follows with its own description before the adjustment amount.
    EXPECT_TRUE(hasRun(d, {"Payer Claim Control Number = PAYER1", "Patient Claim Control Number = PCN1",
                           "Claim Adjustment Group = (CO)  Contractual Obligations",
                           "Claim Adjustment Reason Code = 45",
                           "Reason Description = Charge exceeds fee schedule/maximum",
                           "                     allowable or contracted/legislated",
                           "                     fee arrangement.",
                           "Claim Adjustment Reason Code = N504",
                           "Remark Description = Incomplete/invalid Work Status",
                           "                     Report.",
                           "Claim Adjustment Amount = 30.00"}));
    EXPECT_TRUE(hasRun(d, {"Facility Type Code = 11", "Claim Frequency  Code = 1",
                           "Service Provider Name = GOOD DOCTORS",
                           "Health Care Financing Administration National = 1234567893", ""}));
    // The set's header from remittest::header() closes the detail, including the single-PLB block
    // with its adjustment numbered 1.
    EXPECT_TRUE(hasRun(d, {"Transaction Handling : Remittance Information Only",
                           "Total Actual Provider Payment Amount : 945.00", "Transaction Type : Credit",
                           "Transaction Payment Method : Automated Clearing House",
                           "Transaction Date : 01/10/2024", "Trace Reference ID : 7170066655",
                           "Trace Originating Company ID : 1935665544",
                           "Receiver ID : RECEIVER1", "Production Date : 01/09/2024",
                           "Provider Adjustment Reference ID : PROV1", "Provider Adjustment Period  : 20241231",
                           "Provider Adjustment Reason Code 1 : WO", "Provider Adjustment Reason Code ID 1 : X",
                           "Provider Adjustment Amount 1 : -2", "Payer  : RUSHMORE LIFE",
                           "         10 SOUTH AVENUE", "         RAPID CITY, SD 55111",
                           "Payee  : ACME MEDICAL CENTER", "         1 CLINIC ROAD", "         TOWN, NY 10001",
                           "         Health Care Financing Administration National=5544667733",
                           "         Federal Taxpayer\x92s Identification Number=777667755"}));
    EXPECT_FALSE(hasLineContaining(d, "Segment("));
    // The payee's TJ reference is the last line, with no trailing blank line.
    EXPECT_EQ(d.back(), "         Federal Taxpayer\x92s Identification Number=777667755");
}

TEST(RemittanceDetail, ProviderAdjustmentBlocksByCount)
{
    // A set without PLB prints no provider adjustment lines at all.
    const Loaded none(remittance({"CLP*A*1*1*1*0"}));
    EXPECT_FALSE(hasLineContaining(remittanceDetailLines(none.fields, 1, RemitLayout::Detail), "Provider Adjustment"));
    // With two PLBs the detail switches to a count line and blocks numbered by segment, each block
    // covering its own adjustments.
    const Loaded two(remittance({"CLP*A*1*1*1*0", "PLB*P1*20241231*WO:A*5", "PLB*P2*20241231*FB:B*6*L6:C*7"}));
    const std::vector<std::string> d = remittanceDetailLines(two.fields, 1, RemitLayout::Detail);
    EXPECT_TRUE(hasRun(d, {"Provider Adjustment Segments : 2", "Provider Adjustment Reference ID Segment(1) : P1",
                           "Provider Adjustment Period Segment(1) : 20241231",
                           "Provider Adjustment Reason Code Segment(1) : WO",
                           "Provider Adjustment Reason ID Segment(1) : A",
                           "Provider Adjustment Amount Segment(1) : 5",
                           "Provider Adjustment Reference ID Segment(2) : P2"}));
    // The second PLB's first amount is followed directly by its second reason code.
    EXPECT_TRUE(hasRun(d, {"Provider Adjustment Amount Segment(2) : 6",
                           "Provider Adjustment Reason Code Segment(2) : L6"}));
    // The unnumbered single-PLB labels must not appear once there are several segments.
    EXPECT_FALSE(hasLineContaining(d, "Provider Adjustment Reference ID : "));
}

TEST(RemittanceDetail, LayoutTwoIsTheFieldDump)
{
    // The field dump lists the header, the 1000A and 1000B loops, then the claim's 2100 fields.
    // Its dates are raw and it has no description lines.
    const Loaded l(remittance({"CLP*PCN1*1*100*60*10", "DTM*232*20240101", "DTM*233*20240102"}));
    EXPECT_EQ(remittanceDetailLines(l.fields, 1, RemitLayout::FieldDump),
              (std::vector<std::string>{
                  "Transaction Handle Code : Remittance Information Only", "Transaction Total Payment Amount : 945.00",
                  "Transaction Debit/Credit : Credit", "Transaction Payment Method  : Automated Clearing House",
                  "Transaction Date : 20240110", "Tracer Reference ID : 7170066655",
                  "Tracer Original ID : 1935665544", "Receiver ID : RECEIVER1", "Production Date : 20240109",
                  " Loop - 1000A ", "  Payer Name : RUSHMORE LIFE", "  Payer Address : 10 SOUTH AVENUE",
                  "  Payer City : RAPID CITY", "  Payer State : SD", "  Payer Zip : 55111", " Loop - 1000B ",
                  "  Payee Name : ACME MEDICAL CENTER", "  Payee Address : 1 CLINIC ROAD", "  Payee City : TOWN",
                  "  Payee State : NY", "  Payee Zip : 10001", "     Loop - 2100 ",
                  "      Patient Control Number : PCN1", "      Claim Period Start : 20240101",
                  "      Claim Period End : 20240102"}));
    // The two layouts alternate, so repeated toggling cycles between them.
    EXPECT_EQ(nextLayout(RemitLayout::Detail), RemitLayout::FieldDump);
    EXPECT_EQ(nextLayout(RemitLayout::FieldDump), RemitLayout::Detail);
    // A claim number past the last claim gives no lines.
    EXPECT_TRUE(remittanceDetailLines(l.fields, 2, RemitLayout::Detail).empty());
}

TEST(RemittanceEob, FixedColumnsAndOtherResponsibilityCodes)
{
    // The first service line has a deductible, an other responsibility code and a contractual
    // amount. The second has a CAS with two reason codes, the second of which has an empty amount.
    const Loaded l(remittance({
        "CLP*PCN1*1*150*60*25*12*PAYER1",
        "NM1*QC*1*DOE*SALLY*Q***MI*P1",
        "SVC*HC:99213:25*100*60",
        "DTM*472*20240105",
        "CAS*PR*1*10",
        "CAS*PR*45*5",
        "CAS*CO*45*30",
        "AMT*B6*70",
        "SVC*HC:A0425*50*0",
        "CAS*PR*96*7**97*3",
    }));
    const std::vector<std::string> e = eobLines(l.fields, 1);
    EXPECT_TRUE(hasRun(e, {"Explanation of Benefits", "", "Patient:     DOE Q. SALLY", "",
                           "     Patient Member Identification Number :  P1", "", "",
                           "Status : Processed as Primary",
                           "Claim Filing Indicator = (12) Preferred Provider Organization (PPO)",
                           "Payer Claim Control Number = PAYER1", "", "       Billed Amount = 150.00",
                           "       Paid Amount = 60.00", "       Patient Resposibility = 25.00", "", kEobHeading}));
    // Locates the heading so that the rows below can be addressed as at[1], at[2] and at[3].
    auto at = std::find(e.begin(), e.end(), std::string(kEobHeading));
    ASSERT_NE(at, e.end());
    // Needs the heading and three rows: two service lines and one overflow row for the third other
    // code.
    ASSERT_GE(e.end() - at, 4);
    // Columns from 1: date, procedure at 13, modifiers at 19, billed ending at 38, allowed at
    // 40, deductible at 49, contractual at 82, paid at 91, other codes at 101.
    const std::string& first = at[1];
    ASSERT_GE(first.size(), 100u) << first;
    // The date is followed by two blanks, the procedure code, then its modifiers.
    EXPECT_EQ(first.substr(0, 21), "01/05/2024  99213 25 ");
    EXPECT_EQ(first.substr(29, 9), "   100.00");
    EXPECT_EQ(first.substr(39, 9), "    70.00");
    EXPECT_EQ(first.substr(48, 9), "    10.00");
    // No coinsurance or copay: the cells show ".00", as every absent amount of the table.
    EXPECT_EQ(first.substr(57, 24), "           .00      .00 ");
    EXPECT_EQ(first.substr(81, 9), "    30.00");
    EXPECT_EQ(first.substr(90, 9), "    60.00");
    EXPECT_EQ(first.substr(99), "      5.00  Patient Responsibility Code : 45");
    const std::string& second = at[2];
    ASSERT_GE(second.size(), 100u) << second;
    // A line without a date leaves the twelve date columns blank.
    EXPECT_EQ(second.substr(0, 18), std::string(12, ' ') + "A0425 ");
    EXPECT_EQ(second.substr(29, 9), "    50.00");
    EXPECT_EQ(second.substr(90, 9), "     0.00");
    // CAS*PR*96*7 puts reason 96 with amount 7 on the second line's own row.
    EXPECT_EQ(second.substr(99), "      7.00  Patient Responsibility Code : 96");
    // The claim's third other code starts a row of its own; 97 came only in CAS05, so its
    // amount is absent and shows ".00".
    EXPECT_EQ(at[3], std::string(106, ' ') + ".00  Patient Responsibility Code : 97");
    // Each amount column ends under its heading's end.
    EXPECT_EQ(std::string(kEobHeading).find("Billed") + 6, first.find("100.00") + 6);
    // The billed and paid figures end at the same columns as their headings.
    EXPECT_EQ(std::string(kEobHeading).find("Paid") + 4, first.find("60.00") + 5);
}

TEST(RemittanceEob, ClaimWithoutServiceLinesHasNoTable)
{
    // A claim without SVC segments.
    const Loaded l(remittance({"CLP*PCN1*4*100*0*0"}));
    const std::vector<std::string> e = eobLines(l.fields, 1);
    // Without service lines the EOB omits the service table and its heading.
    EXPECT_FALSE(hasLineContaining(e, "Serv. Date"));
    // The payer and payee sections are still set off by blank lines.
    EXPECT_TRUE(hasRun(e, {"", "", "Payer  : RUSHMORE LIFE"}));
    EXPECT_TRUE(hasRun(e, {"         RAPID CITY, SD 55111", "", "Payee  : ACME MEDICAL CENTER"}));
    // The detail layout likewise prints no procedure block.
    EXPECT_FALSE(hasLineContaining(remittanceDetailLines(l.fields, 1, RemitLayout::Detail), "Procedure ="));
}

TEST(RemittanceDetail, DescriptionsWrapAfterTwentyNineCharacters)
{
    const std::string thirty = "Exactly thirty characters long";
    ASSERT_EQ(thirty.size(), 30u);
    // Thirty characters containing no blank past the limit are kept on one line.
    EXPECT_EQ(wrappedDescription("Reason Description = ", thirty),
              std::vector<std::string>{"Reason Description = " + thirty});
    // The blank comes after 29 characters, so the text breaks there. The rest goes on a new line
    // indented 21 blanks, whatever the label's length.
    EXPECT_EQ(wrappedDescription("L = ", "abcdefghijklmnopqrstuvwxyzabc de"),
              (std::vector<std::string>{"L = abcdefghijklmnopqrstuvwxyzabc", std::string(21, ' ') + "de"}));
    // Here the blank is the 29th character, so there is no break.
    EXPECT_EQ(wrappedDescription("L = ", "abcdefghijklmnopqrstuvwxyzab cd"),
              std::vector<std::string>{"L = abcdefghijklmnopqrstuvwxyzab cd"});
}

TEST(RemittanceDetail, BadInputGivesLinesNotFaults)
{
    // Unknown reason and remark codes show the code; a CAS of 19 triples and a PLB of many
    // adjustments are read as far as their fields reach; odd amounts keep their text.
    std::string cas = "CAS*CO";
    // Builds a CAS with 19 triples, codes Z1 to Z19 with amounts 1 to 19 and quantity 1 each.
    for (int i = 1; i <= 19; ++i)
        cas += "*Z" + std::to_string(i) + "*" + std::to_string(i) + "*1";
    std::string plb = "PLB*P1*20241231";
    // Builds a PLB with 40 adjustments, WO:1 to WO:40 with amounts 1 to 40.
    for (int i = 1; i <= 40; ++i)
        plb += "*WO:" + std::to_string(i) + "*" + std::to_string(i);
    // The claim has odd amounts, an unknown reason code, an unknown remark code, one service line
    // and the long CAS. The long PLB belongs to the set.
    const Loaded l(remittance({"CLP*PCN1*1*12.*-5*1,000.00", "CAS*ZZ*999*4", "LQ*HE*X999", "SVC*HC:1*1*1", cas, plb}));
    const std::vector<std::string> d = remittanceDetailLines(l.fields, 1, RemitLayout::Detail);
    // Unknown codes are printed as their own description instead of failing.
    EXPECT_TRUE(hasRun(d, {"Claim Adjustment Reason Code = 999", "Reason Description = 999",
                           "Claim Adjustment Reason Code = X999", "Remark Description = X999"}));
    // "12." is shown as 12.00, and the comma-grouped amount keeps the text it was loaded as.
    EXPECT_TRUE(hasRun(d, {"Billed Amount = 12.00             Paid Amount = -5.00",
                           "Patient Resposibility = 1 000.00"}));
    // The detail shows adjustments only up to the sixth, whatever the PLB holds.
    EXPECT_TRUE(hasLineContaining(d, "Provider Adjustment Amount 6 : 6"));
    EXPECT_FALSE(hasLineContaining(d, "Provider Adjustment Amount 7"));
    // These pin what the lookup returns for the long CAS. A code index beyond what it reads yields
    // an empty string, not a fault.
    EXPECT_EQ(l.fields.serviceLineField(1, 1, "XPROCADJAMT1.1"), "21");
    EXPECT_EQ(l.fields.serviceLineField(1, 1, "PROCADJCODE1.1.18"), "Z6");
    EXPECT_EQ(l.fields.serviceLineField(1, 1, "PROCADJCODE1.1.21"), "");
    // The EOB still builds lines from the same bad input.
    EXPECT_FALSE(eobLines(l.fields, 1).empty());
}

TEST(RemittanceView, SearchMovesToTheNextRowContainingTheText)
{
    // Three claims whose patients are SALLY DOE, ANN ROE and JOHN DOE, in rows 0, 1 and 2.
    const viewer::SegmentTable t = remittest::load(
        remittance({"CLP*A1*1*1*1*0", "NM1*QC*1*DOE*SALLY", "CLP*A2*1*1*1*0", "NM1*QC*1*ROE*ANN", "CLP*A3*1*1*1*0",
                    "NM1*QC*1*DOE*JOHN"}));
    RemittanceView view(t, viewer::buildItemIndex(t, viewer::ItemField::Set), "835", "5010");
    EXPECT_EQ(view.title(), "View X12 835 Version 5010");
    x12test::FakeUi ui;
    // The fake UI hands out these answers in order, one for each search call below.
    ui.textAnswers = {std::string("doe"), std::string("doe"), std::string("ann")};
    // The search starts after the current row: from row 0, "doe" skips SALLY and finds JOHN in row
    // 2, matching regardless of letter case.
    EXPECT_EQ(view.search(ui, 0), std::optional<std::size_t>(2));
    // Nothing matches after the last row, and the search does not wrap. It returns nothing and
    // reports "doe Not Found".
    EXPECT_EQ(view.search(ui, 2), std::nullopt);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"doe Not Found"});
    EXPECT_EQ(view.search(ui, 0), std::optional<std::size_t>(1));
    // everyDetail and everyEob give one entry per claim.
    EXPECT_EQ(view.everyDetail().size(), 3u);
    EXPECT_EQ(view.everyEob().size(), 3u);
}

TEST(RemittanceSheets, PrintAllPutsEachClaimOnPagesOfItsOwn)
{
    const viewer::SegmentTable t = remittest::load(remittance({"CLP*A1*1*1*1*0", "CLP*A2*1*2*2*0"}));
    RemittanceView view(t, viewer::buildItemIndex(t, viewer::ItemField::Set), "835", "5010");
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    // The scripted screens answer the three print calls in order: printer, then clipboard, then
    // cancel.
    screens.destinations = {print::Destination::Printer, print::Destination::Clipboard, print::Destination::Cancel};
    // The last brace fixes the time and date strings, so the page headings do not depend on the
    // clock.
    print::PrintContext ctx{ui, system, screens, "", {"10:00:00", "01/02/24"}};

    EXPECT_EQ(printDataSheet(ctx, kRemittanceSheetTitle, view.everyDetail(), print::Orientation::Portrait),
              print::Destination::Printer);
    ASSERT_EQ(screens.previews.size(), 1u);
    const print::PageDocument& doc = screens.previews[0];
    EXPECT_EQ(doc.orientation, print::Orientation::Portrait);
    // Each claim's detail starts a page of its own, so two claims give two pages.
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_NE(doc.pages[0].textAt(2).find("Remittance Data Sheet"), std::string::npos);
    EXPECT_NE(doc.pages[1].textAt(5 + 3).find("Status : Processed as Primary"), std::string::npos)
        << doc.pages[1].textAt(8);
    EXPECT_EQ(screens.waits, std::vector<std::string>{"Printing Remittance Data Sheet ...."});

    EXPECT_EQ(printDataSheet(ctx, kEobTitle, view.everyEob(), print::Orientation::Landscape),
              print::Destination::Clipboard);
    // The clipboard text uses CRLF line ends and starts with the EOB title.
    EXPECT_EQ(system.clipboard.rfind("Explanation of Benefits\r\n", 0), 0u);
    // Searching from offset 1 finds the second claim's EOB title on a later line.
    EXPECT_NE(system.clipboard.find("\r\nExplanation of Benefits\r\n", 1), std::string::npos);

    EXPECT_EQ(printDataSheet(ctx, kEobTitle, view.everyEob(), print::Orientation::Landscape),
              print::Destination::Cancel);
    // A cancelled print adds no preview.
    EXPECT_EQ(screens.previews.size(), 1u);
}
