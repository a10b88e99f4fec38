// "Load 997/999": an acknowledgement's errors attached to the segments of the claim file it
// acknowledges, the listing in its error form, and acknowledgements that do not fit.
#include "sets/acknowledgements/ack_cross_check.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>

using namespace sets;
using viewer::SegmentTable;

namespace {

// These are the delimiters the acknowledgement bodies and claim texts below are written with: ~
// ends a segment, * splits elements and : splits components.
SegmentTable tableOf(const std::string& text) { return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'}); }

// The shared claim file: GS06 "1", one set "0001" with subscribers DOE (item 1), ROE (item 2)
// and POE (item 3). Positions from its ST: 20 is CLM*C2 (ROE), 24 NM1*IL of POE, 29 the SV1
// of POE's second line, 32 the SE.
SegmentTable claims() { return tableOf(x12test::claimsFile()); }

SegmentTable ack(const std::vector<std::string>& body, const std::string& type = "997")
{
    // The body goes into one set with control number 0001 inside an interchange, and type chooses
    // 997 or 999. It is loaded into the same table form as the claims, so the AK positions can be
    // checked against claim rows.
    return tableOf(x12test::interchange({x12test::set(type, "0001", body)}));
}

// AK1 names group 1 and AK2 names set 0001, both matching the claim file. The three AK3s point at
// position 20 (ROE's CLM, code 8, with an AK4 and a CTX), 29 (POE's SV1, code 2) and 99, which
// lies beyond the set's SE at 32 and so is dropped.
const std::vector<std::string> kErrorsInRoeAndPoe = {
    "AK1*HC*1",          "AK2*837*0001",        "AK3*CLM*20*2300*8", "AK4*5:3*1325*7", "CTX*CLM01:C2",
    "AK3*SV1*29*2400*2", "AK3*NM1*99*2010BA*8", "AK5*R*5",           "AK9*R*1*1*0"};

// Every row that carries a note: its segment text, then "segment note | element note".
std::map<std::string, std::string> notesOf(const SegmentTable& t)
{
    std::map<std::string, std::string> out;
    // Rows with neither note are skipped, so an empty map means nothing was attached anywhere in
    // the table.
    for (std::size_t r = 0; r < t.size(); ++r) {
        const std::string s = t.segmentErrorNote(r), e = t.elementErrorNote(r);
        if (!s.empty() || !e.empty())
            out[std::string(t.trimmedText(r))] = s + " | " + e;
    }
    return out;
}

std::vector<std::string> subscriberColumns(const SegmentTable& t)
{
    // Builds the plain claim listing over batch items. Each line's first 32 characters are the
    // subscriber column that the error listing shares, so expected error lines can be built as
    // name plus error text.
    const viewer::ClaimLookup lookup(t, viewer::buildItemIndex(t, viewer::ItemField::Batch));
    std::vector<std::string> out;
    for (const std::string& line : viewer::buildClaimListing(lookup, {}).lines)
        out.push_back(line.substr(0, 32));
    return out;
}

} // namespace

TEST(AckCrossCheck, ErrorsGoOnTheSegmentsTheyNameAndTheListingShowsThem)
{
    SegmentTable t = claims();
    // annotateClaimFile writes notes straight into the rows of t and reports in a CrossCheck
    // whether the acknowledgement fit, which group it named, how many segment errors landed and
    // the set's status text.
    const CrossCheck check = annotateClaimFile(ack(kErrorsInRoeAndPoe), t);
    EXPECT_TRUE(check.matched);
    EXPECT_EQ(check.groupControl, "1");
    EXPECT_EQ(check.segmentErrors, 2u); // position 99 lies past the set's SE
    EXPECT_EQ(check.status, "One or more segments in error");
    // The CLM row's segment note joins the AK3 code text with the CTX context (CLM01 C2), and its
    // element note comes from the AK4 code. The SV1 note from AK3 code 2 has an empty element
    // part.
    EXPECT_EQ(notesOf(t), (std::map<std::string, std::string>{
                              {"CLM*C2*200***11:B:1", "Segment has data element errors CLM01 C2 | Invalid code value"},
                              {"SV1*HC:A2*100*UN*1", "Unexpected segment | "},
                          }));

    const viewer::ClaimLookup lookup(t, viewer::buildItemIndex(t, viewer::ItemField::Batch));
    const viewer::ClaimListing listing = viewer::buildErrorListing(lookup, check.status);
    const std::vector<std::string> names = subscriberColumns(t);
    ASSERT_EQ(names.size(), 3u);
    // The error listing gives one line per claim item, in order. DOE has no notes and reads No
    // Errors Noted. ROE, with both notes, reads Segment/Element Error with no detail. POE has only
    // a segment note, so it reads Segment Error followed by that note.
    EXPECT_EQ(listing.lines,
              (std::vector<std::string>{names[0] + "No Errors Noted ", names[1] + "Segment/Element Error ",
                                        names[2] + "Segment Error Unexpected segment"}));
    EXPECT_EQ(listing.status, "One or more segments in error");
}

TEST(AckCrossCheck, AcknowledgementsThatDoNotFitChangeNothing)
{
    struct Case {
        const char* what;
        std::vector<std::string> body;
        bool matched;
    } cases[] = {
        {"another group", {"AK1*HC*2", "AK2*837*0001", "AK3*CLM*20**8", "AK5*R*5"}, false},
        {"no AK1", {"AK2*837*0001", "AK3*CLM*20**8", "AK4*1*1*1", "AK5*R*5", "AK9*R*1*1*0"}, false},
        {"empty AK1", {"AK1", "AK3*CLM*20**8"}, false},
        {"a set the claims do not hold", {"AK1*HC*1", "AK2*837*0002", "AK3*CLM*20**8", "AK4*1*1*1", "CTX*X:Y"}, true},
        {"positions outside the set",
         {"AK1*HC*1", "AK2*837*0001", "AK3*CLM*0**8", "AK3*CLM*33**8", "AK3*CLM*999999999999**8", "AK3*CLM*-3**8",
          "AK3*CLM*x**8", "AK3*CLM***8", "AK4*1*1*1"},
         true},
    };
    for (const Case& c : cases) {
        SegmentTable t = claims();
        const CrossCheck check = annotateClaimFile(ack(c.body), t);
        // A set the claims lack still counts as matched, but it attaches nothing. Positions 0, 33
        // (past SE), an oversized one, a negative one, a non-number and an empty one are each
        // ignored, so no case adds a note.
        EXPECT_EQ(check.matched, c.matched) << c.what;
        EXPECT_EQ(check.segmentErrors, 0u) << c.what;
        EXPECT_TRUE(notesOf(t).empty()) << c.what;
    }
}

TEST(AckCrossCheck, AnotherAcknowledgementLeavesEarlierNotesAlone)
{
    SegmentTable t = claims();
    annotateClaimFile(ack(kErrorsInRoeAndPoe), t);
    const auto before = notesOf(t);
    // An acknowledgement of another group does not match, and the notes the first load attached
    // stay exactly as they were.
    EXPECT_FALSE(annotateClaimFile(ack({"AK1*HC*77", "AK2*837*0001", "AK3*BHT*2**8"}), t).matched);
    EXPECT_EQ(notesOf(t), before);
}

TEST(AckCrossCheck, LoadingAgainReplacesTheNotesInsteadOfAddingToThem)
{
    SegmentTable t = claims();
    annotateClaimFile(ack(kErrorsInRoeAndPoe), t);
    // Loading the same acknowledgement twice yields the same single note text, not a doubled one,
    // so each matching load replaces the notes.
    annotateClaimFile(ack(kErrorsInRoeAndPoe), t);
    EXPECT_EQ(notesOf(t).at("CLM*C2*200***11:B:1"), "Segment has data element errors CLM01 C2 | Invalid code value");
    // A later acknowledgement of the same claims shows only its own errors.
    annotateClaimFile(ack({"AK1*HC*1", "AK2*837*0001", "AK3*NM1*24*2010BA*3", "AK5*R*5"}), t);
    // AK3 code 3 at position 24 lands on POE's NM1*IL, and the ROE and SV1 notes from the earlier
    // loads are gone.
    EXPECT_EQ(notesOf(t),
              (std::map<std::string, std::string>{{"NM1*IL*1*POE*JIM****MI*SUB3", "Mandatory segment missing | "}}));
}

TEST(AckCrossCheck, A999WithIkSegmentsAndContext)
{
    SegmentTable t = claims();
    // In a 999, IK3 and IK4 take the roles of AK3 and AK4. The CTX's first element, SITUATIONAL
    // TRIGGER, becomes the context in the segment note. IK4 code 4 gives the element note, and
    // position 8 lands on the CLM*C1 row.
    const CrossCheck check =
        annotateClaimFile(ack({"AK1*HC*1*005010X222A1", "AK2*837*0001*005010X222A1", "IK3*CLM*8*2300*8",
                               "CTX*SITUATIONAL TRIGGER*CLM*8**5:3", "IK4*2*782*4", "IK5*R*5", "AK9*R*1*1*0"},
                              "999"),
                          t);
    EXPECT_EQ(check.status, "One or more segments in error");
    EXPECT_EQ(notesOf(t), (std::map<std::string, std::string>{{"CLM*C1*100***11:B:1",
                                                               "Segment has data element errors SITUATIONAL TRIGGER | "
                                                               "Data element too short"}}));
}

TEST(AckCrossCheck, PositionsCountFromTheSetTheAk2Names)
{
    // Two sets in one group: the errors of the second set land in the second set.
    SegmentTable t = tableOf(x12test::interchange({x12test::set("837", "1", x12test::claims837({"20", "22"})),
                                                   x12test::set("837", "2", x12test::claims837({"20", "22"}))}));
    // The ST of a set counts as position 1, and each AK2 switches the set the positions count
    // from. Set 2 is named first, so the order of the AK2s does not matter: set 2's ST is row 17,
    // so position 3 is row 19.
    annotateClaimFile(ack({"AK1*HC*1", "AK2*837*2", "AK3*NM1*3*1000A*8", "AK2*837*1", "AK3*HL*6*2000A*2"}), t);
    std::vector<std::string> noted;
    for (std::size_t r = 0; r < t.size(); ++r)
        if (!t.segmentErrorNote(r).empty())
            noted.push_back(std::to_string(r) + " " + std::string(t.trimmedText(r)));
    // Rows: ISA 0, GS 1, set 1 from row 2 (HL*1 is its 6th segment: row 7), set 2 from row 17.
    EXPECT_EQ(noted, (std::vector<std::string>{"7 HL*1**20*1", "19 NM1*41*2*SUBMITTER*****46*S1"}));

    // Without AK2 the positions count from the first set.
    SegmentTable u = claims();
    annotateClaimFile(ack({"AK1*HC*1", "AK3*BHT*2**8"}), u);
    // Position 2 is the segment right after the first set's ST, its BHT.
    EXPECT_EQ(notesOf(u).count("BHT*0019*00*1*20240101*1200*CH"), 1u);
}

TEST(AckCrossCheck, TransactionSetStatus)
{
    const SegmentTable t = claims();
    struct Case {
        std::vector<std::string> body;
        std::string status;
    } cases[] = {
        {{"AK1*HC*1", "AK2*837*0001", "AK5*A"}, "Accepted"},
        {{"AK1*HC*1", "AK2*837*0001", "AK5*R*4", "AK2*837*0001", "AK5*R*3"},
         "Header and trailer control numbers do not match"},
        {{"AK1*HC*1", "AK2*837*0001", "AK5*R*4", "AK2*837*0009", "AK5*R*3"}, "Segment count is off"},
        {{"AK1*HC*1", "AK2*837*0001", "AK5*R*5", "AK1*HC*2", "AK2*837*0001", "AK5*A"}, "One or more segments in error"},
        {{"AK1*HC*2", "AK2*837*0001", "AK5*A"}, ""},
        {{"AK1*HC*1", "AK2*837*0001", "AK5*Q*99"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transactionSetStatus(ack(c.body), t), c.status) << c.body.back();
}

TEST(AckCrossCheck, LoadAcknowledgementAsksForTheFileAndSaysWhenItDoesNotFit)
{
    testing_support::TempDir dir;
    const std::string good =
        dir.write("claims.997", x12test::interchange({x12test::set("997", "1", kErrorsInRoeAndPoe)}));
    const std::string text = dir.write("notes.txt", "no interchange here\r\n");
    const std::string other = testing_support::fixturePath("997-stupidedi-5010-x230-bom-one-line.x12");
    const SegmentTable t = claims();
    const viewer::ClaimLookup lookup(t, viewer::buildItemIndex(t, viewer::ItemField::Batch));
    const std::string notFound = "The 997/999 for batch 1 was not found in this file.";

    struct Case {
        std::optional<std::string> answer;
        std::vector<std::string> messages;
    } refused[] = {
        {std::nullopt, {}}, {std::string(), {}}, {dir / "missing.997", {}}, {other, {notFound}}, {text, {notFound}},
    };
    for (const Case& c : refused) {
        x12test::FakeUi ui;
        ui.fileAnswers.push_back(c.answer);
        // Every attempt first opens the Select 997 File dialog in the given folder, and a refused
        // file leaves the claim rows without notes.
        EXPECT_FALSE(loadAcknowledgement(ui, lookup, dir.path())) << c.answer.value_or("(cancel)");
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown.front().title, "Select 997 File");
        EXPECT_EQ(ui.shown.front().text, dir.path());
        EXPECT_EQ(ui.messages(), c.messages);
        EXPECT_TRUE(notesOf(t).empty());
    }

    x12test::FakeUi ui;
    ui.fileAnswers.push_back(good);
    // The acknowledgement carries the same errors as kErrorsInRoeAndPoe, so the listing comes back
    // in its error form with the ROE line marked.
    const std::optional<viewer::ClaimListing> listing = loadAcknowledgement(ui, lookup, dir.path());
    ASSERT_TRUE(listing);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(listing->status, "One or more segments in error");
    ASSERT_EQ(listing->lines.size(), 3u);
    EXPECT_EQ(listing->lines[1].substr(32), "Segment/Element Error ");
    // The notes are the listing table's own: the lookup's rows carry them.
    EXPECT_EQ(notesOf(t).size(), 2u);
}

TEST(AckCrossCheck, ErrorFormWithElementNotesOnlyAndWithoutClaims)
{
    SegmentTable t = claims();
    // An element note with no segment note on the first row that has one decides.
    for (std::size_t r = 0; r < t.size(); ++r)
        if (t.trimmedText(r).starts_with("NM1*IL*1*DOE"))
            t.notes(r).elementErrors = {"Invalid date"};
    const viewer::ClaimLookup lookup(t, viewer::buildItemIndex(t, viewer::ItemField::Batch));
    // With no segment note on the row, the line reads Element Error followed by the element note
    // itself.
    EXPECT_EQ(viewer::buildErrorListing(lookup, "s").lines[0].substr(32), "Element Error Invalid date");

    const SegmentTable none = tableOf(x12test::interchange({x12test::set("837", "1", {"BHT*0019"})}));
    const viewer::ClaimListing empty = viewer::buildErrorListing(
        viewer::ClaimLookup(none, viewer::buildItemIndex(none, viewer::ItemField::Batch)), "");
    // A set with no claim items gives the single line No Claims Detected instead of an empty
    // listing.
    EXPECT_EQ(empty.lines, std::vector<std::string>{"No Claims Detected"});
}

// An acknowledgement of the claims' group whose AK2 names a set the file does not hold
// attaches nothing, leaves the claims' status empty and says which set it names; a control
// number written with other leading zeros ("1" for "0001") is the same set.
TEST(AckCrossCheck, SetsTheFileDoesNotHold)
{
    testing_support::TempDir dir;
    const SegmentTable t = claims();
    const viewer::ClaimLookup lookup(t, viewer::buildItemIndex(t, viewer::ItemField::Batch));
    struct Case {
        const char* what;
        std::vector<std::string> body;
        bool listing; // a listing in its error form comes back
        std::vector<std::string> messages;
        std::size_t notes; // rows with a note afterwards
        std::string status;
    } cases[] = {
        {"another set",
         {"AK1*HC*1", "AK2*837*0002", "AK3*CLM*20**8", "AK4*1*1*1", "AK5*R*5", "AK9*R*1*1*0"},
         false,
         {"The 997/999 for batch 1 names set 0002, which this file does not hold."},
         0,
         ""},
        {"two other sets",
         {"AK1*HC*1", "AK2*837*7", "AK5*A", "AK2*837*8", "AK5*A"},
         false,
         {"The 997/999 for batch 1 names sets 7 and 8, which this file does not hold."},
         0,
         ""},
        {"the set without its leading zeros",
         {"AK1*HC*0001", "AK2*837*1", "AK3*CLM*20**8", "AK5*R*5"},
         true,
         {},
         1,
         "One or more segments in error"},
        {"one held, one not",
         {"AK1*HC*1", "AK2*837*0001", "AK3*CLM*20**8", "AK5*R*5", "AK2*837*0009", "AK5*A"},
         true,
         {"The 997/999 for batch 1 names set 0009, which this file does not hold."},
         1,
         "One or more segments in error"},
        {"letters are compared as written",
         {"AK1*HC*1", "AK2*837*A1"},
         false,
         {"The 997/999 for batch 1 names set A1, which this file does not hold."},
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SegmentTable copy = t;
        for (std::size_t r = 0; r < copy.size(); ++r)
            if (!copy.segmentErrorNote(r).empty() || !copy.elementErrorNote(r).empty())
                copy.notes(r) = viewer::RowNotes{};
        x12test::FakeUi ui;
        // Each case rewrites the same ack.997 path, so the dialog answer always points at the
        // current case's acknowledgement.
        ui.fileAnswers.push_back(dir.write("ack.997", x12test::interchange({x12test::set("997", "1", c.body)})));
        const std::optional<viewer::ClaimListing> listing = loadAcknowledgement(ui, lookup, dir.path());
        // A listing comes back only when at least one AK2 names a held set. Sets the file lacks
        // are reported in one message, joined with "and" when there are several, and are written
        // as the acknowledgement spells them.
        EXPECT_EQ(listing.has_value(), c.listing);
        EXPECT_EQ(ui.messages(), c.messages);
        EXPECT_EQ(notesOf(t).size(), c.notes);
        if (listing) {
            EXPECT_EQ(listing->status, c.status);
            for (const std::string& line : listing->lines)
                EXPECT_FALSE(c.notes == 0 && line.ends_with("No Errors Noted ")) << line;
        }
        EXPECT_EQ(transactionSetStatus(ack(c.body), t), c.status);
    }
    // Digit-only numbers compare by value after trimming spaces, so 0001 equals 1 and " 000 "
    // equals 0. A number with letters is compared as written, and an empty one matches nothing
    // here.
    EXPECT_TRUE(sameControlNumber("0001", "1"));
    EXPECT_TRUE(sameControlNumber(" 000 ", "0"));
    EXPECT_FALSE(sameControlNumber("01A", "1A"));
    EXPECT_FALSE(sameControlNumber("", "0"));
}
