/*
 * Tests for the viewer's segment table, built with the interchange helpers or read from fixture
 * and temporary files. Each test loads text into rows, either through load() with fixed delimiters
 * or through loadFile, then checks the row accessors (ID, level, loop label, position, elements,
 * components). It also checks the operations built on the rows: item indexes, envelope lookups,
 * set and batch extraction, set merging and shared notes. Row indexes in the assertions count from
 * the ISA row as 0, so GS is 1 and ST is 2 in every single-set interchange.
 */
#include "table/segment_table.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"
#include "support/interchange.h"

#include <gtest/gtest.h>

using namespace viewer;
using namespace x12test;

namespace {

// Parses with fixed delimiters instead of ones detected from an ISA, so every test text must use
// tilde, star and colon.
SegmentTable load(const std::string& text)
{
    return loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
}

// The FakeUi is local, so any message or progress the load reports is dropped.
LoadedFile loadData(const std::string& name)
{
    x12test::FakeUi ui;
    return loadFile(testing_support::fixturePath(name), ui, false);
}

// Collects the ID of every row, in order, so that whole row sequences can be compared at once.
std::vector<std::string> ids(const SegmentTable& t)
{
    std::vector<std::string> out;
    for (std::size_t r = 0; r < t.size(); ++r)
        out.emplace_back(t.id(r));
    return out;
}

} // namespace

TEST(SegmentTableLoad, RowPerTerminatorWithFieldsOfTheRow)
{
    const std::string text = interchange({set("837", "0001", claims837({"20", "22"}))});
    SegmentTable t = load(text);
    // One row per tilde: the table has exactly as many rows as the text has terminators.
    ASSERT_EQ(t.size(), countSegments(text, '~'));
    EXPECT_EQ(t.id(0), "ISA");
    EXPECT_EQ(t.level(0), "1");
    EXPECT_EQ(t.id(t.size() - 1), "IEA"); // ends exactly with the terminator
    EXPECT_EQ(t.level(1), "2");
    EXPECT_EQ(t.level(2), "3");
    // Elements are 1-based, so element 1 of the ST row is the set type.
    EXPECT_EQ(t.element(2, 1), "837");

    // NM1 takes the level last set (BHT, 4) and the submitter label.
    std::size_t nm141 = 4;
    // Rows 0 to 3 are ISA, GS, ST and BHT, so the submitter NM1 is row 4; the prefix check fails
    // first if claims837 lays the segments out differently.
    ASSERT_EQ(t.text(nm141).substr(0, 6), "NM1*41");
    EXPECT_EQ(t.level(nm141), "4");
    EXPECT_EQ(t.loopLabel(nm141), "1000A");
    EXPECT_EQ(t.loopLabel(nm141 + 1), "1000A"); // PER*IC: first loop name
    // The row after PER takes the next label.
    EXPECT_EQ(t.loopLabel(nm141 + 2), "1000B");

    // HL followed by PRV*PT would be 2000A; followed by PRV*BI it keeps the placeholder.
    std::size_t hl = nm141 + 3;
    ASSERT_EQ(t.id(hl), "HL");
    EXPECT_EQ(t.loopLabel(hl), "---------");
    // The position is the 1-based byte offset of the HL in the text; if HL*1 starts at byte 300,
    // it reads "301".
    EXPECT_EQ(t.segmentPosition(hl), std::to_string(text.find("HL*1") + 1));
    // Only the HL row gets a position; the row after it gets an empty string.
    EXPECT_EQ(t.segmentPosition(hl + 1), "");
    // HL, SBR: both 2000B; SBR sets level 6; CLM 2300 level 8; LX 2400 level 9; SV1 follows.
    std::size_t hl22 = hl + 3;
    EXPECT_EQ(t.loopLabel(hl22), "2000B");
    EXPECT_EQ(t.loopLabel(hl22 + 1), "2000B");
    EXPECT_EQ(t.level(hl22 + 1), "6");
    EXPECT_EQ(t.loopLabel(hl22 + 2), "2010BA");
    EXPECT_EQ(t.loopLabel(hl22 + 3), "2300");
    EXPECT_EQ(t.level(hl22 + 3), "8");
    EXPECT_EQ(t.loopLabel(hl22 + 4), "2400");
    EXPECT_EQ(t.level(hl22 + 4), "9");
    // Component 1 of element 5 of the CLM row.
    EXPECT_EQ(t.component(hl22 + 3, 5, 1), "11");
    EXPECT_EQ(t.level(hl22 + 5), "9");
    EXPECT_EQ(t.loopLabel(hl22 + 5), "2400");
}

TEST(SegmentTableLoad, PrvPtRightAfterHlLabelsBothRows)
{
    SegmentTable t = load(interchange({set("837", "1", {"HL*1**20*1", "PRV*PT*PXC*1", "N3*STREET", "PRV*BI*X"})}));
    // The envelope takes rows 0 to 2, so HL is row 3, PRV*PT row 4, N3 row 5 and PRV*BI row 6.
    EXPECT_EQ(t.loopLabel(3), "2000A");
    EXPECT_EQ(t.loopLabel(4), "2000A");
    EXPECT_EQ(t.loopLabel(5), "");   // no current label yet
    EXPECT_EQ(t.loopLabel(6), "");
}

TEST(SegmentTableLoad, CommaIsStoredAsBlankAndStcTakesLevelThree)
{
    SegmentTable t = load(interchange({set("277", "1", {"NM1*IL*1*DOE,JR*JOHN", "STC*A1:20*20240101"})}));
    // The stored text has the comma as a blank, so element 3 here reads "DOE JR".
    EXPECT_EQ(t.text(3), "NM1*IL*1*DOE JR*JOHN");
    EXPECT_EQ(t.id(4), "STC");
    // In this 277, STC takes level 3.
    EXPECT_EQ(t.level(4), "3");
}

TEST(SegmentTableLoad, LineBreaksStayInTextButNotInIdOrTests)
{
    std::string text = interchange({set("837", "1", claims837({"20", "22"}))});
    std::string indented;
    for (char c : text) {
        // Adds CR LF, a tab and a blank after every terminator. Each later segment's text then
        // starts with those four bytes. The bytes after the last tilde have no terminator and form
        // no row, so both loads have the same row count.
        indented += c;
        if (c == '~')
            indented += "\r\n\t ";
    }
    SegmentTable t = load(indented);
    SegmentTable plain = load(text);
    ASSERT_EQ(t.size(), plain.size());
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.id(r), plain.id(r));
        EXPECT_EQ(t.level(r), plain.level(r));
        EXPECT_EQ(t.loopLabel(r), plain.loopLabel(r));
        EXPECT_EQ(t.setItem(r), plain.setItem(r));
    }
    // The padding stays in the text of the GS row even though its ID matches the plain load.
    EXPECT_EQ(t.text(1).substr(0, 5), "\r\n\t G");
}

TEST(SegmentTableLoad, TrailingBytesAndMissingTerminator)
{
    // Bytes after the last terminator form no row, and text with no terminator at all gives an
    // empty table.
    EXPECT_EQ(load("ISA*00~GS*1~trailing").size(), 2u);
    EXPECT_EQ(load("no terminator at all").size(), 0u);
    EXPECT_EQ(load("").size(), 0u);
    // A segment with no element separator is all ID, as the converter and the utilities read it.
    SegmentTable t = load("ISA*1~JUNK~\r\nAK3~ SE \n~");
    EXPECT_EQ(t.id(1), "JUNK");
    EXPECT_EQ(t.level(1), "");
    EXPECT_EQ(t.id(2), "AK3");
    EXPECT_EQ(t.id(3), "SE");
    EXPECT_EQ(t.level(3), "3");
    // The views that look for AK3 find it: it starts an item of the acknowledgement.
    SegmentTable ack = load(interchange({set("997", "1", {"AK1*HC*1", "AK2*837*0001", "AK3", "AK3*NM1*8",
                                                          "AK5*R", "AK9*R*1*1*0"})}));
    EXPECT_EQ(ack.id(5), "AK3");
    // Rows 3 to 6 are AK1, AK2, the bare AK3 and AK3*NM1; both AK3 rows start a set item.
    EXPECT_EQ(buildItemIndex(ack, ItemField::Set), (std::vector<std::size_t>{5, 6}));
}

// One 837 layout, given as HL level codes in order, with the HL numbers where the batch items are
// expected to start.
struct ItemCase {
    const char* name;
    std::vector<std::string> hl;
    std::vector<int> itemHl; // 1-based HL numbers that start items
};

class Items837 : public testing::TestWithParam<ItemCase> {};

// Each item must start on an HL row whose element 1, the HL number, is the expected one.
TEST_P(Items837, ItemsStartAtTheRightHierarchy)
{
    const ItemCase& c = GetParam();
    SegmentTable t = load(interchange({set("837", "1", claims837(c.hl))}));
    auto index = buildItemIndex(t, ItemField::Batch);
    ASSERT_EQ(index.size(), c.itemHl.size());
    for (std::size_t k = 0; k < index.size(); ++k) {
        EXPECT_EQ(t.id(index[k]), "HL");
        EXPECT_EQ(t.element(index[k], 1), std::to_string(c.itemHl[k]));
    }
}

// In these cases a provider with one subscriber starts the item itself, and a provider with
// several subscribers gives one item per subscriber. For example, 20,22,20,22 gives items at HL 1
// and 3.
INSTANTIATE_TEST_SUITE_P(BillingProviders, Items837,
                         testing::Values(ItemCase{"OneProviderThreeSubscribers", {"20", "22", "22", "22"}, {2, 3, 4}},
                                         ItemCase{"TwoProvidersTwoSubscribers", {"20", "22", "20", "22"}, {1, 3}},
                                         ItemCase{"TwoProvidersFiveSubscribers",
                                                  {"20", "22", "22", "20", "22", "22", "22"},
                                                  {2, 3, 5, 6, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SegmentTableItems, BillingProviderCountRunsThroughTheFile)
{
    SegmentTable t = load(interchange({set("837", "1", claims837({"20", "22", "20", "22"}))}));
    // The running count of billing providers reads "0" on the first row and "2" by the
    // second-to-last row of this two-provider file.
    EXPECT_EQ(t.billingProviderCount(0), "0");
    EXPECT_EQ(t.billingProviderCount(t.size() - 2), "2");
    EXPECT_EQ(t.billingProviderCount(t.size() - 1), ""); // the last row is not visited
    // The ISA row belongs to no set item, so its set item is empty.
    EXPECT_EQ(t.setItem(0), "");
}

TEST(SegmentTableItems, RealFiles)
{
    struct Case {
        const char* file;
        ItemField field;
        std::size_t items;
        const char* firstId;
    };
    // Each fixture is checked for its item count under one item field. Item rows are matched on
    // the first two letters of the ID only.
    for (const Case& c : {Case{"837p-moov-5010-x222a1-subelem-lt.x12", ItemField::Batch, 8, "HL"},
                          Case{"837p-uhin-5010-x222a1-simple.x12", ItemField::Batch, 1, "HL"},
                          Case{"835-lfh-5010-x221a1-managed-care.x12", ItemField::Set, 2, "CLP"},
                          Case{"997-stupidedi-5010-x230-bom-one-line.x12", ItemField::File, 2, "AK3"},
                          Case{"999-stupidedi-5010-x231a1-bom-one-line.x12", ItemField::File, 3, "IK3"}}) {
        SCOPED_TRACE(c.file);
        LoadedFile f = loadData(c.file);
        ASSERT_TRUE(f.found);
        EXPECT_EQ(f.table.id(0), "ISA"); // a byte-order mark is not part of the first ID
        auto index = buildItemIndex(f.table, c.field);
        EXPECT_EQ(index.size(), c.items);
        for (std::size_t i : index)
            EXPECT_EQ(f.table.id(i).substr(0, 2), std::string(c.firstId).substr(0, 2));
        // Each fixture holds a single interchange.
        EXPECT_EQ(countRows(f.table, "ISA"), 1u);
    }
}

TEST(SegmentTableSelection, RealFileWithTwoSets)
{
    LoadedFile f = loadData("835-moov-5010-x221a1-two-st.x12");
    ASSERT_EQ(countRows(f.table, "ST"), 2u);

    // Merged: one header, the claims of both sets numbered on.
    SegmentTable merged = mergeSets(f.table);
    const auto items = buildItemIndex(merged, ItemField::Set);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(merged.element(items[0], 3), "385.21");
    EXPECT_EQ(merged.element(items[1], 3), "385.20");
    const auto mergedIds = ids(merged);
    EXPECT_EQ(std::count(mergedIds.begin(), mergedIds.end(), "ST"), 1);

    // The second set alone, in its envelope.
    SegmentTable second = extractSet(2, f.table);
    const auto secondIds = ids(second);
    EXPECT_EQ(secondIds.front(), "ISA");
    EXPECT_EQ(secondIds[1], "GS");
    EXPECT_EQ(second.element(2, 2), "0002");
    EXPECT_EQ(std::vector<std::string>(secondIds.end() - 3, secondIds.end()),
              (std::vector<std::string>{"SE", "GE", "IEA"}));
    EXPECT_EQ(buildItemIndex(second, ItemField::Set).size(), 1u);
}

TEST(SegmentTableItems, FourClpAndAckItems)
{
    SegmentTable t = load(interchange({set("835", "1", {"BPR*I", "CLP*A*1", "CAS*CO*45*1", "CLP*B*1", "CLP*C*4",
                                                         "CLP*D*1", "SVC*HC:1"})}));
    auto index = buildItemIndex(t, ItemField::Set);
    ASSERT_EQ(index.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(t.id(index[k]), "CLP");

    SegmentTable ack = load(interchange({set("997", "1", {"AK1*HC*1", "AK2*837*1", "AK3*NM1*12*2010BA*8",
                                                          "AK4*9*67*7", "AK3*CLM*20**8", "AK5*R", "AK9*R*1*1*0"})}));
    EXPECT_EQ(buildItemIndex(ack, ItemField::File).size(), 3u);
    EXPECT_EQ(buildItemIndex(load(interchange({set("820", "1", {"BPR*C"})})), ItemField::File),
              std::vector<std::size_t>{0});
}

TEST(SegmentTableLookups, CountsAndEnvelopeValues)
{
    // Two interchanges with control numbers 777 and 888 carry three sets in all. The second 837
    // uses a different submitter name from the first.
    const std::string text = interchange({set("837", "0001", claims837({"20", "22", "22"}, "ACME")),
                                          set("837", "0002", claims837({"20", "22"}, "OTHER"))},
                                         "000000777") +
                             interchange({set("835", "0009", {"BPR*I"})}, "000000888");
    SegmentTable t = load(text);
    EXPECT_EQ(countRows(t, "ISA"), 2u);
    EXPECT_EQ(countRows(t, "ST"), 3u);
    EXPECT_EQ(countRows(t, "HL"), 3u);
    // The key "NM185" joins an ID with the value of its first element.
    EXPECT_EQ(countRows(t, "NM185"), 2u);
    // Envelope numbers are 1-based and count the envelopes of the kind named last; the fourth ST
    // does not exist, so its lookup gives an empty string.
    EXPECT_EQ(envelopeValue(t, 1, EnvelopeField::InterchangeControl, "ISA"), "000000777");
    EXPECT_EQ(envelopeValue(t, 2, EnvelopeField::SetType, "ISA"), "835");
    EXPECT_EQ(envelopeValue(t, 2, EnvelopeField::Version, "ISA"), "5010");
    EXPECT_EQ(envelopeValue(t, 2, EnvelopeField::GuideVersion, "ST"), "005010X222A1");
    EXPECT_EQ(envelopeValue(t, 2, EnvelopeField::SubmitterName, "ST"), "OTHER");
    EXPECT_EQ(envelopeValue(t, 1, EnvelopeField::SubscriberName, "ST"), "DOE");
    EXPECT_EQ(envelopeValue(t, 4, EnvelopeField::SetType, "ST"), "");
    // "00401" is shortened to "4010", while "00300" comes back unchanged.
    EXPECT_EQ(versionText("00401"), "4010");
    EXPECT_EQ(versionText("00300"), "00300");
}

TEST(SegmentTableSelection, MergeOfThreeSetsNumbersItemsAcrossSets)
{
    // The three sets have one, two and one subscriber under one provider each, which gives four
    // items once merged.
    SegmentTable t = load(interchange({set("837", "1", claims837({"20", "22"})),
                                       set("837", "2", claims837({"20", "22", "22"})),
                                       set("837", "3", claims837({"20", "22"}))}));
    SegmentTable m = mergeSets(t);
    // The merged table ends with a row whose ID is empty.
    EXPECT_EQ(m.id(m.size() - 1), ""); // the empty last row
    auto index = buildItemIndex(m, ItemField::Set);
    ASSERT_EQ(index.size(), 4u);
    std::size_t st = 0, bht = 0;
    for (std::size_t r = 0; r < m.size(); ++r) {
        st += m.id(r) == "ST";
        bht += m.id(r) == "BHT";
    }
    EXPECT_EQ(st, 1u);
    EXPECT_EQ(bht, 1u);
    // HL numbers are not renumbered: the last item still reads HL*2, as in the third set.
    EXPECT_EQ(m.element(index[3], 1), "2"); // HL*2 of the third set
}

TEST(SegmentTableSelection, SecondOfThreeSets)
{
    SegmentTable t = load(interchange({set("835", "A", {"CLP*1"}), set("835", "B", {"CLP*2", "CLP*3"}),
                                       set("835", "C", {"CLP*4"})}));
    SegmentTable s = extractSet(2, t);
    // One envelope row of each kind wraps the set, and its two CLP rows come through unchanged.
    EXPECT_EQ(ids(s), (std::vector<std::string>{"ISA", "GS", "ST", "CLP", "CLP", "SE", "GE", "IEA"}));
    EXPECT_EQ(s.element(2, 2), "B");
    EXPECT_EQ(s.level(3), "3"); // the level stays as loaded
    // Item rows 3 and 4 are the set's two CLP rows.
    EXPECT_EQ(buildItemIndex(s, ItemField::File), (std::vector<std::size_t>{3, 4}));

    SegmentTable last = extractSet(3, t);
    EXPECT_EQ(ids(last), (std::vector<std::string>{"ISA", "GS", "ST", "CLP", "SE", "GE", "IEA"}));
}

TEST(SegmentTableSelection, SetOfALaterGroupOrInterchangeCarriesItsOwnEnvelope)
{
    // Set C is the second set of the second group, so it must come with header S2/12 rather than
    // the first group's S1/11. Set D sits in the second interchange, so it must come with ISA13
    // 000000002.
    const std::string first = isa("000000001") + "GS*HC*S1*R1*20240101*1200*11*X*005010X222A1~" +
                              set("835", "A", {"CLP*1"}) + "GE*1*11~GS*HP*S2*R2*20240202*1300*12*X*005010X221A1~" +
                              set("835", "B", {"CLP*2"}) + set("835", "C", {"CLP*3"}) + "GE*2*12~IEA*2*000000001~";
    const std::string second = isa("000000002") + "GS*HC*S3*R3*20240303*1400*21*X*005010X222A1~" +
                               set("835", "D", {"CLP*4"}) + "GE*1*21~IEA*1*000000002~";
    const SegmentTable t = load(first + second);
    struct Case {
        std::size_t set;
        const char* st02;
        const char* isa13;
        const char* gs02;
        const char* gs06;
    };
    for (const Case& c : {Case{1, "A", "000000001", "S1", "11"}, Case{2, "B", "000000001", "S2", "12"},
                          Case{3, "C", "000000001", "S2", "12"}, Case{4, "D", "000000002", "S3", "21"}}) {
        SCOPED_TRACE(c.set);
        const SegmentTable s = extractSet(c.set, t);
        ASSERT_GE(s.size(), 5u);
        EXPECT_EQ(ids(s).front(), "ISA");
        EXPECT_EQ(s.element(0, 13), c.isa13);
        EXPECT_EQ(s.id(1), "GS");
        EXPECT_EQ(s.element(1, 2), c.gs02);
        EXPECT_EQ(s.element(1, 6), c.gs06);
        EXPECT_EQ(s.id(2), "ST");
        EXPECT_EQ(s.element(2, 2), c.st02);
        // The group trailer that follows names the group the header opened.
        for (std::size_t r = 3; r < s.size(); ++r)
            if (s.id(r) == "GE") {
                EXPECT_EQ(s.element(r, 2), c.gs06);
                break;
            }
    }
    EXPECT_EQ(ids(extractSet(2, t)),
              (std::vector<std::string>{"ISA", "GS", "ST", "CLP", "SE", "GE", "IEA"}));
    // A batch is its own rows, so its group header is its own.
    const SegmentTable b = extractBatch(2, t);
    EXPECT_EQ(b.element(0, 13), "000000002");
    EXPECT_EQ(b.element(1, 6), "21");
}

TEST(SegmentTableSelection, BatchesAndTheLastRow)
{
    // Two interchanges of one 820 set each; a batch here is one whole interchange.
    SegmentTable t = load(interchange({set("820", "1", {"BPR*C"})}, "1") + interchange({set("820", "2", {"BPR*C"})}, "2"));
    SegmentTable first = extractBatch(1, t);
    EXPECT_EQ(first.id(0), "ISA");
    EXPECT_EQ(first.id(first.size() - 1), "IEA");
    SegmentTable second = extractBatch(2, t);
    // The two batches together hold every row but one, the file's last.
    EXPECT_EQ(second.size() + first.size() + 1, t.size());
    EXPECT_EQ(second.id(second.size() - 1), "GE"); // the file's last row is not part of it
    // Asking for a batch beyond the last one gives an empty table.
    EXPECT_TRUE(extractBatch(3, t).empty());
}

TEST(SegmentTableNotes, CopiedRowsShareNotes)
{
    SegmentTable t = load(interchange({set("835", "1", {"CLP*1"})}));
    SegmentTable s = extractSet(1, t);
    // A row with no errors reports a single empty string, not an empty list.
    EXPECT_EQ(s.segmentErrors(3), std::vector<std::string>{""});
    s.notes(3).segmentErrors.push_back("Segment has data element errors");
    // Row 3 of the copy and row 3 of the original share one notes record, so an error added
    // through the copy shows on the original.
    EXPECT_EQ(t.segmentErrorNote(3), "Segment has data element errors");
}

TEST(SegmentTableFiles, MissingEmptyBinaryAndPreamble)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    LoadedFile missing = loadFile(dir / "none.x12", ui, true);
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.table.empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    // The one message names the missing path and ends with " File Not Found (1)".
    EXPECT_EQ(ui.messages()[0], dir / "none.x12" + " File Not Found (1)");

    EXPECT_TRUE(loadFile(dir.write("empty.x12", ""), ui, true).table.empty());

    std::string binary;
    // 5000 bytes of (i * 131) % 256, which include NUL and high bytes; the load must still report
    // the file as found.
    for (int i = 0; i < 5000; ++i)
        binary += static_cast<char>((i * 131) % 256);
    LoadedFile b = loadFile(dir.write("binary.bin", binary), ui, true);
    EXPECT_TRUE(b.found);

    const std::string text = interchange({set("835", "1", {"CLP*1", "CLP*2"})});
    const std::string path = dir.write("blank.x12", "\r\n" + text);
    // The last argument skips the two preamble bytes, so the first row is the ISA and the
    // delimiters come from it.
    LoadedFile p = loadFile(path, ui, false, 2);
    EXPECT_EQ(p.table.id(0), "ISA");
    EXPECT_EQ(p.delimiters.segment, '~');
    EXPECT_EQ(buildItemIndex(p.table, ItemField::Set).size(), 2u);
}

TEST(SegmentTableFiles, MeterAdvancesOnlyOnWholePercentChanges)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    // 400 subscribers give a file large enough to move the meter through many percent values.
    std::string text = interchange({set("837", "1", claims837(std::vector<std::string>(400, "22")))});
    loadFile(dir.write("big.x12", text), ui, true);
    ASSERT_EQ(ui.progress.size(), 1u);
    EXPECT_EQ(ui.progress[0].title, "Please Wait..");
    EXPECT_EQ(ui.progress[0].text, "Loading File " + dir / "big.x12");
    // One entry per whole percent change caps the list at 101 values, 0 to 100. The last value
    // must be 100 and the dialog must be closed.
    EXPECT_LE(ui.progress[0].percents.size(), 101u);
    EXPECT_EQ(ui.progress[0].percents.back(), 100);
    EXPECT_TRUE(ui.progress[0].closed);
}
