// Every 835 claim reads its values from its own loops and its own set: in files with two
// sets (seen merged and not), several interchanges, claims with and without service lines.
// Each value is checked against the segment it names, found here by a plain walk over the
// file as loaded, for every way a view can be handed the file.
#include "sets/remittance/format_report.h"
#include "sets/remittance/remit_extract.h"
#include "sets/remittance/remit_print_source.h"
#include "sets/remittance/remit_view.h"
#include "sets/view_request.h"

#include "remit_support.h"
#include "support/fake_ui.h"
#include "table/chosen_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

using namespace sets;

namespace {

// Reads the whole file as raw bytes. A path that cannot be opened yields an empty string rather
// than an exception, so a missing fixture surfaces as failed claim counts.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// X12_TEST_DATA is the data directory handed in by the build, and name is a path relative to it.
std::string data(const std::string& name) { return readFile(std::string(X12_TEST_DATA) + "/" + name); }

// Matches a whole line exactly, not a substring, so callers must spell out the label, separator
// and value in full.
bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What the segments of the file say about one claim, found without the loop tree: back to
// the set's ST, forward through its header to the first LX or CLP, forward from the CLP to
// the set's PLB, and the claim's rows up to the next claim, group of claims, PLB or trailer.
struct Expected {
    // Each header value keeps the first segment that carries it, through the first lambda below.
    // plb01 comes from the first PLB after the claim within the same set.
    std::string st02, bpr02, trn02, payer, payee, receiver, plb01;
    std::string clp01, clp03;
    std::vector<std::string> svc02, dos; // per service line: SVC02 and the DTM*472 date
    std::string trnText;
};

// Compares segment ids by value against a short list, which keeps the stop conditions of the walks
// below on one line each.
bool oneOf(std::string_view id, std::initializer_list<std::string_view> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// clp is a CLP row of the table as loaded. The function makes three independent walks: back to the
// set's ST, forward through the header, and forward through the claim's own rows. It never
// consults the loop tree, so it can witness the viewer's loop scoping.
Expected expectedOf(const viewer::SegmentTable& l, std::size_t clp)
{
    Expected e;
    // The walk back stops at row 0 when no ST precedes the claim, and st02 is then read from row
    // 0.
    std::size_t st = clp;
    while (st > 0 && l.id(st) != "ST")
        --st;
    e.st02 = l.element(st, 2);
    // The header ends at the first LX, CLP, SE or PLB. A set whose first claim comes before any LX
    // therefore still stops at that CLP, and no claim's segments are taken as header.
    for (std::size_t r = st + 1; r < l.size() && !oneOf(l.id(r), {"LX", "CLP", "SE", "PLB"}); ++r) {
        const std::string_view id = l.id(r), q = l.element(r, 1);
        // Keeps the first value seen for a slot, so a later N1*PR or REF*EV in the same header
        // cannot replace it.
        auto first = [&](std::string& slot, std::size_t element) {
            if (slot.empty())
                slot = l.element(r, element);
        };
        if (id == "BPR")
            first(e.bpr02, 2);
        else if (id == "TRN") {
            first(e.trn02, 2);
            e.trnText = l.trimmedText(r);
        } else if (id == "N1" && q == "PR")
            first(e.payer, 2);
        else if (id == "N1" && q == "PE")
            first(e.payee, 2);
        else if (id == "REF" && q == "EV")
            first(e.receiver, 2);
    }
    // Searches from the claim itself to the set's SE. A claim in a set without PLB keeps an empty
    // plb01, and the PLB of a later set is never reached.
    for (std::size_t r = clp; r < l.size() && l.id(r) != "SE"; ++r)
        if (l.id(r) == "PLB") {
            e.plb01 = l.element(r, 1);
            break;
        }
    e.clp01 = l.element(clp, 1);
    e.clp03 = l.element(clp, 3);
    // A claim's rows end at the next claim, LX, PLB or any trailer. This stops service lines and
    // dates from one claim being counted for the next.
    for (std::size_t r = clp + 1; r < l.size() && !oneOf(l.id(r), {"CLP", "LX", "PLB", "SE", "GE", "IEA"}); ++r) {
        if (l.id(r) == "SVC") {
            e.svc02.emplace_back(l.element(r, 2));
            // Each SVC opens an empty date slot. Only the first DTM*472 after it fills the slot,
            // and a DTM*472 before any SVC is ignored because dos is still empty.
            e.dos.emplace_back();
        } else if (l.id(r) == "DTM" && l.element(r, 1) == "472" && !e.dos.empty() && e.dos.back().empty()) {
            e.dos.back() = l.element(r, 2);
            // A date written as a range leaves DTM02 empty and carries the range in DTM06 after
            // the RD8 qualifier. The slot then holds the range as written, for example
            // "20240201-20240203".
            if (e.dos.back().empty() && l.element(r, 5) == "RD8")
                e.dos.back() = l.element(r, 6);
        }
    }
    return e;
}

// Pads with blanks or truncates to width, then adds one blank. For example, cut("AB", 4) gives
// "AB" plus two pad blanks plus one, five characters in all; width 20 always gives 21.
std::string cut(std::string s, std::size_t width)
{
    s.resize(width, ' ');
    return s + " ";
}

// Every view of every claim of the table against the file's segments.
void checkEveryClaim(const viewer::SegmentTable& t, const std::string& what)
{
    // Labels every failure below with the source and the way the table was built.
    SCOPED_TRACE(what);
    std::vector<std::size_t> clp;
    // The claims are counted in the table under test, which may be merged or a single batch or
    // set, not in the file as loaded.
    for (std::size_t r = 0; r < t.size(); ++r)
        if (t.id(r) == "CLP")
            clp.push_back(r);
    // An empty request string gives the default item index, the same one the scope tests build for
    // RemitFields.
    const viewer::ViewRequest request = viewer::makeViewRequest(t, "");
    const RemitFields fields(t, request.itemIndex);
    const RemittanceListing listing = buildRemittanceListing(t);
    const RemitPrintSource print(t);
    // All four views (field lookup, listing, print source and printed lines) must agree on the
    // claim count before any claim is indexed by k.
    ASSERT_EQ(fields.claimCount(), clp.size());
    ASSERT_EQ(listing.rows.size(), clp.size());
    ASSERT_EQ(print.claimCount(), clp.size());
    const std::vector<std::string> printed =
        remitListingLines(availableFields("835"), {"CLAIMPATCTL", "TRACEREFID", "PAYERNAME"}, print);
    ASSERT_EQ(printed.size(), clp.size()) << "one line per claim, none blank";
    // The expected values are read from the table the lookup reports as its source, at the row t
    // maps the claim to. Merged and extracted tables are thus checked against the segments as
    // loaded.
    const viewer::SegmentTable& l = fields.source();
    for (std::size_t k = 1; k <= clp.size(); ++k) {
        SCOPED_TRACE("claim " + std::to_string(k));
        // A claim row of t with no row in the loaded table would leave nothing to compare against,
        // so this is a hard stop for the claim.
        const std::optional<std::size_t> loaded = t.loadedRow(clp[k - 1]);
        ASSERT_TRUE(loaded);
        const Expected e = expectedOf(l, *loaded);
        EXPECT_EQ(fields.claimField(k, "CLAIMPATCTL"), e.clp01);
        // The billed amount starts right after the name column. Only as many characters as the
        // formatted amount has are compared, so column padding does not matter.
        EXPECT_EQ(listing.rows[k - 1].substr(kListingNameWidth, remitAmountText(e.clp03).size()),
                  remitAmountText(e.clp03));
        EXPECT_EQ(fields.remittanceField(k, "SETCONTROLNUMBER"), e.st02);
        EXPECT_EQ(fields.remittanceField(k, "TRANSTOTALPAYAMT"), e.bpr02);
        EXPECT_EQ(fields.remittanceField(k, "TRACEREFID"), e.trn02);
        EXPECT_EQ(fields.remittanceField(k, "PAYERNAME"), e.payer);
        EXPECT_EQ(fields.remittanceField(k, "PAYEENAME"), e.payee);
        EXPECT_EQ(fields.remittanceField(k, "RECEIVERID"), e.receiver);
        EXPECT_EQ(fields.providerAdjustmentField(k, "PROVADJREFID"), e.plb01);
        ASSERT_EQ(fields.serviceLineCount(k), e.svc02.size());
        for (std::size_t j = 1; j <= e.svc02.size(); ++j) {
            EXPECT_EQ(fields.serviceLineField(k, j, "PROCBILLEDAMT"), e.svc02[j - 1]) << "line " << j;
            EXPECT_EQ(fields.serviceLineField(k, j, "DATEOFSERVICE"), e.dos[j - 1]) << "line " << j;
        }

        const std::vector<std::string> detail = remittanceDetailLines(fields, k, RemitLayout::Detail);
        EXPECT_TRUE(contains(detail, "Patient Claim Control Number = " + e.clp01));
        // These checks run only when the set has the value, because an absent value may print no
        // line at all.
        if (!e.trn02.empty())
            EXPECT_TRUE(contains(detail, "Trace Reference ID : " + e.trn02));
        if (!e.bpr02.empty())
            EXPECT_TRUE(contains(remittanceDetailLines(fields, k, RemitLayout::FieldDump),
                                 "Transaction Total Payment Amount : " + e.bpr02));
        if (!e.payer.empty()) {
            EXPECT_TRUE(contains(detail, "Payer  : " + e.payer));
            EXPECT_TRUE(contains(eobLines(fields, k), "Payer  : " + e.payer));
        }
        const ClaimExtraction x = extractClaim(fields, k);
        ASSERT_TRUE(x.ok()) << x.problem;
        // The extracted text must hold the claim's own CLP followed by the segment terminator. The
        // terminator makes the match a whole segment, not a prefix of a longer one.
        EXPECT_NE(x.text.find(std::string(l.trimmedText(*loaded)) + l.delimiters().segment), std::string::npos);
        EXPECT_NE(x.text.find("ST*835*" + e.st02), std::string::npos);
        if (!e.trnText.empty())
            EXPECT_NE(x.text.find(e.trnText), std::string::npos);
        EXPECT_EQ(printed[k - 1], cut(e.clp01, 20) + cut(e.trn02, 20) + cut(e.payer, 20));
    }
    // Totals count each claim once.
    std::vector<std::string> billed;
    // The billed amounts are CLP03 of t's own claims, so a merged table whose claims appear once
    // must total each of them once.
    for (std::size_t r : clp)
        billed.emplace_back(t.element(r, 3));
    // The trailing blank keeps a longer total that merely starts with the same digits from
    // matching.
    EXPECT_NE(listing.summary.front().find("Billed = $" + remitTotal(billed) + " "), std::string::npos);
}

// A named file text. The name only labels failures.
struct Source {
    const char* name;
    std::string text;
};

// The last source joins two whole files with a newline, giving one text with interchanges of both
// files in it.
std::vector<Source> sources()
{
    return {
        {"real two sets", data("x12/835-moov-5010-x221a1-two-st.x12")},
        {"real one set", data("x12/835-lfh-5010-x221a1-managed-care.x12")},
        {"two sets, the second without BPR and a CLP before any LX", data("remit/835-hand-two-sets.x12")},
        {"three interchanges", data("remit/835-hand-three-interchanges.x12")},
        {"two real interchanges",
         data("x12/835-lfh-5010-x221a1-managed-care.x12") + "\n" + data("x12/835-moov-5010-x221a1-two-st.x12")},
    };
}

} // namespace

TEST(RemittanceScope, EveryClaimReadsItsOwnLoopsAndSetInEveryTable)
{
    // Each source is checked in every table the viewer can hand to a remittance view: as loaded,
    // with its sets merged, one interchange at a time and one set at a time.
    for (const Source& s : sources()) {
        const viewer::SegmentTable load = remittest::load(s.text);
        checkEveryClaim(load, std::string(s.name) + ", as loaded");
        checkEveryClaim(viewer::mergeSets(load), std::string(s.name) + ", merged");
        // Batches and sets are numbered from 1 up to the count of ISA or ST rows in the loaded
        // table.
        for (std::size_t k = 1; k <= viewer::countRows(load, "ISA"); ++k)
            checkEveryClaim(viewer::extractBatch(k, load), std::string(s.name) + ", batch " + std::to_string(k));
        for (std::size_t k = 1; k <= viewer::countRows(load, "ST"); ++k)
            checkEveryClaim(viewer::extractSet(k, load), std::string(s.name) + ", set " + std::to_string(k));
    }
}

TEST(RemittanceScope, TheCommandLinesTableNumbersClaimsAsItsListing)
{
    // Each file is loaded through the same path the command line uses, with neither optional
    // choice given and a fake UI for any prompts.
    for (const char* name : {"x12/835-moov-5010-x221a1-two-st.x12", "remit/835-hand-two-sets.x12",
                             "remit/835-hand-three-interchanges.x12"}) {
        x12test::FakeUi ui;
        const std::optional<viewer::SegmentTable> t =
            viewer::loadChosenTable(std::string(X12_TEST_DATA) + "/" + name, std::nullopt, std::nullopt, ui);
        // A file that fails to load stops this file's check, and the name in the message says
        // which one.
        ASSERT_TRUE(t) << name;
        checkEveryClaim(*t, std::string(name) + ", as the command line chooses it");
    }
}

// The same facts written out, so that the walk above is not the only witness.
TEST(RemittanceScope, MergedSetsShowTheSecondSetsPaymentTraceAndParties)
{
    // Both sets of this file are merged into one table, so claim 2 must still find the second
    // set's header through the merge.
    const viewer::SegmentTable merged = viewer::mergeSets(remittest::load(data("x12/835-moov-5010-x221a1-two-st.x12")));
    const RemitFields f(merged, viewer::makeViewRequest(merged, "").itemIndex);
    ASSERT_EQ(f.claimCount(), 2u);
    EXPECT_EQ(f.remittanceField(1, "TRANSTOTALPAYAMT"), "-6173.5");
    // The second claim must report the second set's payment amount, not the first set's.
    EXPECT_EQ(f.remittanceField(2, "TRANSTOTALPAYAMT"), "-6173.4");
    EXPECT_EQ(f.remittanceField(2, "SETCONTROLNUMBER"), "0002");
    // Each set has one PLB: the single-adjustment block, with the set's own amount.
    EXPECT_EQ(f.providerAdjustmentCount(2), 1u);
    const std::vector<std::string> d = remittanceDetailLines(f, 2, RemitLayout::Detail);
    EXPECT_TRUE(contains(d, "Total Actual Provider Payment Amount : -6173.40"));
    EXPECT_TRUE(contains(d, "Provider Adjustment Amount 1 : 6173.4"));
    // With a single PLB the detail uses the unnumbered block, so no line may carry the "Segment("
    // numbering.
    EXPECT_FALSE(std::any_of(d.begin(), d.end(), [](const std::string& s) { return s.find("Segment(") != s.npos; }));
    const ClaimExtraction x = extractClaim(f, 2);
    // The extraction of claim 2 must carry its own set's BPR and not the first set's.
    EXPECT_NE(x.text.find("BPR*H*-6173.4*"), std::string::npos);
    EXPECT_EQ(x.text.find("BPR*H*-6173.5*"), std::string::npos);
}

TEST(RemittanceScope, ASetWithoutBprAndAClaimBeforeAnyLx)
{
    const viewer::SegmentTable t = remittest::load(data("remit/835-hand-two-sets.x12"));
    const RemitFields f(t, viewer::makeViewRequest(t, "").itemIndex);
    // The hand-made file holds five claims across its two sets.
    ASSERT_EQ(f.claimCount(), 5u);
    // Claim 3 opens set 2 without an LX; the set has no BPR, so no payment, but its own trace.
    EXPECT_EQ(f.claimField(3, "CLAIMPATCTL"), "PCN-B1");
    // A set without BPR gives empty payment fields rather than the earlier set's values.
    EXPECT_EQ(f.remittanceField(3, "TRANSTOTALPAYAMT"), "");
    EXPECT_EQ(f.remittanceField(3, "TRACEREFID"), "CHECK-TWO");
    EXPECT_EQ(f.remittanceField(3, "PAYERADDRESS1"), "200 SECOND AVENUE");
    // An empty payee address shows that the second set's parties do not fall back to the first
    // set's.
    EXPECT_EQ(f.remittanceField(3, "PAYEEADDRESS1"), "");
    EXPECT_EQ(f.serviceLineCount(3), 1u);
    EXPECT_EQ(f.providerAdjustmentCount(3), 2u);
    EXPECT_EQ(f.providerAdjustmentCount(1), 1u);
    const std::vector<std::string> d = remittanceDetailLines(f, 3, RemitLayout::Detail);
    // Without a BPR in its set, the claim's detail must not show that payment total.
    EXPECT_FALSE(contains(d, "Total Actual Provider Payment Amount : 1150.00"));
    EXPECT_TRUE(contains(d, "Provider Adjustment Segments : 2"));
    // A claim without lines (claim 2) and the claim after LX*2 (claim 4) keep to their loops.
    EXPECT_EQ(f.serviceLineCount(2), 0u);
    EXPECT_EQ(f.claimField(2, "PATLNAME"), "SHORT");
    // Asking for a service line that a claim does not have gives an empty value, not a fault.
    EXPECT_EQ(f.serviceLineField(2, 1, "PROCBILLEDAMT"), "");
    EXPECT_EQ(f.claimField(4, "PATFNAME"), "DAVID");
    EXPECT_EQ(f.remittanceField(4, "PAYERNAME"), "SECOND PAYER MUTUAL");
}

TEST(RemittanceScope, LineValuesStopAtTheNextLineAndClaimValuesAtTheNextClaim)
{
    // Claim A has two service lines, and only the first has a date and a REF. Claim B has a
    // patient, a statement date and one dated line. Each later check proves that a value stays
    // inside its own line or claim.
    const remittest::Loaded l(remittest::remittance({
        "LX*1",
        "CLP*A*1*100*80*20*12",
        "SVC*HC:1*60*50",
        "DTM*472*20240101",
        "REF*6R*FIRST",
        "SVC*HC:2*40*30",
        "CLP*B*1*10*10*0*12",
        "NM1*QC*1*ROE*ANN",
        "DTM*232*20240301",
        "SVC*HC:3*10*10",
        "DTM*472*20240302",
    }));
    EXPECT_EQ(l.fields.serviceLineField(1, 2, "DATEOFSERVICE"), "");
    EXPECT_EQ(l.fields.serviceLineField(1, 2, "PROCCTLNUMBER"), "");
    EXPECT_EQ(l.fields.serviceLineField(1, 1, "PROCCTLNUMBER"), "FIRST");
    // The NM1*QC and DTM*232 come after CLP*B, so claim A has no patient name and no statement
    // start.
    EXPECT_EQ(l.fields.claimField(1, "PATLNAME"), "");
    EXPECT_EQ(l.fields.claimField(1, "CLAIMMSTATEMENTPERIODSTART"), "");
    EXPECT_EQ(l.fields.claimField(2, "CLAIMMSTATEMENTPERIODSTART"), "20240301");
    EXPECT_EQ(l.fields.serviceLineField(2, 1, "DATEOFSERVICE"), "20240302");
}

TEST(RemittanceScope, ServiceDatesWrittenAsARange)
{
    const viewer::SegmentTable t = remittest::load(data("remit/835-hand-two-sets.x12"));
    const RemitFields f(t, viewer::makeViewRequest(t, "").itemIndex);
    // A service date written as a range is returned as its raw range text.
    EXPECT_EQ(f.serviceLineField(1, 1, "DATEOFSERVICE"), "20240201-20240203");
    EXPECT_TRUE(
        contains(remittanceDetailLines(f, 1, RemitLayout::Detail), "      Service Date = 02/01/2024 - 02/03/2024"));
    const std::vector<std::string> eob = eobLines(f, 1);
    EXPECT_TRUE(std::any_of(eob.begin(), eob.end(),
                            [](const std::string& s) { return s.starts_with("02/01/2024 - 02/03/2024 99213 "); }));
}

// In a merged view the report puts each later set's ST and header back in front of its claims.
TEST(RemittanceScope, TheReportOfMergedSetsKeepsEverySetsHeader)
{
    const viewer::SegmentTable merged = viewer::mergeSets(remittest::load(data("x12/835-moov-5010-x221a1-two-st.x12")));
    // reportRows gives one text row per reported segment. Matching on the row's end ignores
    // whatever precedes the segment text.
    const std::vector<std::string> rows = reportRows(merged);
    // Returns the index of the first row ending with the text, or rows.size() when none does. An
    // absent segment therefore compares as later than every found one.
    auto at = [&](const std::string& text) {
        return std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.ends_with(text); }) -
               rows.begin();
    };
    const auto st2 = at("ST*835*0002"), bpr2 = at("BPR*H*-6173.4*C*NON************20110726");
    const auto clp2 = at("CLP*9999999*4*385.20*0*385.20*12*999999999999*13*2");
    // Guards against the claim row being absent, in which case its index would equal rows.size()
    // and the order checks below would be meaningless.
    ASSERT_LT(clp2, static_cast<long>(rows.size()));
    // The first set's trailer must come before the second set's restored ST, which in turn
    // precedes that set's BPR and its claim.
    EXPECT_LT(at("SE*31*0001"), st2);
    EXPECT_LT(st2, bpr2);
    EXPECT_LT(bpr2, clp2);
    // Every row of the file but the GE... IEA envelope stands in the report once.
    EXPECT_EQ(rows.size(), merged.size() + 15);
    // A set seen alone has nothing put back.
    const viewer::SegmentTable alone =
        viewer::extractSet(2, remittest::load(data("x12/835-moov-5010-x221a1-two-st.x12")));
    // An extracted single set has no later set whose header needs restoring, so it yields exactly
    // one report row per table row.
    EXPECT_EQ(reportRows(alone).size(), alone.size());
}
