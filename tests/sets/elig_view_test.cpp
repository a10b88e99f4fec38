// The 270/271 eligibility view: items, subscriber and benefit fields, listing and detail.

#include "sets/eligibility/elig_view.h"

#include "print/print_lines.h"
#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/temp_dir.h"
#include "viewer/print_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using sets::EligibilityView;
using viewer::SegmentTable;

namespace {

// Parses interchange text with the '~', '*' and ':' delimiters used by every generated set in this
// file.
SegmentTable tableOf(const std::string& text) { return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'}); }

// A set of the type with the body; the ISA names the version (its ISA11 is "^").
SegmentTable eligibility(const std::string& type, const std::vector<std::string>& body,
                         const std::string& version = "00501")
{
    // The generated ISA names version 00501. The first "*00501*" is replaced with the requested
    // version, such as 00401, which decides whether EB03 and EQ01 repetitions are split.
    std::string text = x12test::interchange({x12test::set(type, "0001", body)});
    text.replace(text.find("*00501*"), 7, "*" + version + "*");
    return tableOf(text);
}

std::string fixturePath(const std::string& name) { return std::string(X12_TEST_DATA) + "/x12/" + name; }

SegmentTable fixture(const std::string& name)
{
    x12test::FakeUi ui;
    return viewer::loadFile(fixturePath(name), ui, false).table;
}

// Brackets each line so blanks show in failure messages.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += "[" + l + "]\n";
    return all;
}

::testing::AssertionResult hasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run)
{
    if (std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "run starting [" << run.front() << "] not in:\n" << joined(lines);
}

// Builds a payer level (HL code 20), an information receiver level (HL code 21 with NM1*1P) and
// one subscriber level (HL code 22) holding the given segments, so the subscriber is item 1.
std::vector<std::string> subscriberLevels(const std::vector<std::string>& subscriber)
{
    std::vector<std::string> body = {"BHT*0022*11*1*20240101*1200",     "HL*1**20*1",
                                     "NM1*PR*2*PAYER*****PI*1",         "HL*2*1*21*1",
                                     "NM1*1P*1*JONES*MARCUS*Q***SV*77", "HL*3*2*22*0"};
    body.insert(body.end(), subscriber.begin(), subscriber.end());
    return body;
}

} // namespace

TEST(EligibilityView, RealRequestsAndResponses)
{
    struct Case {
        const char* file;
        const char* type;
        std::vector<std::string> listing;
    };
    // Each fixture's whole listing. The dependent request lists a single blank line, and the
    // rejected response lists its reason code with the reason text on a second line.
    const Case cases[] = {
        {"270-lfh-5010-x279a1-dependent.x12", "270", {" "}},
        {"270-lfh-edi-5010-x279a1-one-line.x12", "270", {"DOE JOHN"}},
        {"271-lfh-5010-x279a1-error-aaa.x12", "271", {"Reject Reason = 50", "  Provider Ineligible For Inquiries"}},
        {"271-nodex12-5010-x279a1.x12", "271", {"BELMAR R. ALBERT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SegmentTable t = fixture(c.file);
        // The set type passed to EligibilityView decides whether the detail reads as a request or
        // a response.
        EXPECT_EQ(sets::eligibilityListing(EligibilityView(t, c.type)), c.listing);
    }

    const SegmentTable dependent = fixture("270-lfh-5010-x279a1-dependent.x12");
    const std::vector<std::string> request = sets::eligibilityDetail(EligibilityView(dependent, "270"), 1);
    // The DMG is the dependent's (HL*4*3*23): the subscriber shows no date of birth.
    EXPECT_EQ(request, (std::vector<std::string>{
                           "Request", "", "          Member Number : 11122333301", "", "Dependent:", "     SMITH MARY",
                           "", "Information Receiver  : JONES MARCUS ", "       Service Provider Number : 2000034", "",
                           "Trace Reference ID  : 93175-012547", "Trace Original ID  : 9877281234", "",
                           " Eligibility Benefit Inqury Code  : 30",
                           " Eligibility Benefit Inqury Description  : Health Benefit Plan Coverage"}))
        << joined(request);

    const SegmentTable rejected = fixture("271-lfh-5010-x279a1-error-aaa.x12");
    // The rejected response's AAA values appear in the detail, with the reason text on its own
    // line under the code.
    EXPECT_TRUE(hasRun(sets::eligibilityDetail(EligibilityView(rejected, "271"), 1),
                       {"Requested Valid Response Code  : Y", "Requested Valid Reject Reason Code  : 50",
                        "  Provider Ineligible For Inquiries", "Requested Valid Follow Up Action Code  : N"}));

    const SegmentTable response = fixture("271-nodex12-5010-x279a1.x12");
    const EligibilityView view(response, "271");
    // This response's item 1 has nine benefits.
    EXPECT_EQ(view.benefitCount(1), 9u);
    const std::vector<std::string> lines = sets::eligibilityDetail(view, 1);
    EXPECT_TRUE(hasRun(lines, {"Subscriber:", "     BELMAR R. ALBERT", "     1029 SALEM AVE",
                               "     WOODBURY, NJ 080966062", "          Member Number : 9UY4R33KV83"}));
    // A benefit block ends with an empty line when another block follows.
    EXPECT_TRUE(hasRun(lines, {"", "Benefit Eligability Information :Active Coverage",
                               "Service Type  : Pharmacy  Service Type Code : 88", ""}));
    // Every repetition of EB03 looked up, texts joined.
    EXPECT_TRUE(
        hasRun(lines, {"Benefit Eligability Information :Non-Covered",
                       "Service Type  : Routine (Preventive) Dental, Long Term Care  Service Type Code : 41^54"}));
    EXPECT_TRUE(hasRun(lines, {"Benefit Eligability Information :Co-Insurance",
                               "Service Type  : Health Benefit Plan Coverage  Service Type Code : 30",
                               "Insurance Type  : Qualified Medicare Beneficiary", "Plan Description : Medicare Part B",
                               "Time Period : Visit", ""}));
    // EB07 of 0: no amount line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Monetary"); }),
              0);
}

TEST(EligibilityView, BenefitsInSegmentOrderWithTheirTexts)
{
    // The first EB03 repeats three codes separated by '^'. ZZZ is not a listed service type, so it
    // is dropped from the text but kept in SERVICECODE.
    const SegmentTable t = eligibility("271", subscriberLevels({
                                                  "NM1*IL*1*DOE*JOHN*Q***ZZ*ABC123",
                                                  "REF*1L*GRP9",
                                                  "DMG*D8*19800101*F",
                                                  "EB*1*IND*1^ZZZ^35*MB*GOLD PLAN*23*150.5",
                                                  "EB*C*FAM*30**PLAN B*29*0",
                                                  "EB*B**33***27*-5",
                                              }));
    const EligibilityView view(t, "271");
    ASSERT_EQ(view.benefitCount(1), 3u);
    EXPECT_EQ(view.benefit(1, 1, "SERVICETYPE"), "Medical Care, Dental Care");
    EXPECT_EQ(view.benefit(1, 1, "SERVICECODE"), "1^ZZZ^35");
    EXPECT_EQ(view.benefit(1, 1, "INSURANCETYPE"), "Medicare Part B");
    EXPECT_EQ(view.benefit(1, 3, "BENEFITCODE"), "B");
    // Benefit numbers are 1-based; benefit 0 and numbers past the count give empty text.
    EXPECT_EQ(view.benefit(1, 4, "BENEFITCODE"), "");
    EXPECT_EQ(view.benefit(1, 0, "BENEFITCODE"), "");
    const std::vector<std::string> lines = sets::eligibilityDetail(view, 1);
    // The subscriber name is shown as last name, middle initial with a period, then first name.
    // The ZZ identifier qualifier is shown as its text.
    EXPECT_TRUE(hasRun(lines, {"Subscriber:", "     DOE Q. JOHN", "          Mutually Defined : ABC123",
                               "          Group or Policy Number : GRP9", "          Date of Birth : 19800101",
                               "          Gender : Female"}));
    // EB02 gives the coverage level, EB04 the insurance type, EB05 the plan description and EB06
    // the time period. EB07 150.5 is shown as written; 0 and -5 add no amount line, and empty
    // elements add no line.
    EXPECT_TRUE(hasRun(lines, {"", "Benefit Eligability Information :Active Coverage", "Coverage Level  : Individual",
                               "Service Type  : Medical Care, Dental Care  Service Type Code : 1^ZZZ^35",
                               "Insurance Type  : Medicare Part B", "Plan Description : GOLD PLAN",
                               "Time Period : Calendar Year", "Monetary Amount : 150.5", "",
                               "Benefit Eligability Information :Deductable", "Coverage Level  : Family",
                               "Service Type  : Health Benefit Plan Coverage  Service Type Code : 30",
                               "Plan Description : PLAN B", "Time Period : Remaining", "",
                               "Benefit Eligability Information :Co-Payment",
                               "Service Type  : Chiropractic  Service Type Code : 33", "Time Period : Visit"}));
    // The detail ends on the last benefit's last line, with no empty line after it.
    EXPECT_EQ(lines.back(), "Time Period : Visit");
}

TEST(EligibilityView, RepetitionSeparatorOnlyFromVersion5010)
{
    struct Case {
        const char* version;
        const char* eb03;
        const char* text;
    };
    // For version 00501 EB03 is split on '^' and each known code is looked up. Unknown codes and
    // empty repetitions are skipped, and when no part is known the text is empty. For 00401 the
    // whole value is one code, so 1^33 finds nothing.
    const Case cases[] = {
        {"00501", "1^33^35", "Medical Care, Chiropractic, Dental Care"},
        {"00501", "ZZZ^YYY", ""},
        {"00501", "^1^", "Medical Care"},
        {"00501", "35", "Dental Care"},
        {"00401", "1^33", ""},
        {"00401", "35", "Dental Care"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.eb03);
        const SegmentTable t =
            eligibility("271", subscriberLevels({"NM1*IL*1*DOE", std::string("EB*1**") + c.eb03}), c.version);
        EXPECT_EQ(EligibilityView(t, "271").benefit(1, 1, "SERVICETYPE"), c.text);
    }
    // benefitCodeText takes a list number, the code and the repetition separator; a separator of 0
    // turns splitting off.
    EXPECT_EQ(sets::benefitCodeText(3, "1^33", '^'), "Medical Care, Chiropractic");
    EXPECT_EQ(sets::benefitCodeText(3, "1^33", 0), "");
    EXPECT_EQ(sets::benefitCodeText(1, "CB", '^'), "Coverage Basis");
}

TEST(EligibilityView, InformationReceiverChoice)
{
    struct Case {
        std::vector<std::string> entities;
        const char* name;
        const char* id;
    };
    const Case cases[] = {
        {{"NM1*1P*1*JONES*MARCUS*Q***SV*77"},
         "Information Receiver  : JONES MARCUS Q",
         "       Service Provider Number : 77"},
        {{"NM1*1P*1*JONES*MARCUS****SV*77", "NM1*FA*2*FACILITY*****XX*88"},
         "Information Receiver  : FACILITY",
         "       National Provider Identifier : 88"},
        // P5 comes later in the list than FA: it wins wherever it stands in the file.
        {{"NM1*P5*2*PLAN SPONSOR*****FI*99", "NM1*1P*1*JONES", "NM1*FA*2*FACILITY*****XX*88"},
         "Information Receiver  : PLAN SPONSOR",
         "       Federal Taxpayer Identification Number : 99"},
        // NM103, a blank, NM104, a blank, NM105: the blanks stay where parts are empty.
        {{"NM1*1P*2*CLINIC*****ZZ*55"}, "Information Receiver  : CLINIC  ", "       Code Error = ZZ : 55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The payer and receiver levels come first, and each case's entities go into the receiver
        // level before the subscriber level.
        std::vector<std::string> body = {"HL*1**20*1", "NM1*PR*2*PAYER", "HL*2*1*21*1"};
        body.insert(body.end(), c.entities.begin(), c.entities.end());
        body.insert(body.end(), {"HL*3*2*22*0", "NM1*IL*1*DOE*JOHN"});
        const SegmentTable t = eligibility("270", body);
        EXPECT_TRUE(hasRun(sets::eligibilityDetail(EligibilityView(t, "270"), 1), {c.name, c.id}));
    }
    // Without a receiver level the receiver fields are empty. LINE is a fixed separator field of
    // 90 dashes.
    const SegmentTable none = eligibility("270", {"HL*3*2*22*0", "NM1*IL*1*DOE*JOHN"});
    EXPECT_EQ(EligibilityView(none, "270").field(1, "INFORMATIONRECEIVERNAME"), "");
    EXPECT_EQ(EligibilityView(none, "270").field(1, "INFORMATIONRECEIVERIDTYPEDESC"), "");
    EXPECT_EQ(EligibilityView(none, "270").field(1, "LINE"), std::string(90, '-'));
}

TEST(EligibilityView, WithoutSubscriberLevels)
{
    auto listing = [](const std::string& type, const std::vector<std::string>& body) {
        const SegmentTable t = eligibility(type, body);
        return sets::eligibilityListing(EligibilityView(t, type));
    };
    // A request with no subscriber level lists a single placeholder line.
    EXPECT_EQ(listing("270", {"HL*1**20*1", "NM1*PR*2*PAYER"}), std::vector<std::string>{"No Requests Detected"});
    // A response without subscribers lists the reject reason from AAA03 and its text. A blank
    // AAA03 gives "Reject Reason Code Blank ", and an unknown code gives an empty text line.
    EXPECT_EQ(listing("271", {"HL*1**20*1", "AAA*N**42*R"}),
              (std::vector<std::string>{"Reject Reason = 42", "  Unable to Respond at Current Time"}));
    EXPECT_EQ(listing("271", {"HL*1**20*1", "AAA*N"}), std::vector<std::string>{"Reject Reason Code Blank "});
    EXPECT_EQ(listing("271", {"HL*1**20*1", "AAA*N**XX"}), (std::vector<std::string>{"Reject Reason = XX", "  "}));
    // An item that does not exist shows nothing.
    const SegmentTable one = eligibility("270", subscriberLevels({"NM1*IL*1*DOE"}));
    // Item 2 does not exist, so only the Request heading comes back.
    EXPECT_EQ(sets::eligibilityDetail(EligibilityView(one, "270"), 2), std::vector<std::string>{"Request"});
}

TEST(EligibilityView, ItemsEndAtTheNextSubscriber)
{
    const SegmentTable t = eligibility("271", {
                                                  "HL*1**20*1",
                                                  "NM1*PR*2*PAYER",
                                                  "HL*2*1*21*1",
                                                  "NM1*1P*1*JONES",
                                                  "HL*3*2*22*1",
                                                  "NM1*IL*1*DOE*JOHN",
                                                  "DMG*D8*19700101*M",
                                                  "HL*4*3*23*0",
                                                  "NM1*03*1*DOE*KID****MI*K1",
                                                  "EB*1**30",
                                                  "HL*5*2*22*0",
                                                  "NM1*IL*1*ROE*ANN",
                                                  "EB*6**30",
                                                  "EB*6**1",
                                              });
    const EligibilityView view(t, "271");
    // Only subscriber levels (HL code 22) start items. The dependent level HL*4 (code 23) stays in
    // item 1, and HL*5 starts item 2.
    ASSERT_EQ(view.itemCount(), 2u);
    EXPECT_EQ(sets::eligibilityListing(view), (std::vector<std::string>{"DOE JOHN", "ROE ANN"}));
    EXPECT_EQ(view.benefitCount(1), 1u);
    EXPECT_EQ(view.benefitCount(2), 2u);
    // Item 1's DMG does not carry over into item 2.
    EXPECT_EQ(view.field(2, "SUBDOB"), "");
    EXPECT_EQ(view.benefit(2, 2, "BENEFIT"), "Inactive");
    // The dependent section follows the subscriber's gender line and shows the dependent's own
    // identifier.
    EXPECT_TRUE(hasRun(sets::eligibilityDetail(view, 1),
                       {"          Gender : Male", "", "Dependent:", "     DOE KID", "     Dependent  :  K1"}));
}

TEST(EligibilityView, ItemsEndAtTheNextPayerOrReceiver)
{
    // Two payers, the first with two receivers, each holding subscribers; the second receiver
    // and the second payer carry addresses and reject reasons of their own.
    const SegmentTable t = eligibility("271", {
                                                  "HL*1**20*1",
                                                  "NM1*PR*2*FIRST PAYER*****PI*111",
                                                  "HL*2*1*21*1",
                                                  "NM1*1P*1*JONES*MARCUS****SV*77",
                                                  "HL*3*2*22*0",
                                                  "NM1*IL*1*DOE*JOHN****MI*S1",
                                                  "EB*1**30",
                                                  "HL*4*1*21*1",
                                                  "NM1*1P*2*SECOND CLINIC*****XX*1234567893",
                                                  "N3*1 RECEIVER WAY",
                                                  "N4*TOWN*NY*10001",
                                                  "AAA*Y**43*C",
                                                  "HL*5*4*22*1",
                                                  "NM1*IL*1*ROE*ANN****MI*S2",
                                                  "EB*6**30",
                                                  "HL*6*5*23*0",
                                                  "NM1*03*1*ROE*KID",
                                                  "EB*1**1",
                                                  "HL*7**20*1",
                                                  "NM1*PR*2*SECOND PAYER*****PI*222",
                                                  "AAA*N**42*R",
                                                  "HL*8*7*21*1",
                                                  "NM1*1P*2*THIRD CLINIC",
                                                  "HL*9*8*22*0",
                                                  "NM1*IL*1*POE*PAT****MI*S3",
                                                  "N3*9 SUBSCRIBER ROAD",
                                                  "EB*1**35",
                                              });
    const EligibilityView view(t, "271");
    ASSERT_EQ(view.itemCount(), 3u);
    EXPECT_EQ(sets::eligibilityListing(view), (std::vector<std::string>{"DOE JOHN", "ROE ANN", "POE PAT"}));
    struct Case {
        std::size_t item;
        const char* endsAt;
        std::size_t benefits;
        const char* address;
    } cases[] = {
        {1, "HL*4*1*21*1", 1, ""},
        {2, "HL*7**20*1", 2, ""},        // the dependent level stays with its subscriber
        {3, "", 1, "9 SUBSCRIBER ROAD"}, // the last runs to the end of the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // itemRows gives the item's row range; second is the first row past the item.
        const auto rows = view.itemRows(c.item);
        ASSERT_TRUE(rows);
        // For the last item, second is the table size, so there is no row to read and an empty
        // string is expected.
        EXPECT_EQ(rows->second < t.size() ? t.trimmedText(rows->second) : "", c.endsAt);
        EXPECT_EQ(view.benefitCount(c.item), c.benefits);
        EXPECT_EQ(view.field(c.item, "SUBADDR1"), c.address);
        // Neither the receiver's nor the payer's reject reason is the subscriber's.
        EXPECT_EQ(view.field(c.item, "REQVALREJECTREASONCODE"), "");
        const std::vector<std::string> detail = sets::eligibilityDetail(view, c.item);
        EXPECT_EQ(std::count_if(detail.begin(), detail.end(),
                                [](const std::string& l) { return l.starts_with("Requested Valid"); }),
                  0)
            << joined(detail);
    }
    // Item 2's dependent level gives its DEPLNAME, and item 1 has no dependent.
    EXPECT_EQ(view.field(2, "DEPLNAME"), "ROE");
    EXPECT_EQ(view.field(1, "DEPLNAME"), "");
}

TEST(EligibilityView, TwoHundredBenefits)
{
    std::vector<std::string> subscriber = {"NM1*IL*1*DOE*JOHN"};
    // EB01 alternates between B and 1. EB03 repeats two codes in 1..99. EB07 is 0 for every third
    // benefit and 10 otherwise.
    for (int i = 0; i < 200; ++i)
        subscriber.push_back("EB*" + std::string(i % 2 ? "1" : "B") + "**" + std::to_string(1 + i % 99) + "^" +
                             std::to_string(1 + (i + 1) % 99) + "***27*" + (i % 3 ? "10" : "0"));
    const SegmentTable t = eligibility("271", subscriberLevels(subscriber));
    const EligibilityView view(t, "271");
    ASSERT_EQ(view.benefitCount(1), 200u);
    const std::vector<std::string> lines = sets::eligibilityDetail(view, 1);
    auto count = [&](const std::string& start) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    };
    EXPECT_EQ(count("Benefit Eligability Information :"), 200);
    EXPECT_EQ(count("Service Type  : "), 200);
    // i % 3 is nonzero for 133 of i = 0..199 (200 minus the 67 multiples of three), so there are
    // 133 amount lines, all of them 10.
    EXPECT_EQ(count("Monetary Amount : 10"), 133);
    EXPECT_EQ(count("Monetary Amount : "), 133);
    // Benefit 200 is i = 199: 1 + 199 % 99 = 2 and 1 + 200 % 99 = 3, which gives 2^3.
    EXPECT_EQ(view.benefit(1, 200, "SERVICECODE"), "2^3");
    EXPECT_EQ(view.benefit(1, 200, "SERVICETYPE"), "Surgical, Consultation");
}

TEST(EligibilityView, AmountsShownOnlyAboveZero)
{
    struct Case {
        const char* amount;
        bool shown;
    };
    // An amount is shown only when it reads as a number above zero, and then exactly as written. "
    // 7 " counts despite its blanks, while 0, 0.00, empty, -5, ABC and 5X do not.
    for (const Case& c : {Case{"12.5", true}, Case{"0", false}, Case{"0.00", false}, Case{"", false}, Case{"-5", false},
                          Case{"ABC", false}, Case{"5X", false}, Case{" 7 ", true}}) {
        SCOPED_TRACE(c.amount);
        // Six separators after EB01 put the amount in EB07.
        const SegmentTable t =
            eligibility("271", subscriberLevels({"NM1*IL*1*DOE", std::string("EB*1******") + c.amount}));
        const std::vector<std::string> lines = sets::eligibilityDetail(EligibilityView(t, "271"), 1);
        EXPECT_EQ(lines.back() == "Monetary Amount : " + std::string(c.amount), c.shown) << joined(lines);
    }
}

TEST(EligibilityPrint, EveryRealFileBothViews)
{
    testing_support::TempDir dir(true);
    x12test::FakeUi ui;
    for (const char* file : {"270-lfh-5010-x279a1-dependent.x12", "270-lfh-edi-5010-x279a1-one-line.x12",
                             "271-lfh-5010-x279a1-error-aaa.x12", "271-nodex12-5010-x279a1.x12"}) {
        SCOPED_TRACE(file);
        const SegmentTable t = fixture(file);
        // The set type is the first three characters of the file name.
        const std::string type = std::string(file).substr(0, 3);
        const EligibilityView view(t, type);
        std::ostringstream listing, detail, set;
        // The printed output must equal the library's lines joined with print::joinLines, so
        // printing adds only the line joins.
        ASSERT_EQ(viewer::printView({"elig-listing", fixturePath(file), {}, {}, {}, {}}, listing, ui), 0);
        EXPECT_EQ(listing.str(), print::joinLines(sets::eligibilityListing(view)));
        ASSERT_EQ(viewer::printView({"elig-detail", fixturePath(file), 1, {}, {}, {}}, detail, ui), 0);
        EXPECT_EQ(detail.str(), print::joinLines(sets::eligibilityDetail(view, 1)));
        // A 270 detail starts with the Request heading and a 271 detail with the Response heading.
        EXPECT_TRUE(detail.str().starts_with(type == "270" ? "Request\r\n" : "Response\r\n"));
        // Item 1, addressed through the later arguments instead of the item argument, prints the
        // same detail.
        ASSERT_EQ(viewer::printView({"elig-detail", fixturePath(file), {}, 1, 1, {}}, set, ui), 0);
        EXPECT_EQ(set.str(), detail.str());
    }
}

// Each value of an item names the segment it comes from: the subscriber's in its own level
// (never its dependent's), the dependent's in the dependent's level, the receiver in the
// receiver level above the item (not a benefit's related entity), and items numbered in file
// order across two interchanges.
TEST(EligibilityView, ItemsReadTheirOwnLevels)
{
    const std::string file = std::string(X12_TEST_DATA) + "/views/271-5010-subscriber-dependent-two-interchanges.x12";
    x12test::FakeUi loadUi;
    // Loads the file with the viewer's own loader, so both interchanges land in one table.
    const SegmentTable t = viewer::loadFile(file, loadUi, false).table;
    const EligibilityView view(t, "271");
    ASSERT_EQ(view.itemCount(), 3u);
    struct Case {
        std::size_t item;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        // Item 1: DOE JOHN (HL*3), no N3/REF/DMG of its own; dependent DOE KID (HL*4) has them.
        {1, "SUBLNAME", "DOE"},  // NM1*IL
        {1, "SUBADDR1", ""},     // not the dependent's N3
        {1, "SUBCITY", ""},      // not its N4
        {1, "SUBADDIDCODE", ""}, // not its REF*1L
        {1, "SUBDOB", ""},       // not its DMG
        {1, "SUBGENDER", ""},
        {1, "DEPFNAME", "KID"},                          // NM1*03 of HL*4
        {1, "TRACEREFID", "SUBTRACE"},                   // TRN of HL*3 before the dependent's
        {1, "INFORMATIONRECEIVERNAME", "JONES MARCUS "}, // NM1*1P of HL*2, not the EB's NM1*P5
        {1, "INFORMATIONRECEIVERIDCODE", "77"},
        // Item 2: ROE ANN (HL*5), her own address and birth date.
        {2, "SUBMI", "B"},
        {2, "SUBADDR1", "5 SUBSCRIBER ROAD"}, // N3 after NM1*IL
        {2, "SUBST", "NJ"},                   // N4
        {2, "SUBDOB", "19700101"},            // DMG
        {2, "DEPLNAME", ""},
        {2, "INFORMATIONRECEIVERNAME", "JONES MARCUS "},
        // Item 3: the second interchange's subscriber, its own receiver.
        {3, "SUBLNAME", "POE"},
        {3, "SUBGENDER", "M"},
        {3, "TRACEREFID", "POETRACE"},
        {3, "INFORMATIONRECEIVERNAME", "SECOND CLINIC  "}, // NM1*1P*2: NM103 and the blanks of empty parts
        {3, "INFORMATIONRECEIVERIDTYPEDESC", "National Provider Identifier"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.field(c.item, c.field), c.value) << "item " << c.item << " " << c.field;
    EXPECT_EQ(view.benefitCount(1), 2u); // the subscriber's EB and the dependent's
    EXPECT_EQ(view.benefitCount(2), 1u);
    EXPECT_EQ(view.benefit(3, 1, "SERVICETYPE"), "Medical Care, Chiropractic"); // EB03 1^33
    EXPECT_EQ(view.benefit(3, 1, "INSURANCETYPE"), "Point of Service (POS)");   // EB04 PS

    const std::vector<std::string> detail = sets::eligibilityDetail(view, 1);
    // None of these lines, which would come from the dependent or from a benefit's related entity,
    // may appear in item 1's detail.
    for (const char* absent :
         {"     9 DEPENDENT WAY", "          Date of Birth : 20100101", "          Gender : Female",
          "          Group or Policy Number : GRP9", "Information Receiver  : PLAN SPONSOR INC"})
        EXPECT_EQ(std::count(detail.begin(), detail.end(), std::string(absent)), 0) << absent << "\n" << joined(detail);

    // Listing row K and "elig-detail K" are one item, with and without --batch.
    x12test::FakeUi ui;
    std::ostringstream listing;
    ASSERT_EQ(viewer::printView({"elig-listing", file, {}, {}, {}, {}}, listing, ui), 0);
    // Listing rows are joined by CRLF with no line end after the last one. A middle initial is
    // shown with a period.
    EXPECT_EQ(listing.str(), "DOE JOHN\r\nROE B. ANN\r\nPOE PAT");
    const char* rows[] = {"     DOE JOHN", "     ROE B. ANN", "     POE PAT"};
    // Detail k of the whole file shows the name of listing row k on its own line.
    for (std::size_t k = 1; k <= 3; ++k) {
        std::ostringstream d;
        ASSERT_EQ(viewer::printView({"elig-detail", file, k, {}, {}, {}}, d, ui), 0);
        EXPECT_NE(d.str().find(std::string("\r\n") + rows[k - 1] + "\r\n"), std::string::npos) << k << d.str();
    }
    std::ostringstream second, secondDetail;
    // With 2 as the fourth argument only the second interchange is used. Its listing has a single
    // row, and its item 1 shows that interchange's own receiver.
    ASSERT_EQ(viewer::printView({"elig-listing", file, {}, 2, {}, {}}, second, ui), 0);
    EXPECT_EQ(second.str(), "POE PAT");
    ASSERT_EQ(viewer::printView({"elig-detail", file, 1, 2, {}, {}}, secondDetail, ui), 0);
    EXPECT_NE(secondDetail.str().find("Information Receiver  : SECOND CLINIC"), std::string::npos)
        << secondDetail.str();
}

// A subscriber without its own N3, REF or DMG shows none of its dependent's; a dependent's
// values come from its own level.
TEST(EligibilityView, SubscriberWithoutItsOwnAddressShowsNoneOfItsDependents)
{
    const SegmentTable t = eligibility("270", subscriberLevels({
                                                  "NM1*IL*1*DOE*JOHN****MI*S1",
                                                  "HL*4*3*23*0",
                                                  "TRN*1*DEP-TRACE*1",
                                                  "NM1*03*1*DOE*KID",
                                                  "REF*SY*999",
                                                  "N3*1 KID LANE",
                                                  "N4*TOWN*NY*10001",
                                                  "DMG*D8*20100101*M",
                                                  "EQ*30",
                                              }));
    const EligibilityView view(t, "270");
    // None of the subscriber's address, REF or DMG fields are taken from the dependent level.
    for (const char* name : {"SUBADDR1", "SUBCITY", "SUBADDIDCODE", "SUBADDID", "SUBDOB", "SUBGENDER"})
        EXPECT_EQ(view.field(1, name), "") << name;
    EXPECT_EQ(view.field(1, "DEPLNAME"), "DOE");
    // The subscriber level has no TRN, and TRACEREFID gives the dependent level's trace number.
    EXPECT_EQ(view.field(1, "TRACEREFID"), "DEP-TRACE");
    // INQUIRYCODE is the EQ01 of the dependent level.
    EXPECT_EQ(view.field(1, "INQUIRYCODE"), "30");
    EXPECT_TRUE(hasRun(sets::eligibilityDetail(view, 1),
                       {"Subscriber:", "     DOE JOHN", "          Member Number : S1", "", "Dependent:"}));
}

// The receiver is the receiver level's: not an information source named with an entity of
// the list (2B), and not a benefit's related entity (2120 NM1*P5).
TEST(EligibilityView, ReceiverFromItsOwnLevel)
{
    // The information source level is named with entity 2B, and a benefit is followed by an
    // NM1*P5. Neither may be taken as the receiver.
    const SegmentTable t = eligibility("271", {"HL*1**20*1", "NM1*2B*2*ADMINISTRATOR*****PI*1", "HL*2*1*21*1",
                                               "NM1*1P*1*JONES*MARCUS*Q***SV*77", "HL*3*2*22*0", "NM1*IL*1*DOE",
                                               "EB*1**30", "NM1*P5*2*SPONSOR"});
    const EligibilityView view(t, "271");
    EXPECT_EQ(view.field(1, "INFORMATIONRECEIVERNAME"), "JONES MARCUS Q");
    EXPECT_EQ(view.field(1, "INFORMATIONRECEIVERIDTYPEDESC"), "Service Provider Number");
}

// ISA11 and ISA16 both "^": EB03 and EQ01 repetitions are still split.
TEST(EligibilityView, RepetitionSeparatorThatIsAlsoTheComponentSeparator)
{
    // The EQ01 and EB03 values repeat codes with '^'.
    std::string text = x12test::interchange(
        {x12test::set("271", "0001", subscriberLevels({"NM1*IL*1*DOE", "EQ*1^33", "EB*1**1^33^35*PS"}))});
    // One character of the generated interchange text is overwritten with '^', matching the '^'
    // component separator passed to the loader below.
    text[104] = '^';
    const SegmentTable t = viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', '^'});
    const EligibilityView view(t, "271");
    EXPECT_EQ(view.benefit(1, 1, "SERVICETYPE"), "Medical Care, Chiropractic, Dental Care");
    EXPECT_EQ(view.field(1, "INQUIRYDESC"), "Medical Care, Chiropractic");
    // EB04 "PS": the insurance type list holds the code as published.
    EXPECT_EQ(view.benefit(1, 1, "INSURANCETYPE"), "Point of Service (POS)");
}

// Bad input: a dependent level before any subscriber, levels naming missing parents, a
// subscriber nested in another. No crash, and no item reads another's rows.
TEST(EligibilityView, LevelsOutOfOrder)
{
    const std::vector<std::vector<std::string>> bodies = {
        {"HL*1**20*1", "NM1*PR*2*PAYER", "HL*3*2*23*0", "NM1*03*1*EARLY*KID", "DMG*D8*20100101*F", "HL*2*1*22*1",
         "NM1*IL*1*LATE*SUB", "EB*1**30"},
        {"HL*2*9*22*1", "NM1*IL*1*ORPHAN", "HL*3*2*23", "NM1*03*1*ORPHAN*KID", "EB*1"},
        {"HL*2*1*22", "HL*3*2*22", "NM1*IL*1*NESTED", "EB*6"},
        {"HL*3*2*23*0", "HL*4*3*23*0", "NM1*03*1*DEEP"},
    };
    for (const auto& body : bodies) {
        for (const char* type : {"270", "271"}) {
            const SegmentTable t = eligibility(type, body);
            const EligibilityView view(t, type);
            // Item numbers from 0 through one past the count are tried, and every call must return
            // without crashing.
            for (std::size_t k = 0; k <= view.itemCount() + 1; ++k)
                (void)sets::eligibilityDetail(view, k);
            (void)sets::eligibilityListing(view);
        }
    }
    // The dependent level placed before the subscriber is not attached to it, so there is no birth
    // date or dependent name.
    const SegmentTable early = eligibility("271", bodies[0]);
    const EligibilityView view(early, "271");
    ASSERT_EQ(view.itemCount(), 1u);
    EXPECT_EQ(view.field(1, "SUBLNAME"), "LATE");
    EXPECT_EQ(view.field(1, "SUBDOB"), "");
    EXPECT_EQ(view.field(1, "DEPLNAME"), "");
    EXPECT_EQ(view.benefitCount(1), 1u);
    // The nested subscriber HL*3 still starts its own item, and the first item gets none of the
    // second item's benefits.
    const SegmentTable nested = eligibility("271", bodies[2]);
    const EligibilityView two(nested, "271");
    ASSERT_EQ(two.itemCount(), 2u);
    EXPECT_EQ(two.benefitCount(1), 0u);
    EXPECT_EQ(two.benefit(2, 1, "BENEFIT"), "Inactive");
}
