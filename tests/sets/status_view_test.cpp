// The 277 claim status view: items, fields, listing, detail and the configured screen.

#include "sets/status/status_view.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/temp_dir.h"
#include "print/print_lines.h"
#include "viewer/print_view.h"
#include "viewer/view_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using sets::StatusView;
using viewer::SegmentTable;

namespace {

SegmentTable tableOf(const std::string& text) { return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'}); }

SegmentTable status277(const std::vector<std::string>& body)
{
    return tableOf(x12test::interchange({x12test::set("277", "0001", body)}));
}

std::string fixturePath(const std::string& name) { return std::string(X12_TEST_DATA) + "/x12/" + name; }

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += "[" + l + "]\n";
    return all;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The claim acknowledgement form: payer, receiver, provider and patient levels, no subscriber.
const std::vector<std::string> kAcknowledgement = {
    "BHT*0085*08*1*20240110*1200*TH",
    "HL*1**20*1",
    "NM1*PR*2*FIRST PAYER*****PI*111",
    "HL*2*1*21*1",
    "NM1*41*2*CLEARING HOUSE*****46*CH",
    "HL*3*2*19*1",
    "NM1*85*2*CLINIC*****XX*1234567893",
    "HL*4*3*PT",
    "NM1*QC*1*DOE*JANE*A",
    "TRN*2*CLAIM-A",
    "STC*A1:20:PR*20240110*WQ*125",
    "HL*5*3*PT",
    "NM1*QC*1*ROE*RICK",
    "TRN*2*CLAIM-B",
    "STC*A3:21:85*20240110*U*80.5",
    "HL*6**20*1",
    "NM1*PR*2*SECOND PAYER*****PI*222",
    "HL*7*6*21*1",
    "NM1*41*2*CLEARING HOUSE*****46*CH",
    "HL*8*7*19*1",
    "NM1*85*2*OTHER CLINIC*****XX*1234567894",
    "HL*9*8*PT",
    "NM1*QC*1*POE*PAT",
    "TRN*2*CLAIM-C",
    "STC*F1:65*20240110**300*280",
};

// Two payers, the first with two receivers, each receiver holding a subscriber; the second
// receiver and the provider after the first subscriber carry statuses of their own.
const std::vector<std::string> kTwoPayers = {
    "BHT*0010*08*1*20240110*1200*DG",
    "HL*1**20*1",
    "NM1*PR*2*FIRST PAYER*****PI*111",
    "HL*2*1*21*1",
    "NM1*41*2*FIRST RECEIVER*****46*R1",
    "HL*3*2*19*1",
    "NM1*1P*2*CLINIC*****XX*1234567893",
    "HL*4*3*22*0",
    "NM1*IL*1*DOE*JOHN****MI*S1",
    "TRN*2*CLAIM-1",
    "STC*F1:65*20240110**150*120",
    "SVC*HC:99213*150*120",
    "HL*5*2*19*1",
    "NM1*1P*2*OTHER CLINIC*****XX*1234567894",
    "TRN*1*PROVIDER-BATCH",
    "STC*A3:24:85*20240110*U*999",
    "HL*6*1*21*1",
    "NM1*41*2*SECOND RECEIVER*****46*R2",
    "TRN*1*RECEIVER-BATCH",
    "STC*A1:19:PR*20240110*WQ*888",
    "HL*7*6*19*1",
    "NM1*1P*2*THIRD CLINIC*****XX*1234567895",
    "HL*8*7*22*0",
    "NM1*IL*1*ROE*ANN****MI*S2",
    "HL*9**20*1",
    "NM1*PR*2*SECOND PAYER*****PI*222",
    "HL*10*9*21*1",
    "NM1*41*2*THIRD RECEIVER*****46*R3",
    "HL*11*10*19*1",
    "NM1*1P*2*FOURTH CLINIC*****XX*1234567896",
    "HL*12*11*22*0",
    "NM1*IL*1*POE*PAT****MI*S3",
    "TRN*2*CLAIM-3",
    "STC*P1:20*20240110**80",
};

} // namespace

TEST(StatusView, ItemsStopAtTheNextPayerReceiverProviderOrSubscriberLevel)
{
    // "1276" sets open this view too and carry the same levels: they list the same items.
    for (const char* type : {"277", "1276"}) {
        SCOPED_TRACE(type);
        testing_support::TempDir dir;
        const std::string file =
            dir.write("status.x12", x12test::interchange({x12test::set(type, "0001", kTwoPayers)}));
        const SegmentTable t = tableOf(testing_support::readFile(file));
        const StatusView view(t);
        ASSERT_EQ(view.itemCount(), 3u);
        EXPECT_EQ(sets::statusListing(view, {}),
                  (std::vector<std::string>{"DOE JOHN                        150.00    ",
                                            "ROE ANN                         .00       ",
                                            "POE PAT                         80.00     "}));
        auto endsAt = [&](std::size_t k) {
            const auto rows = view.itemRows(k);
            return rows && rows->second < t.size() ? std::string(t.trimmedText(rows->second)) : std::string("<end>");
        };
        EXPECT_EQ(endsAt(1), "HL*5*2*19*1");
        EXPECT_EQ(endsAt(2), "HL*9**20*1");
        // The provider's and the second receiver's statuses are nobody's claim status.
        EXPECT_EQ(view.field(1, "TRACEID"), "CLAIM-1");
        EXPECT_EQ(view.field(1, "SERVICELINECODE1"), "99213");
        EXPECT_EQ(view.serviceLineCount(1), 1u);
        EXPECT_EQ(view.field(2, "TRACEID"), "");
        EXPECT_EQ(view.field(2, "CLAIMSTATUSCODE1"), "");
        EXPECT_EQ(view.field(2, "PAYER"), "FIRST PAYER");
        EXPECT_EQ(view.field(3, "PAYER"), "SECOND PAYER");
        EXPECT_EQ(view.field(3, "CLAIMSTATUS1"), "Pending In Process");

        // The command line finds the same items.
        const viewer::ViewRequest request = viewer::makeViewRequest(t, file);
        ASSERT_EQ(request.itemIndex.size(), 3u);
        EXPECT_EQ(request.itemIndex[2], view.itemRows(3)->first);
        x12test::FakeUi ui;
        std::ostringstream listing, detail;
        ASSERT_EQ(viewer::printView({"status-listing", file, {}, {}, {}, {}}, listing, ui), 0);
        EXPECT_EQ(listing.str(), print::joinLines(sets::statusListing(view, {})));
        ASSERT_EQ(viewer::printView({"status-detail", file, 3, {}, {}, {}}, detail, ui), 0);
        EXPECT_EQ(detail.str(), print::joinLines(sets::statusDetail(view, 3)));
    }
}

TEST(StatusView, ItemStartsAgreeWithTheLoadedNumberingFor277Sets)
{
    x12test::FakeUi ui;
    const SegmentTable real = viewer::loadFile(fixturePath("277-lfh-5010-x212-provider-level.x12"), ui, false).table;
    for (const SegmentTable& t : {real, status277(kAcknowledgement), status277(kTwoPayers)})
        EXPECT_EQ(sets::statusItemStarts(t), viewer::itemStartRows(t));
    // Sets of other types keep the items the load gives them.
    const SegmentTable mixed = tableOf(
        x12test::interchange({x12test::set("271", "0001", {"HL*1**20*1", "HL*2*1*21*1", "HL*3*2*22*0", "NM1*IL*1*DOE"}),
                              x12test::set("1276", "0002", kTwoPayers)}));
    const std::vector<std::size_t> starts = sets::statusItemStarts(mixed);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0], viewer::itemStartRows(mixed).at(0));
    EXPECT_EQ(mixed.trimmedText(starts[1]), "HL*4*3*22*0");
}

TEST(StatusView, RealProviderLevelFile)
{
    x12test::FakeUi ui;
    const SegmentTable t = viewer::loadFile(fixturePath("277-lfh-5010-x212-provider-level.x12"), ui, false).table;
    const StatusView view(t);
    ASSERT_EQ(view.itemCount(), 1u);
    EXPECT_EQ(sets::statusListing(view, {}), std::vector<std::string>{"SMITH FRED                      8513.88   "});
    // The item stops at the next provider level (HL*5*2*19): its STC E0:24:85 and the
    // other provider's trace number belong to no subscriber.
    const std::vector<std::string> expected = {
        "Subscriber:",
        "      Subscriber ID Code : 123456789A",
        "      FRED SMITH",
        "         ABC INSURANCE",
        "",
        "      Check Number : ",
        "      Check Date: ",
        "      Payment Method : ",
        "      Total Claim Amount : 8513.88",
        "      Claim Status Codes: P3 317  ",
        "      Claim Status : ",
        "      Pending Requested Information",
        "       Patient's medical records. ",
        "      Claim Trace Reference ID : ABCXYZ1",
        "      Date of Service : 08/31/2005 - 09/06/2005",
    };
    EXPECT_EQ(sets::statusDetail(view, 1), expected) << joined(sets::statusDetail(view, 1));
    EXPECT_EQ(view.field(1, "SUBPAYERCLAIMID"), "05347006051");
    EXPECT_EQ(view.field(1, "SUBBILLTYPEID"), "111");
    // DTP*472*RD8*20050831-20050906: a range of dates shows as "from - to".
    EXPECT_EQ(view.field(1, "DATEOFSERVICE"), "08/31/2005 - 09/06/2005");
}

TEST(StatusView, PatientLevelsStartItemsWithTheirOwnPayer)
{
    const SegmentTable t = status277(kAcknowledgement);
    const StatusView view(t);
    ASSERT_EQ(view.itemCount(), 3u);
    // Rows that name only the patient carry the name padded to 32, without an amount.
    EXPECT_EQ(sets::statusListing(view, {}),
              (std::vector<std::string>{"DOE JANE A.                     ", "ROE RICK                        ",
                                        "POE PAT                         "}));
    EXPECT_EQ(view.field(1, "PAYER"), "FIRST PAYER");
    EXPECT_EQ(view.field(2, "PAYER"), "FIRST PAYER");
    // Not the payer of the group after it, and not the first payer of the set.
    EXPECT_EQ(view.field(3, "PAYER"), "SECOND PAYER");
    // Item 2 ends at the next payer level: its fields are its own.
    EXPECT_EQ(view.field(2, "TRACEID"), "CLAIM-B");
    EXPECT_EQ(view.field(2, "CLAIMSTATUS1"), "Acknowledgement Returned");
    EXPECT_EQ(view.field(2, "CLAIMSTATUS2"), "Missing or invalid information.");
    EXPECT_EQ(view.field(2, "CLAIMSTATUS3"), "Billing Provider");
    const std::vector<std::string> detail = sets::statusDetail(view, 2);
    EXPECT_TRUE(hasLine(detail, "  Patient:")) << joined(detail);
    EXPECT_TRUE(hasLine(detail, "      RICK ROE")) << joined(detail);
    EXPECT_TRUE(hasLine(detail, "         FIRST PAYER")) << joined(detail);
    const auto rows = view.itemRows(2);
    ASSERT_TRUE(rows);
    EXPECT_EQ(t.element(rows->first, 1), "5");
    EXPECT_EQ(t.id(rows->second), "HL");
    EXPECT_EQ(t.element(rows->second, 3), "20");
}

TEST(StatusView, PatientDirectlyUnderASubscriberBelongsToItsItem)
{
    const SegmentTable t = status277({
        "HL*1**20*1",
        "NM1*PR*2*PAYER*****PI*1",
        "HL*2*1*21*1",
        "NM1*41*2*RECEIVER*****46*R",
        "HL*3*2*19*1",
        "NM1*1P*2*CLINIC*****XX*1",
        "HL*4*3*22*1",
        "NM1*IL*1*DOE*JOHN****MI*S1",
        "HL*5*4*PT",
        "NM1*QC*1*DOE*KID",
        "TRN*2*T5",
        "STC*A1:20*20240101*WQ*10",
        "HL*6*3*PT",
        "NM1*QC*1*ROE*SUE",
        "TRN*2*T6",
        "STC*A1:20*20240101*WQ*20",
    });
    const StatusView view(t);
    ASSERT_EQ(view.itemCount(), 2u);
    EXPECT_EQ(view.field(1, "SUBLNAME"), "DOE");
    EXPECT_EQ(view.field(1, "PATFNAME"), "KID");
    EXPECT_EQ(view.field(1, "TRACEID"), "T5");
    // HL*6 hangs under the provider, not under the subscriber: an item of its own.
    EXPECT_EQ(view.field(2, "SUBLNAME"), "");
    EXPECT_EQ(view.field(2, "PATLNAME"), "ROE");
    EXPECT_EQ(view.field(2, "CLAIMTOTALAMOUNT"), "20.00");
    // The viewer's item index, the segment table's item numbers and the view agree.
    const viewer::ViewRequest request = viewer::makeViewRequest(t, "f.x12");
    ASSERT_EQ(request.itemIndex.size(), 2u);
    EXPECT_EQ(request.itemIndex[0], view.itemRows(1)->first);
    EXPECT_EQ(request.itemIndex[1], view.itemRows(2)->first);
    EXPECT_EQ(t.fileItem(request.itemIndex[1]), "2");
}

TEST(StatusView, PaymentLinesAndUnlistedStatus)
{
    const SegmentTable t = status277({
        "HL*1**20*1",
        "NM1*PR*2*PAYER*****PI*1",
        "HL*2*1*22*0",
        "NM1*IL*1*DOE*JOHN*Q***MI*S1",
        "STC*F1:65:PR*20240105**150*120*20240110*CHK*20240112*123456",
        "DTP*472*D8*20240102",
        "DTP*050*D8*2024010",
        "DTP*232*D8*20231231",
        "SVC*HC:99213*100*80**1",
        "SVC*HC:85025*50*40*0300*1",
        "HL*3*1*22*0",
        "NM1*IL*1*ROE*ANN",
        "DMG*D8*19700101*F",
        "STC*F2:999*20240105",
    });
    const StatusView view(t);
    const std::vector<std::string> one = sets::statusDetail(view, 1);
    for (const char* line :
         {"      Check Number : 123456", "      Check Date: 20240112", "      Payment Method : CHK",
          "      Total Claim Amount : 150.00", "      Claim Status Codes: F1 65 PR ", "      Finalized Payment",
          "      Claim Period Start : 12/31/2023", "      Date of Service : 01/02/2024",
          "      Service Line Code 1: 99213", "      Service Line Amount 1 : 100",
          "      Service Line Payment Amount 2 : 40", "      Service Line Revenue Code 2 : 0300"})
        EXPECT_TRUE(hasLine(one, line)) << line << "\n" << joined(one);
    // Seven characters are not a date; the first subscriber has no DMG of its own.
    EXPECT_EQ(view.field(1, "DATERECEIVED"), "");
    // PR is not among the entity codes of the dictionary: no entity line.
    EXPECT_EQ(view.field(1, "CLAIMSTATUS3"), "");
    EXPECT_FALSE(hasLine(one, "      Claim Status Entity : ")) << joined(one);
    EXPECT_EQ(view.field(1, "SUBDOB"), "");
    EXPECT_EQ(view.field(1, "CLAIMPAYMENTAMOUNT"), "120.00");
    EXPECT_EQ(view.field(1, "SERVICELINECODE3"), "");
    EXPECT_EQ(view.field(1, "SERVICELINECODE"), "");
    EXPECT_EQ(view.field(1, "NOSUCHFIELD"), "");
    EXPECT_EQ(view.field(0, "SUBLNAME"), "");
    EXPECT_EQ(view.field(3, "SUBLNAME"), "");

    const std::vector<std::string> two = sets::statusDetail(view, 2);
    EXPECT_TRUE(hasLine(two, "      999 F2 Industry Status Code Not Found")) << joined(two);
    EXPECT_TRUE(hasLine(two, "      Subscriber Date of Birth : 19700101")) << joined(two);
    // No amount: the money text of nothing, and the four payment lines all the same.
    EXPECT_TRUE(hasLine(two, "      Total Claim Amount : .00")) << joined(two);
    EXPECT_TRUE(hasLine(two, "      Check Number : ")) << joined(two);
    EXPECT_FALSE(hasLine(two, "      Claim Status Entity : ")) << joined(two);
}

TEST(StatusView, StatusCompositesMissingComponents)
{
    struct Case {
        const char* stc;
        std::vector<std::string> statusLines; // the lines from "Claim Status Codes" on
    };
    const Case cases[] = {
        {"STC", {}},
        {"STC*", {}},
        {"STC*:", {}},
        {"STC*::", {}},
        {"STC*F1", {"      Claim Status Codes: F1   ", "      Claim Status : ", "      Finalized Payment"}},
        {"STC*:65", {"      Claim Status Codes:  65  "}},
        {"STC*::PR", {"      Claim Status Codes:   PR "}},
        {"STC*F9:::::",
         {"      Claim Status Codes: F9   ", "      Claim Status : ", "      F9 Industry Code Not Found"}},
        {"STC*A1::QQQ",
         {"      Claim Status Codes: A1  QQQ ", "      Claim Status : ", "      Acknowledgement Receipt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stc);
        const SegmentTable t = status277({"HL*1**22*0", "NM1*IL*1*DOE", c.stc});
        const std::vector<std::string> lines = sets::statusDetail(StatusView(t), 1);
        const auto from = std::find(lines.begin(), lines.end(), "      Total Claim Amount : .00");
        ASSERT_NE(from, lines.end()) << joined(lines);
        EXPECT_EQ(std::vector<std::string>(from + 1, lines.end()), c.statusLines) << joined(lines);
    }
}

TEST(StatusView, NoItemsAndBrokenLevels)
{
    const SegmentTable none = status277({"BHT*0010*08*1", "HL*1**20*1", "NM1*PR*2*PAYER", "STC*A3:21*20240101"});
    const StatusView view(none);
    EXPECT_EQ(view.itemCount(), 0u);
    EXPECT_EQ(sets::statusListing(view, {}), std::vector<std::string>{"No Response Detected"});
    // The detail of a file without items still shows what the set holds.
    const std::vector<std::string> detail = sets::statusDetail(view, 1);
    EXPECT_TRUE(hasLine(detail, "         PAYER")) << joined(detail);
    EXPECT_TRUE(hasLine(detail, "      Acknowledgement Returned")) << joined(detail);
    EXPECT_TRUE(sets::statusDetail(view, 2).size() > 0);

    // A subscriber level without any name.
    const SegmentTable nameless = status277({"HL*1**22*0", "STC*A1:20*20240101*WQ*5", "HL", "HL*", "HL*3*9*PT"});
    const StatusView broken(nameless);
    EXPECT_EQ(sets::statusListing(broken, {}),
              (std::vector<std::string>{" Health Level Error", " Health Level Error"}));
}

TEST(StatusView, ConfiguredListingColumns)
{
    const SegmentTable t = status277(kAcknowledgement);
    const std::vector<viewer::ListingField> columns = {{"PATLNAME", 2}, {"TRACEID", 8}, {"CLAIMSTATUSCODE1", 0}};
    EXPECT_EQ(sets::statusListing(StatusView(t), columns),
              (std::vector<std::string>{"DO CLAIM-A A1 ", "RO CLAIM-B A3 ", "PO CLAIM-C F1 "}));
}

TEST(StatusView, ConfiguredScreen)
{
    const SegmentTable t = status277(kAcknowledgement);
    const std::vector<base::FieldSetting> settings = {
        {"TITLE=", {"CLAIM", "5", "1", "1"}},
        {"FIELD=", {"TRACEID", "20", "1", "8"}},
        {"FIELD=", {"PATLNAME", "2", "1", "3"}}, // left of the text already there: appended
        {"FIELD=", {"PAYER", "5", "3", "4"}},
        {"FIELD=", {"PATFNAME", "0", "4", "1"}},   // no length
        {"FIELD=", {"PATFNAME", "10", "61", "1"}}, // below the page
        {"FIELD=", {"PATFNAME", "10"}},            // too few parts
    };
    const std::vector<sets::ScreenField> layout = sets::screenLayout(settings);
    ASSERT_EQ(layout.size(), 6u);
    EXPECT_EQ(sets::statusDetailLines(StatusView(t), 3, layout),
              (std::vector<std::string>{"CLAIM  CLAIM-CPO", "", "   SECON"}));
    EXPECT_EQ(sets::statusDetailLines(StatusView(t), 3, {}), sets::statusDetail(StatusView(t), 3));
}

TEST(StatusView, ExtractedSetsBatchesAndMergedSetsKeepTheirItems)
{
    // Two interchanges, the second with two sets of the acknowledgement form.
    const std::string first = x12test::interchange({x12test::set("277", "0001", kAcknowledgement)}, "000000001");
    const std::string second = x12test::interchange(
        {x12test::set("277", "0002", kAcknowledgement), x12test::set("277", "0003", kAcknowledgement)}, "000000002");
    const SegmentTable whole = tableOf(first + second);

    // The second set of the second interchange, as the selection dialogs hand it over.
    const SegmentTable set = viewer::extractSet(2, viewer::extractBatch(2, whole));
    const viewer::ViewRequest request = viewer::makeViewRequest(set, "f.x12");
    EXPECT_EQ(request.itemIndex.size(), 3u);
    const SegmentTable alone = status277(kAcknowledgement);
    EXPECT_EQ(sets::statusListing(StatusView(set), {}), sets::statusListing(StatusView(alone), {}));
    EXPECT_EQ(viewer::buildItemIndex(set, viewer::ItemField::File).size(), 3u);

    // The second interchange whole: its items are numbered on from the first's.
    const SegmentTable batch = viewer::extractBatch(2, whole);
    EXPECT_EQ(StatusView(batch).itemCount(), 6u);
    EXPECT_EQ(viewer::makeViewRequest(batch, "f.x12").itemIndex.size(), 6u);

    // Declining the sets one by one merges them: every patient of both sets stays.
    const SegmentTable merged = viewer::mergeSets(batch);
    EXPECT_EQ(StatusView(merged).itemCount(), 6u);
    EXPECT_EQ(sets::statusListing(StatusView(merged), {})[5], "POE PAT                         ");
}

TEST(StatusPrint, EveryViewOnTheRealFile)
{
    testing_support::TempDir dir(true); // no qz.ini
    x12test::FakeUi ui;
    std::ostringstream listing, detail, missing;
    const std::string file = fixturePath("277-lfh-5010-x212-provider-level.x12");
    ASSERT_EQ(viewer::printView({"status-listing", file, {}, {}, {}, {}}, listing, ui), 0);
    EXPECT_EQ(listing.str(), "SMITH FRED                      8513.88   ");
    ASSERT_EQ(viewer::printView({"status-detail", file, 1, {}, {}, {}}, detail, ui), 0);
    EXPECT_TRUE(detail.str().starts_with("Subscriber:\r\n      Subscriber ID Code : 123456789A\r\n")) << detail.str();
    EXPECT_TRUE(detail.str().ends_with("\r\n      Claim Trace Reference ID : ABCXYZ1\r\n"
                                       "      Date of Service : 08/31/2005 - 09/06/2005"))
        << detail.str();
    std::ostringstream set;
    ASSERT_EQ(viewer::printView({"status-detail", file, 1, {}, 1, {}}, set, ui), 0);
    EXPECT_EQ(set.str(), detail.str());
    EXPECT_EQ(viewer::printView({"status-detail", file, 2, {}, {}, {}}, missing, ui), 1);
    EXPECT_EQ(ui.messages().back(), "Item 2 does not exist: the set holds 1.");
}

TEST(StatusPrint, SettingsFileShapesListingAndDetail)
{
    testing_support::TempDir dir(true);
    const std::string file =
        dir.write("ack.x12", x12test::interchange({x12test::set("277", "0001", kAcknowledgement)}));
    dir.write("qz.ini", "[X12837VIEWER]\r\nFIELD=PATLNAME,4\r\nFIELD=TRACEID\r\n[X12837SCREEN]\r\nTITLE=Trace,5,1,1\r\n"
                        "FIELD=TRACEID,7,1,7\r\nFIELD=PAYER,20,2,1\r\n");
    x12test::FakeUi ui;
    std::ostringstream listing, detail;
    ASSERT_EQ(viewer::printView({"status-listing", file, {}, {}, {}, {}}, listing, ui), 0);
    EXPECT_EQ(listing.str(), "DOE CLAIM-A \r\nROE CLAIM-B \r\nPOE CLAIM-C ");
    ASSERT_EQ(viewer::printView({"status-detail", file, 3, {}, {}, {}}, detail, ui), 0);
    // The settings reader upper-cases its lines.
    EXPECT_EQ(detail.str(), "TRACE CLAIM-C\r\nSECOND PAYER");
}

// Each item reads its own levels: the subscriber's names in the subscriber level, the patient's
// in the patient level below it, the payer in the information source above it, and its claims
// in its own levels; a provider level's claim and a later item's are nobody's values. Each
// value below names the segment it comes from.
TEST(StatusView, ItemsReadTheirOwnLevels)
{
    const std::string file = std::string(X12_TEST_DATA) + "/views/277-5010-dependent-provider-two-interchanges.x12";
    x12test::FakeUi ui;
    const SegmentTable t = viewer::loadFile(file, ui, false).table;
    const StatusView view(t);
    ASSERT_EQ(view.itemCount(), 3u);
    struct Case {
        std::size_t item;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        // Item 1: subscriber SMITH FRED (HL*4) with dependent JOSEPH (HL*5) and his claim.
        {1, "SUBLNAME", "SMITH"},                        // NM1*IL of HL*4
        {1, "SUBIDCODE", "123456789A"},                  // NM1*IL NM109
        {1, "SUBPAYERCLAIMID", ""},                      // the subscriber has no claim of its own
        {1, "SUBMRNO", ""},                              // not the dependent's REF*EA
        {1, "PATFNAME", "JOSEPH"},                       // NM1*QC of HL*5
        {1, "PATPAYERCLAIMID", "PAYERCLM1"},             // REF*1K of the dependent's claim
        {1, "PATMRNO", "MRN1"},                          // REF*EA
        {1, "TRACEID", "CLAIM1"},                        // TRN*2 of HL*5
        {1, "CLAIMCHECKNUMBER", "CHECK77"},              // STC09
        {1, "DATEOFSERVICE", "08/31/2005 - 09/06/2005"}, // DTP*472*RD8
        {1, "SERVICELINECODE1", "99203"},                // SVC01-2
        {1, "PAYER", "ABC INSURANCE"},                   // NM1*PR of HL*1
        // Item 2: subscriber JONES (HL*6) with its own claim; the provider level after it
        // (HL*7, TRN*1*0, STC*E0) is not its.
        {2, "SUBMI", "Q"},
        {2, "TRACEID", "CLAIM2"},
        {2, "CLAIMSTATUSCODE1", "P3"},
        {2, "PATLNAME", ""},
        {2, "SERVICELINECODE1", ""},
        {2, "PAYER", "ABC INSURANCE"},
        // Item 3: the second interchange's patient level (HL*4*3*PT), its own payer.
        {3, "SUBLNAME", ""},
        {3, "PATLNAME", "ONLY"},
        {3, "TRACEID", "PTCLAIM"},
        {3, "CLAIMTOTALAMOUNT", "150.00"},
        {3, "DATEOFSERVICE", "01/01/2024 - 01/02/2024"},
        {3, "PAYER", "SECOND PAYER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.field(c.item, c.field), c.value) << "item " << c.item << " " << c.field;
    EXPECT_EQ(view.serviceLineCount(1), 1u);
    EXPECT_EQ(view.serviceLineCount(2), 0u);
    EXPECT_EQ(sets::statusListing(view, {}), (std::vector<std::string>{"SMITH FRED                      8513.88   ",
                                                                       "JONES ANN Q.                    200.00    ",
                                                                       "ONLY PATIENT M.                 "}));
}

// A subscriber without a DMG or REF of its own shows none, even when its dependent's level or
// a later subscriber has one.
TEST(StatusView, SubscriberValuesStayInTheSubscribersLevel)
{
    const SegmentTable t = status277({
        "HL*1**20*1",
        "NM1*PR*2*PAYER*****PI*1",
        "HL*2*1*22*1",
        "NM1*IL*1*DOE*JOHN****MI*S1",
        "HL*3*2*23*0",
        "NM1*QC*1*DOE*KID",
        "DMG*D8*20100101*M",
        "TRN*2*KIDCLAIM",
        "REF*1K*KID-1K",
        "HL*4*1*22*0",
        "NM1*IL*1*ROE*ANN",
        "DMG*D8*19700101*F",
        "TRN*2*ANNCLAIM",
        "REF*1K*ANN-1K",
    });
    const StatusView view(t);
    ASSERT_EQ(view.itemCount(), 2u);
    EXPECT_EQ(view.field(1, "SUBDOB"), "");
    EXPECT_EQ(view.field(1, "SUBSEX"), "");
    EXPECT_EQ(view.field(1, "SUBPAYERCLAIMID"), "");
    EXPECT_EQ(view.field(1, "PATPAYERCLAIMID"), "KID-1K");
    EXPECT_EQ(view.field(1, "TRACEID"), "KIDCLAIM");
    EXPECT_EQ(view.field(2, "SUBDOB"), "19700101");
    EXPECT_EQ(view.field(2, "SUBPAYERCLAIMID"), "ANN-1K");
    EXPECT_FALSE(hasLine(sets::statusDetail(view, 1), "      Subscriber Date of Birth : 20100101"));
}

TEST(StatusView, DatesAndRanges)
{
    struct Case {
        const char* dtp;
        const char* shown;
    } cases[] = {
        {"DTP*472*D8*20240102", "01/02/2024"},
        {"DTP*472*RD8*20240101-20240131", "01/01/2024 - 01/31/2024"},
        {"DTP*472*RD8*2024010-20240131", ""}, // neither a date nor a range of two
        {"DTP*472*RD8*20240101", "01/01/2024"},
    };
    for (const Case& c : cases) {
        const SegmentTable t = status277({"HL*1**22*0", "NM1*IL*1*DOE", "TRN*2*T", c.dtp});
        EXPECT_EQ(StatusView(t).field(1, "DATEOFSERVICE"), c.shown) << c.dtp;
    }
}

// With several interchanges the items are numbered in file order across the file: listing
// row K and "status-detail K" are one item, with and without --batch.
TEST(StatusPrint, SeveralInterchangesListingRowsAndDetailsAgree)
{
    testing_support::TempDir dir(true);
    const std::string file = std::string(X12_TEST_DATA) + "/views/277-5010-dependent-provider-two-interchanges.x12";
    x12test::FakeUi ui;
    std::ostringstream listing;
    ASSERT_EQ(viewer::printView({"status-listing", file, {}, {}, {}, {}}, listing, ui), 0);
    const std::vector<std::string> names = {"SMITH", "JONES", "ONLY"};
    EXPECT_EQ(listing.str(),
              "SMITH FRED                      8513.88   \r\nJONES ANN Q.                    200.00    \r\n"
              "ONLY PATIENT M.                 ");
    for (std::size_t k = 1; k <= 3; ++k) {
        std::ostringstream detail;
        ASSERT_EQ(viewer::printView({"status-detail", file, k, {}, {}, {}}, detail, ui), 0);
        EXPECT_NE(detail.str().find(names[k - 1]), std::string::npos) << k << "\n" << detail.str();
    }
    // The second interchange alone: its one item.
    std::ostringstream batch, batchDetail;
    ASSERT_EQ(viewer::printView({"status-listing", file, {}, 2, {}, {}}, batch, ui), 0);
    EXPECT_EQ(batch.str(), "ONLY PATIENT M.                 ");
    ASSERT_EQ(viewer::printView({"status-detail", file, 1, 2, {}, {}}, batchDetail, ui), 0);
    EXPECT_NE(batchDetail.str().find("         SECOND PAYER"), std::string::npos) << batchDetail.str();
}

// Bad input: a patient level before any subscriber, levels naming missing parents, a level
// naming itself. No crash, and every item reads only rows of its own.
TEST(StatusView, LevelsOutOfOrder)
{
    const std::vector<std::vector<std::string>> bodies = {
        {"HL*1**20*1", "NM1*PR*2*PAYER", "HL*3*2*23*0", "NM1*QC*1*EARLY*KID", "HL*2*1*22*1", "NM1*IL*1*LATE*SUB",
         "TRN*2*T2"},
        {"HL*2*9*22*1", "NM1*IL*1*ORPHAN", "HL*3*2*23", "NM1*QC*1*ORPHAN*KID", "TRN*2*T3"},
        {"HL*1*1*22*1", "NM1*IL*1*SELF", "HL*1*1*22*1", "NM1*IL*1*AGAIN"},
        {"HL*2*1*22", "HL*3*2*22", "NM1*IL*1*NESTED", "TRN*2*NESTED"},
    };
    for (const auto& body : bodies) {
        const SegmentTable t = status277(body);
        const StatusView view(t);
        for (std::size_t k = 0; k <= view.itemCount() + 1; ++k) {
            (void)sets::statusDetail(view, k);
            (void)view.field(k, "PAYER");
        }
        (void)sets::statusListing(view, {});
    }
    // The subscriber after the early patient level is its own item with its own claim.
    const SegmentTable early = status277(bodies[0]);
    const StatusView view(early);
    ASSERT_EQ(view.itemCount(), 1u);
    EXPECT_EQ(view.field(1, "SUBLNAME"), "LATE");
    EXPECT_EQ(view.field(1, "PATLNAME"), "");
    EXPECT_EQ(view.field(1, "TRACEID"), "T2");
    // A subscriber level nested in another (HL02 naming it) is an item of its own, not part
    // of the outer one.
    const SegmentTable nested = status277(bodies[3]);
    const StatusView two(nested);
    ASSERT_EQ(two.itemCount(), 2u);
    EXPECT_EQ(two.field(1, "TRACEID"), "");
    EXPECT_EQ(two.field(2, "TRACEID"), "NESTED");
}
