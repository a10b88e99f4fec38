/*
 * Tests analyseFile, which reads an X12 input and reports totals, a tree of nodes and the
 * positions of control characters. The totals come back as labels through informationLabels, and
 * the nodes and control characters go to a sink. The analyse helper wraps in-memory bytes in an
 * X12Input with a chosen block size and a null UI. It collects into a KeptInformation and a label
 * map keyed by label text. The tests check claim and remittance sums, the tree of an 837 and an
 * 835, control character offsets, envelope counting and stray segments, bad input, the progress
 * meter and a file led by a byte-order mark.
 */
#include "tools/file_information.h"
#include "tools_support.h"

#include "support/fake_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace tools;
using toolstest::interchange;
using toolstest::KeptInformation;

namespace {

// One analysis: the run with its results, what the sink kept, and the labels in a map so a test
// can look one up by its text.
struct Analysis {
    InformationRun run;
    KeptInformation kept;
    // The map loses the order informationLabels gives; the first test checks that order
    // separately.
    std::map<std::string, std::string> labels;
};

// Smaller blocks make the reader carry segments across block edges; the default reads a small
// interchange in one piece.
Analysis analyse(const std::string& bytes, std::size_t block = kDefaultBlock)
{
    Analysis a;
    // X12Input keeps a pointer to this view, which refers to the caller's string; both outlive
    // analyseFile because it returns before analyse does.
    const std::string_view view(bytes);
    // A null UI means no progress meter and no messages for in-memory runs.
    a.run = analyseFile(X12Input{"/in/claims.x12", &view, block, kLongestSegment}, a.kept, nullptr);
    for (const auto& [label, value] : informationLabels(a.run.results))
        a.labels[label] = value;
    return a;
}

// Two claims of an 837: A1 with 100.00 and two SV2 lines of 60.10 and 39.9, and A2 with 250.50 and
// one SV2 of 250.5; both claims and lines add to 350.5.
const std::vector<std::string> k837 = {
    "GS*HC*S*R*20240101*1200*1*X*005010X223A2", "ST*837*0001", "HL*1**20*1", "HL*2*1*22*0",
    "SBR*P*18*******CI", "NM1*IL*1*DOE*JOHN****MI*123456789", "CLM*A1*100.00***11:B:1*Y*A*Y*Y",
    "SV2*0450*HC:99283*60.10*UN*1", "SV2*0300**39.9*UN*1", "HL*3*1*22*0", "SBR*S*18", "CLM*A2*250.50***11:B:1",
    "SV2*0450*HC:99283*250.5*UN*1", "SE*12*0001", "GE*1*1", "IEA*1*000000001"};

} // namespace

TEST(FileInformation, ClaimsAndServiceLinesAddUpExactly)
{
    // interchange puts a 106-byte ISA in front and ends each segment with "~".
    const Analysis a = analyse(interchange(k837));
    EXPECT_TRUE(a.run.read);
    EXPECT_EQ(a.labels.at("Batches: "), "1");
    EXPECT_EQ(a.labels.at("Claims: "), "2");
    // 100.00 + 250.50 = 350.50, written without the trailing zero.
    EXPECT_EQ(a.labels.at("Claims Total: "), "350.5");
    EXPECT_EQ(a.labels.at("Service Line Count: "), "3");
    // 60.10 + 39.9 + 250.5 = 350.5, so the service line sum matches the claims exactly, with no
    // rounding drift.
    EXPECT_EQ(a.labels.at("Service Line Total: "), "350.5");
    EXPECT_EQ(a.labels.at("Remittances: "), "0");
    EXPECT_EQ(a.labels.at("Remittance Total: "), "0");
    // The label order is fixed and includes the remittance labels even when their values are zero.
    std::vector<std::string> order;
    for (const auto& [label, value] : informationLabels(a.run.results))
        order.push_back(label);
    EXPECT_EQ(order, (std::vector<std::string>{"Batches: ", "Claims: ", "Claims Total: ", "Remittances: ",
                                               "Remittance Total: ", "Service Line Count: ", "Service Line Total: "}));
}

TEST(FileInformation, StructureTreeOfAnInstitutionalClaimFile)
{
    const Analysis a = analyse(interchange(k837));
    // Each CLM becomes one node per element, its own tag and empty elements included, then a node
    // with its amount. NM1 and SV2 add no node, and the second claim has fewer elements, so it has
    // fewer CLM lines. Depth shows in the blanks: interchange 1, Batch and ST 2, Subscriber and
    // SBR 3, claim elements 4.
    const std::vector<std::string> expected = {
        "/in/claims.x12",
        "  INTERCHANGE CONTROL HEADER          1",
        "  ISA",
        "    Batch",
        "    ST_         1",
        "      Subscriber",
        "      SBR",
        "        CLM CLM", "        CLM A1", "        CLM 100.00", "        CLM ", "        CLM ",
        "        CLM 11:B:1", "        CLM Y", "        CLM A", "        CLM Y", "        CLM Y", "        100.00",
        "      Subscriber",
        "      SBR",
        "        CLM CLM", "        CLM A2", "        CLM 250.50", "        CLM ", "        CLM ",
        "        CLM 11:B:1", "        250.50",
        "    SE",
        "  IEA"};
    // The kept nodes are compared as text, so the indentation of two blanks per depth is part of
    // the expectation.
    EXPECT_EQ(a.kept.nodes, expected);
}

TEST(FileInformation, RemittancesAndTheirServiceLines)
{
    // An 835 with CLP C1 charged 100 and CLP C2 charged 20.10, so the remittance total is 120.1;
    // the two SVC lines charge 60 and 40, so 100.
    const Analysis a = analyse(interchange({"GS*HP*S*R*20240101*1200*1*X*005010X221A1", "ST*835*0001",
                                            "CLP*C1*1*100*80.25**12*PAYER1", "SVC*HC:99213*60*50", "SVC*HC:99214*40*30.25",
                                            "CLP*C2*1*20.10*0", "SE*6*0001", "GE*1*1", "IEA*1*000000001"}));
    EXPECT_EQ(a.labels.at("Remittances: "), "2");
    EXPECT_EQ(a.labels.at("Remittance Total: "), "120.1");
    EXPECT_EQ(a.labels.at("Service Line Count: "), "2");
    EXPECT_EQ(a.labels.at("Service Line Total: "), "100");
    // Each CLP gives a header with its charge at depth 3, then its elements at depth 4, and its
    // SVC lines follow it at depth 4 with their charges.
    const std::vector<std::string> expected = {
        "/in/claims.x12", "  INTERCHANGE CONTROL HEADER          1", "  ISA", "    Batch", "    ST_         1",
        "      CLP  100", "        CLP CLP", "        CLP C1", "        CLP 1", "        CLP 100", "        CLP 80.25",
        "        CLP ", "        CLP 12", "        CLP PAYER1", "        SVC 60", "        SVC 40", "      CLP  20.10",
        "        CLP CLP", "        CLP C2", "        CLP 1", "        CLP 20.10", "        CLP 0", "    SE", "  IEA"};
    EXPECT_EQ(a.kept.nodes, expected);
}

TEST(FileInformation, ControlCharactersOfACrLfFileTwoPerSegment)
{
    // The ISA and the three segments each end in CR LF, giving four pairs and eight control
    // characters; the first CR comes right after the 106-byte ISA.
    const std::string bytes = interchange({"GS*HC", "ST*837*1", "SE*1*1"}, "\r\n");
    // A block of 7 bytes splits CR LF pairs across block edges, and the offsets must still count
    // from the start of the file.
    const Analysis a = analyse(bytes, 7);
    ASSERT_EQ(a.kept.control.size(), 8u);
    EXPECT_EQ(a.kept.control[0], "Character(13):Position(106)");
    EXPECT_EQ(a.kept.control[1], "Character(10):Position(107)");
    // The file's last byte is the final LF.
    EXPECT_EQ(a.kept.control.back(), "Character(10):Position(" + std::to_string(bytes.size() - 1) + ")");
    // Tab and byte 1 are reported, at offsets 0 and 1, but the space at offset 2 is not.
    const Analysis tab = analyse(std::string("\t\x01 ", 3));
    EXPECT_EQ(tab.kept.control, (std::vector<std::string>{"Character(9):Position(0)", "Character(1):Position(1)"}));
}

TEST(FileInformation, EnvelopesCountOnceUntilClosedAndStrayNodesStayOnTheirPath)
{
    // A second ST before the SE is not a new batch; a CLM before any SBR goes under its set;
    // an SVC of an 837 file without CLP too; a segment after the SE hangs under the interchange.
    const Analysis a = analyse(interchange({"ST*837*1", "CLM*X*5", "ST*837*2", "SBR*P", "SBR*S", "HL*1", "SVC*A*1",
                                            "SE*1*1", "SE*1*1", "CLM*Y*6", "IEA*1*1", "IEA*1*1", "ISA*00", "ST*1"}));
    // The second ST inside the open set does not count; the ST after the later ISA does, so 2.
    // Claims Total is 5 + 6 = 11.
    EXPECT_EQ(a.labels.at("Batches: "), "2");
    EXPECT_EQ(a.labels.at("Claims Total: "), "11");
    // The duplicate SE and IEA add no second node, and the short "ISA*00" still opens interchange
    // 2. HL without a level code adds no Subscriber.
    const std::vector<std::string> expected = {
        "/in/claims.x12", "  INTERCHANGE CONTROL HEADER          1", "  ISA", "    Batch", "    ST_         1",
        "      CLM CLM", "      CLM X", "      CLM 5", "      5", "      Subscriber", "      SBR", "      SVC 1", "    SE",
        "    CLM CLM", "    CLM Y", "    CLM 6", "    6", "  IEA", "  INTERCHANGE CONTROL HEADER          2", "  ISA",
        "    Batch", "    ST_         2"};
    EXPECT_EQ(a.kept.nodes, expected);
}

TEST(FileInformation, BadInputGivesEmptyResultsAndNoCrash)
{
    // Empty input, a cut-off ISA, NUL bytes, high bytes before a CLM with a non-numeric amount,
    // and blank lines before a whole interchange.
    for (const std::string& bytes : {std::string(), std::string("ISA*00"), std::string(5000, '\0'),
                                     std::string(300, '\xff') + "CLM*1*abc~", "\n\n" + interchange(k837)}) {
        const Analysis a = analyse(bytes, 64);
        // In-memory input always counts as read, whatever its content.
        EXPECT_TRUE(a.run.read);
        ASSERT_FALSE(a.kept.nodes.empty());
        EXPECT_EQ(a.kept.nodes.front(), "/in/claims.x12");
    }
    x12test::FakeUi ui;
    KeptInformation kept;
    testing_support::TempDir dir;
    // A missing file with a UI: the open fails and the UI gets the error message.
    const InformationRun run = analyseFile(X12Input::file(dir / "none.x12"), kept, &ui);
    EXPECT_FALSE(run.read);
    EXPECT_EQ(kept.nodes, std::vector<std::string>{dir / "none.x12"}) << "the root node is still added";
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Cfile <ERROR> FC-Open # 2 " + (dir / "none.x12")});
}

TEST(FileInformation, ProgressMeterNamesTheFile)
{
    testing_support::TempDir dir;
    // A 106-byte ISA followed by 22-byte SV1 segments up to at least 300000 bytes, so each SV1 is
    // one service line and the count is (size − 106) / 22.
    std::string big = toolstest::isa();
    while (big.size() < 300000)
        big += "SV1*HC:99213*1.5*UN*1~";
    // Written to disk so analyseFile reads a real file with a UI and shows a meter.
    const std::string path = dir.write("big.x12", big);
    x12test::FakeUi ui;
    KeptInformation kept;
    const InformationRun run = analyseFile(X12Input::file(path), kept, &ui);
    EXPECT_EQ(run.results.serviceLines, (big.size() - 106) / 22);
    // A single meter covers the whole file; it is closed at the end and got at least one
    // percentage.
    ASSERT_EQ(ui.progress.size(), 1u);
    EXPECT_EQ(ui.progress[0].title, "Please Wait..");
    EXPECT_EQ(ui.progress[0].text, "Parsing File " + path);
    EXPECT_TRUE(ui.progress[0].closed);
    EXPECT_FALSE(ui.progress[0].percents.empty());
}

// A byte-order mark stood in front of the first ISA's ID: its interchange got no node and
// every later one was numbered one too low. The compare listing named the segment wrongly too.
TEST(FileInformation, ByteOrderMarkFileNumbersEveryInterchange)
{
    const std::vector<std::string> one = {"ST*837*0001", "SE*2*0001", "IEA*1*000000001"};
    // The three mark bytes take offsets 0 to 2, so the first ISA starts at offset 3.
    const std::string bytes = "\xEF\xBB\xBF" + interchange(one, "\r\n") + interchange(one, "\r\n");
    // A block of 2 splits the mark and the first ISA over many blocks; the default block holds it
    // all.
    for (std::size_t block : {std::size_t{2}, kDefaultBlock}) {
        const Analysis a = analyse(bytes, block);
        EXPECT_EQ(a.kept.nodes, (std::vector<std::string>{"/in/claims.x12", "  INTERCHANGE CONTROL HEADER          1",
                                                          "  ISA", "    Batch", "    ST_         1", "    SE", "  IEA",
                                                          "  INTERCHANGE CONTROL HEADER          2", "  ISA",
                                                          "    Batch", "    ST_         2", "    SE", "  IEA"}));
        EXPECT_EQ(a.labels.at("Batches: "), "2");
        // The mark's bytes are not control characters; the offsets stay those of the file.
        EXPECT_EQ(a.kept.control.at(0), "Character(13):Position(109)");
    }
    // Compares the mark file with one plain interchange: the listing must still name ISA, and only
    // the second interchange of file a is extra.
    toolstest::KeptComparison kept;
    const std::string_view view(bytes);
    const std::string plain = interchange(one, "\r\n");
    const std::string_view other(plain);
    compareFiles(X12Input{"a", &view, kDefaultBlock, kLongestSegment},
                 X12Input{"b", &other, kDefaultBlock, kLongestSegment}, kept, nullptr);
    EXPECT_EQ(kept.listing.at(1), "  Segment ISA");
    EXPECT_EQ(kept.report,
              (std::vector<std::string>{"Extra Segment ISA - Base File:a", "Extra Segment ST - Base File:a",
                                        "Extra Segment SE - Base File:a", "Extra Segment IEA - Base File:a"}));
}
