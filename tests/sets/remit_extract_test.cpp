// Single-claim extraction: one valid interchange whatever the source, "Create 835", and the
// five remittance views of the command line on every 835 fixture.
#include "sets/remittance/remit_extract.h"

#include "remit_support.h"
#include "sets/remittance/remit_view.h"
#include "support/fake_ui.h"
#include "support/printed_view.h"
#include "support/temp_dir.h"
#include "print/print_lines.h"
#include "viewer/print_view.h"
#include "x12/reader.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace sets;
using remittest::Loaded;
using remittest::remittance;

namespace {

// The extraction re-read as the toolkit reads any interchange, and its envelope checked.
void expectOneValidInterchange(const std::string& text, const std::string& where)
{
    // Every failure below carries the caller's label, since the same checks run on many
    // extractions.
    SCOPED_TRACE(where);
    ASSERT_TRUE(x12::startsWithIsa(text));
    const x12::DelimiterReading d = x12::detectDelimiters(text);
    const viewer::SegmentTable t = viewer::loadSegmentTable(text, d.delimiters);
    // The positional checks below read rows 0 to 3 and n-3 to n-1, so a table shorter than the six
    // envelope segments ISA, GS, ST, SE, GE and IEA stops here.
    ASSERT_GE(t.size(), 6u);
    // stRow holds the row of the latest ST, so each SE is measured against the header of its own
    // set.
    std::size_t isa = 0, gs = 0, st = 0, se = 0, ge = 0, iea = 0, stRow = 0;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const std::string_view id = t.id(r);
        isa += id == "ISA";
        gs += id == "GS";
        ge += id == "GE";
        iea += id == "IEA";
        if (id == "ST") {
            ++st;
            stRow = r;
        }
        if (id == "SE") {
            ++se;
            // SE01 counts the set from ST to SE inclusive: with ST at row 2 and SE at row 10, 10 -
            // 2 + 1 gives 9. SE02 must repeat ST02.
            EXPECT_EQ(t.element(r, 1), std::to_string(r - stRow + 1));
            EXPECT_EQ(t.element(r, 2), t.element(stRow, 2));
        }
    }
    // Each envelope segment appears exactly once, so the extraction is one interchange holding one
    // group holding one set.
    EXPECT_EQ(isa, 1u);
    EXPECT_EQ(gs, 1u);
    EXPECT_EQ(st, 1u);
    EXPECT_EQ(se, 1u);
    EXPECT_EQ(ge, 1u);
    EXPECT_EQ(iea, 1u);
    EXPECT_EQ(t.id(0), "ISA");
    EXPECT_EQ(t.id(1), "GS");
    EXPECT_EQ(t.id(2), "ST");
    const std::size_t n = t.size();
    // The trailers close the text in the order SE, GE, IEA, with nothing after them.
    EXPECT_EQ(t.id(n - 3), "SE");
    EXPECT_EQ(t.id(n - 2), "GE");
    EXPECT_EQ(t.id(n - 1), "IEA");
    // The trailers are recounted for one item: GE01 is 1 set and GE02 repeats GS06 (element 6 of
    // row 1); IEA01 is 1 group and IEA02 repeats ISA13.
    EXPECT_EQ(t.element(n - 2, 1), "1");
    EXPECT_EQ(t.element(n - 2, 2), t.element(1, 6));
    EXPECT_EQ(t.element(n - 1, 1), "1");
    EXPECT_EQ(t.element(n - 1, 2), t.element(0, 13));
    EXPECT_EQ(t.id(3 + 0).empty(), false);
    // The text ends on the segment terminator itself, so a source whose segments are followed by
    // line breaks still yields trailers with no break after them.
    EXPECT_EQ(text.back(), d.delimiters.segment);
}

using x12test::Printed;

// Runs the command-line print path for one view on one file, with item as the claim number when
// given; the three trailing request fields are left at their defaults.
Printed printed(const std::string& view, const std::string& file, std::optional<std::size_t> item = {})
{
    return x12test::printed({view, file, item, {}, {}, {}});
}

} // namespace

TEST(ClaimExtraction, ClaimTwoOfThreeWithTheirLx)
{
    const Loaded l(remittance({"LX*1", "CLP*A*1*10*10*0", "NM1*QC*1*DOE*SALLY", "LX*2", "CLP*B*1*20*15*5",
                               "CAS*PR*1*5", "NM1*QC*1*ROE*ANN", "DTM*232*20240101", "SVC*HC:99213*20*15", "LX*3",
                               "CLP*C*1*30*30*0", "PLB*P1*20241231*WO*1"},
                              false));
    const ClaimExtraction x = extractClaim(l.fields, 2);
    ASSERT_TRUE(x.ok()) << x.problem;
    // SE*9 counts ST, LX*1, CLP, CAS, NM1, DTM, SVC, LX*3 and SE. The segments of claims A and C
    // are left out, while both LX segments shown stay as they stood in the source.
    EXPECT_EQ(x.text, x12test::isa() + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*835*1001*005010X222A1~LX*1~"
                                       "CLP*B*1*20*15*5~CAS*PR*1*5~NM1*QC*1*ROE*ANN~DTM*232*20240101~"
                                       "SVC*HC:99213*20*15~LX*3~SE*9*1001~GE*1*1~IEA*1*000000001~");
    // The last claim carries the provider adjustments of the set.
    const ClaimExtraction last = extractClaim(l.fields, 3);
    // SE*5 here counts the set with the PLB segments kept after claim C, ahead of the recounted
    // trailers.
    EXPECT_NE(last.text.find("CLP*C*1*30*30*0~PLB*P1*20241231*WO*1~SE*5*1001~"), std::string::npos) << last.text;
}

TEST(ClaimExtraction, LineBreaksOfTheSourceStayAndTrailersFollowWithout)
{
    std::string text = remittance({"CLP*A*1*10*10*0", "SVC*HC:1*10*10"});
    std::string crlf;
    // Copies the source and puts a CRLF after every terminator, including the last, so every
    // segment of the source is followed by a line break.
    for (char c : text) {
        crlf += c;
        if (c == '~')
            crlf += "\r\n";
    }
    const Loaded l(crlf);
    const ClaimExtraction x = extractClaim(l.fields, 1);
    ASSERT_TRUE(x.ok());
    // The extraction still starts with ISA, with no break before it.
    EXPECT_EQ(x.text.substr(0, 3), "ISA");
    EXPECT_NE(x.text.find("~\r\nGS*"), std::string::npos);
    // Segments copied from the source keep the CRLF that followed them, while the written SE, GE
    // and IEA have none. SE*15 counts the whole set, including the header segments that
    // remittance() puts ahead of the claim.
    EXPECT_NE(x.text.find("~\r\nSVC*HC:1*10*10~SE*15*1001~GE*1*1~IEA*1*000000001~"), std::string::npos) << x.text;
    // The reader used by the envelope check accepts the line breaks between segments.
    expectOneValidInterchange(x.text, "crlf");
}

TEST(ClaimExtraction, OneEnvelopeWhateverTheSource)
{
    // A set that is not the last of its interchange, followed by a TA1 and another interchange.
    const std::string first = x12test::interchange(
        {x12test::set("835", "0001", {"BPR*I*1*C", "CLP*A*1*1*1*0"}), x12test::set("835", "0002", {"CLP*B*1*2*2*0"})},
        "000000011");
    const std::string second = x12test::interchange(
        {x12test::set("835", "0003", {"CLP*C*1*3*3*0", "CLP*D*1*4*4*0", "CLP*E*1*5*5*0"})}, "000000012");
    // A TA1 sits between the two interchanges, so the extraction must not take its envelope from
    // the neighbouring text.
    const viewer::SegmentTable whole = remittest::load(first + "TA1*000000011*240101*1200*A*000~" + second);
    const RemitFields fields(whole, viewer::buildItemIndex(whole, viewer::ItemField::Set));
    const ClaimExtraction x = extractClaim(fields, 1);
    ASSERT_TRUE(x.ok());
    expectOneValidInterchange(x.text, "set before another set");
    // The TA1 belongs to neither set and is not copied.
    EXPECT_EQ(x.text.find("TA1"), std::string::npos);
    // The first set's SE*4 counts ST, BPR, CLP and SE. IEA02 is the control number of the
    // interchange that held the set.
    EXPECT_NE(x.text.find("BPR*I*1*C~CLP*A*1*1*1*0~SE*4*0001~GE*1*1~IEA*1*000000011~"), std::string::npos) << x.text;
    // Claim 3 of the whole file is the third claim of the set in the second interchange.
    const ClaimExtraction later = extractClaim(fields, 3);
    expectOneValidInterchange(later.text, "set of a later interchange");
    // In the fixed-width ISA, ISA13 takes the nine characters from offset 90, so the envelope is
    // the one from the second interchange.
    EXPECT_EQ(later.text.substr(90, 9), "000000012");
    EXPECT_NE(later.text.find("ST*835*0003*005010X222A1~CLP*E*1*5*5*0~SE*3*0003~GE*1*1~IEA*1*000000012~"),
              std::string::npos)
        << later.text;

    // The sets of one interchange seen merged: one trailer block, and an IEA.
    const viewer::SegmentTable merged = viewer::mergeSets(remittest::load(first));
    const RemitFields mergedFields(merged, viewer::buildItemIndex(merged, viewer::ItemField::Set));
    for (std::size_t claim : {1u, 2u}) {
        const ClaimExtraction m = extractClaim(mergedFields, claim);
        ASSERT_TRUE(m.ok()) << m.problem;
        expectOneValidInterchange(m.text, "merged claim " + std::to_string(claim));
    }
    // A claim of the second set comes with that set's own header and ST02, not the first set's.
    const ClaimExtraction m2 = extractClaim(mergedFields, 2);
    // Claim B is cut with ST02 0002 and without the BPR of set 0001, and SE*3 counts only ST, CLP
    // and SE.
    EXPECT_NE(m2.text.find("GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*835*0002*005010X222A1~CLP*B*1*2*2*0~"
                           "SE*3*0002~GE*1*1~IEA*1*000000011~"),
              std::string::npos)
        << m2.text;

    // The set chosen on its own from the interchange: its own ST02.
    const viewer::SegmentTable chosen = viewer::extractSet(2, remittest::load(first));
    const RemitFields chosenFields(chosen, viewer::buildItemIndex(chosen, viewer::ItemField::Set));
    const ClaimExtraction c = extractClaim(chosenFields, 1);
    expectOneValidInterchange(c.text, "chosen set");
    EXPECT_NE(c.text.find("ST*835*0002*005010X222A1~CLP*B*1*2*2*0~SE*3*0002~"), std::string::npos) << c.text;
}

TEST(ClaimExtraction, MergedSetsGiveEachClaimItsOwnSetAndGroup)
{
    // Two groups in one interchange, each set with a header of its own.
    const std::string text =
        x12test::isa("000000021") + "GS*HP*PAYER1*CLINIC*20240101*1200*31*X*005010X221A1~" +
        x12test::set("835", "0101", {"BPR*I*1*C", "TRN*1*FIRST*1", "CLP*A*1*1*1*0", "SVC*HC:1*1*1"}) +
        x12test::set("835", "0102", {"BPR*I*2*C", "TRN*1*SECOND*1", "LX*1", "CLP*B*1*2*2*0", "CLP*C*1*3*3*0"}) +
        "GE*2*31~GS*HP*PAYER2*CLINIC*20240202*1300*32*X*005010X221A1~" +
        x12test::set("835", "0201", {"BPR*I*4*C", "TRN*1*THIRD*1", "CLP*D*1*4*4*0", "PLB*P1*20241231*WO*1"}) +
        "GE*1*32~IEA*2*000000021~";
    // Three sets spread over two groups hold four claims. Claim numbers run across the merged
    // table in order: A, B, C, D.
    const viewer::SegmentTable merged = viewer::mergeSets(remittest::load(text));
    const RemitFields fields(merged, viewer::buildItemIndex(merged, viewer::ItemField::Set));
    ASSERT_EQ(fields.claimCount(), 4u);
    const std::string head = x12test::isa("000000021");
    struct Case {
        std::size_t claim;
        std::string expected;
    };
    // Each claim takes the GS of its own group, the ST02 of its own set and that set's BPR and
    // TRN. GE01 and IEA01 drop to 1 even though the source said GE*2 and IEA*2. Claims 2 and 3
    // each repeat the LX*1 that precedes both of them, and each keeps only its own CLP.
    for (const Case& c :
         {Case{1, head + "GS*HP*PAYER1*CLINIC*20240101*1200*31*X*005010X221A1~ST*835*0101*005010X222A1~BPR*I*1*C~"
                         "TRN*1*FIRST*1~CLP*A*1*1*1*0~SVC*HC:1*1*1~SE*6*0101~GE*1*31~IEA*1*000000021~"},
          Case{2, head + "GS*HP*PAYER1*CLINIC*20240101*1200*31*X*005010X221A1~ST*835*0102*005010X222A1~BPR*I*2*C~"
                         "TRN*1*SECOND*1~LX*1~CLP*B*1*2*2*0~SE*6*0102~GE*1*31~IEA*1*000000021~"},
          Case{3, head + "GS*HP*PAYER1*CLINIC*20240101*1200*31*X*005010X221A1~ST*835*0102*005010X222A1~BPR*I*2*C~"
                         "TRN*1*SECOND*1~LX*1~CLP*C*1*3*3*0~SE*6*0102~GE*1*31~IEA*1*000000021~"},
          Case{4, head + "GS*HP*PAYER2*CLINIC*20240202*1300*32*X*005010X221A1~ST*835*0201*005010X222A1~BPR*I*4*C~"
                         "TRN*1*THIRD*1~CLP*D*1*4*4*0~PLB*P1*20241231*WO*1~SE*6*0201~GE*1*32~IEA*1*000000021~"}}) {
        SCOPED_TRACE(c.claim);
        const ClaimExtraction x = extractClaim(fields, c.claim);
        ASSERT_TRUE(x.ok()) << x.problem;
        EXPECT_EQ(x.text, c.expected);
        expectOneValidInterchange(x.text, "merged claim " + std::to_string(c.claim));
    }
}

TEST(ClaimExtraction, CommasOfTheSourceAreWrittenAsTheyStand)
{
    // The two NM1 segments hold commas, one followed by a blank and one not.
    const Loaded l(remittance({"CLP*A*1*10*10*0", "NM1*QC*1*DOE,JR*ANN", "CLP*B*1*20*20*0", "NM1*QC*1*ROE, SR*BO"}));
    // The views read the loader's blank...
    EXPECT_EQ(l.fields.claimField(2, "PATLNAME"), "ROE  SR");
    // ...while the cut claim holds the file's bytes.
    const ClaimExtraction x = extractClaim(l.fields, 2);
    ASSERT_TRUE(x.ok());
    EXPECT_NE(x.text.find("~CLP*B*1*20*20*0~NM1*QC*1*ROE, SR*BO~SE*"), std::string::npos) << x.text;
    EXPECT_EQ(x.text.find("ROE  SR"), std::string::npos);
    EXPECT_NE(extractClaim(l.fields, 1).text.find("~NM1*QC*1*DOE,JR*ANN~"), std::string::npos);
}

TEST(ClaimExtraction, ClaimsThatCannotBeCut)
{
    const Loaded none(remittance({}));
    // With no claims the message names the count, 0, instead of failing silently.
    EXPECT_EQ(extractClaim(none.fields, 1).problem, "Claim 1 does not exist: the set holds 0 claims.");
    const Loaded two(remittance({"CLP*A*1*1*1*0", "CLP*B*1*1*1*0"}));
    // Claims are numbered from 1, so 0 is refused with the same wording as a number above the
    // count.
    EXPECT_EQ(extractClaim(two.fields, 0).problem, "Claim 0 does not exist: the set holds 2 claims.");
    EXPECT_EQ(extractClaim(two.fields, 3).problem, "Claim 3 does not exist: the set holds 2 claims.");
    // A failed extraction leaves its text empty; only problem carries the reason.
    EXPECT_TRUE(extractClaim(two.fields, 3).text.empty());
    // No envelope around the claim.
    const Loaded bare("ST*835*1~CLP*A*1*1*1*0~SE*3*1~");
    EXPECT_FALSE(extractClaim(bare.fields, 1).ok());
    EXPECT_TRUE(extractClaim(bare.fields, 1).text.empty());
}

TEST(CreateRemittanceFile, AsksWritesAndReplacesOnlyWhenAllowed)
{
    testing_support::TempDir dir;
    const Loaded l(remittance({"CLP*A*1*1*1*0", "CLP*B*1*2*2*0"}));
    const std::string file = dir / "remittance.835";

    x12test::FakeUi ui;
    // FakeUi hands out its answers in order. A nullopt file answer acts as a cancelled dialog: the
    // result is Cancelled and no file appears.
    ui.fileAnswers = {std::nullopt};
    EXPECT_EQ(createRemittanceFile(ui, dir.path(), l.fields, 2), CreateResult::Cancelled);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Create a 835 Remittance File");
    // The file dialog opens in the given folder; its filter and the proposed name remittance.835
    // arrive together in extra.
    EXPECT_EQ(ui.shown[0].text, dir.path());
    EXPECT_EQ(ui.shown[0].extra, "835 files (*.835);;All files (*) remittance.835");
    EXPECT_FALSE(std::filesystem::exists(file));

    ui.fileAnswers = {file};
    // The file holds exactly the extraction text of the chosen claim.
    EXPECT_EQ(createRemittanceFile(ui, dir.path(), l.fields, 2), CreateResult::Written);
    EXPECT_EQ(testing_support::readFile(file), extractClaim(l.fields, 2).text);

    // An existing file: No keeps it, Yes replaces it.
    ui.fileAnswers = {file, file};
    // Each call takes one file answer and one yes/no answer: the first call, answered No, leaves
    // claim 2's bytes in place; the second, answered Yes, replaces them with claim 1.
    ui.yesNoAnswers = {false, true};
    EXPECT_EQ(createRemittanceFile(ui, dir.path(), l.fields, 1), CreateResult::Cancelled);
    EXPECT_EQ(ui.questions().back(), file + " already exists. Overwrite it?");
    // The dialog title is matched exactly as the code spells it.
    EXPECT_EQ(ui.shown.back().title, "Overwite File?");
    EXPECT_EQ(testing_support::readFile(file), extractClaim(l.fields, 2).text);
    EXPECT_EQ(createRemittanceFile(ui, dir.path(), l.fields, 1), CreateResult::Written);
    EXPECT_EQ(testing_support::readFile(file), extractClaim(l.fields, 1).text);

    // A folder that does not exist: told, and nothing left behind.
    const std::string missing = dir / "no/such/folder/remittance.835";
    ui.fileAnswers = {missing};
    EXPECT_EQ(createRemittanceFile(ui, dir.path(), l.fields, 1), CreateResult::Failed);
    // rfind with position 0 tests for a prefix: the message starts with the path and the fixed
    // wording, then the system's reason.
    EXPECT_EQ(ui.messages().back().rfind(missing + " could not be written: ", 0), 0u) << ui.messages().back();
    // A failed write must not create the missing folders.
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));

    // A claim that is not there is refused before any file is asked for.
    x12test::FakeUi refused;
    // A claim number past the count fails and reports the extraction's own problem text.
    EXPECT_EQ(createRemittanceFile(refused, dir.path(), l.fields, 9), CreateResult::Failed);
    EXPECT_EQ(refused.messages(), std::vector<std::string>{"Claim 9 does not exist: the set holds 2 claims."});
    EXPECT_EQ(refused.shown.size(), 1u);
}

TEST(RemittancePrintViews, EveryViewOnEveryFixture)
{
    for (const char* name : {"835-lfh-5010-x221a1-managed-care.x12", "835-moov-5010-x221a1-two-st.x12"}) {
        SCOPED_TRACE(name);
        const std::string path = testing_support::fixturePath(name);
        const Printed listing = printed("remit-listing", path);
        ASSERT_EQ(listing.status, 0);
        // rfind with position 0 tests that the listing starts with the heading and a CRLF.
        EXPECT_EQ(listing.out.rfind(std::string(kRemittanceHeading) + "\r\n", 0), 0u);
        EXPECT_NE(listing.out.find("\r\n2 claims  Billed = $"), std::string::npos);

        x12test::FakeUi ui;
        viewer::LoadedFile f = viewer::loadFile(path, ui, false);
        // A table with more than one ST is merged, so that claims from every set of the two-set
        // fixture count together. The dictionary built here must match the one the command line
        // builds, or the comparisons below would differ.
        const viewer::SegmentTable table =
            viewer::countRows(f.table, "ST") > 1 ? viewer::mergeSets(f.table) : f.table;
        const RemitFields fields(table, viewer::buildItemIndex(table, viewer::ItemField::Set));
        ASSERT_EQ(fields.claimCount(), 2u);
        for (std::size_t claim = 1; claim <= fields.claimCount(); ++claim) {
            for (const char* view : {"remit-detail", "remit-detail2", "eob"}) {
                const Printed p = printed(view, path, claim);
                EXPECT_EQ(p.status, 0) << view;
                EXPECT_FALSE(p.out.empty()) << view;
            }
            // The remit-detail view prints the detail lines joined by print::joinLines, byte for
            // byte.
            EXPECT_EQ(printed("remit-detail", path, claim).out,
                      print::joinLines(remittanceDetailLines(fields, claim, RemitLayout::Detail)));
            const Printed x = printed("extract", path, claim);
            ASSERT_EQ(x.status, 0);
            // The extract view prints exactly what extractClaim returns.
            EXPECT_EQ(x.out, extractClaim(fields, claim).text);
            expectOneValidInterchange(x.out, std::string(name) + " claim " + std::to_string(claim));
            // What "Create 835" writes is what the command line prints.
            testing_support::TempDir dir;
            x12test::FakeUi answers;
            answers.fileAnswers = {dir / "one.835"};
            ASSERT_EQ(createRemittanceFile(answers, dir.path(), fields, claim), CreateResult::Written);
            EXPECT_EQ(testing_support::readFile(dir / "one.835"), x.out);
        }
        // Claim 3 of two: status 1 and no output. This path reports with the generic item wording,
        // unlike the claim wording used for an empty set.
        const Printed outOfRange = printed("extract", path, 3);
        EXPECT_EQ(outOfRange.status, 1);
        EXPECT_TRUE(outOfRange.out.empty());
        EXPECT_EQ(outOfRange.messages, std::vector<std::string>{"Item 3 does not exist: the set holds 2."});
    }
    // A set without claims: the listing's summary, and a clear refusal for a claim.
    testing_support::TempDir dir;
    const std::string empty = dir.write("empty.835", remittance({}));
    // With no claims, the totals come out as bare $0 amounts.
    EXPECT_EQ(printed("remit-listing", empty).out,
              std::string(kRemittanceHeading) + "\r\n0 claims  Billed = $0   Paid = $0\r\nPatient Responsibility = $0");
    // With no item given, each claim view asks for claim 1 and refuses it the same way.
    for (const char* view : {"remit-detail", "remit-detail2", "eob", "extract"}) {
        const Printed p = printed(view, empty);
        EXPECT_EQ(p.status, 1) << view;
        EXPECT_EQ(p.messages, std::vector<std::string>{"Claim 1 does not exist: the set holds 0 claims."}) << view;
    }
}
