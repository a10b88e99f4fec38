#include "table/loop_tree.h"

#include "support/interchange.h"
#include "table/segment_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using table::LoopRole;
using table::LoopTree;

viewer::SegmentTable load(const std::string& text)
{
    return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
}

// The loops as "role@firstRow>parentFirstRow" lines, so a whole tree compares in one assertion.
std::string outline(const viewer::SegmentTable& t, const LoopTree& tree)
{
    static const char* names[] = {"ISA", "GS", "ST", "HDR", "HL", "CLAIM", "LINE", "PARTY", "OTHER"};
    std::string out;
    for (const table::LoopNode& n : tree.nodes()) {
        out += names[static_cast<int>(n.role)];
        out += ":" + std::string(t.id(n.first));
        if (n.parent != table::kNoLoop)
            out += ">" + std::string(t.id(tree.node(n.parent).first));
        out += " [" + std::to_string(n.first) + "," + std::to_string(n.end) + ") ";
    }
    return out;
}

// Rows: 0 ISA, 1 GS, 2 ST, 3 BHT, 4 NM1*41, 5 HL 1, 6 NM1*85, 7 N3, 8 HL 2, 9 SBR, 10 NM1*IL,
// 11 NM1*PR, 12 N3, 13 CLM A, 14 NM1*82, 15 REF, 16 LX 1, 17 SV1, 18 NM1*82, 19 REF*6R,
// 20 CLM B, 21 SBR (other subscriber), 22 NM1*PR (other payer), 23 LX 1, 24 SV1, 25 HL 3 (23),
// 26 NM1*QC, 27 CLM C, 28 SE, 29 GE, 30 IEA.
const std::string kClaims = x12test::interchange({x12test::set(
    "837", "0001",
    {"BHT*0019*00*1*20240101*1200*CH", "NM1*41*2*SUBMITTER", "HL*1**20*1", "NM1*85*2*BILLING", "N3*1 BILLING ST",
     "HL*2*1*22*1", "SBR*P*18", "NM1*IL*1*DOE*JOHN", "NM1*PR*2*PAYER", "N3*PAYER ST", "CLM*A*100", "NM1*82*1*REND",
     "REF*G2*RENDA", "LX*1", "SV1*HC:99213*100", "NM1*82*1*LINEREND", "REF*6R*LINE1", "CLM*B*50", "SBR*S*18",
     "NM1*PR*2*OTHERPAYER", "LX*1", "SV1*HC:99214*50", "HL*3*2*23*0", "NM1*QC*1*DOE*JANE", "CLM*C*25"})});

TEST(LoopTree, ClaimsNestUnderTheirLevelsAndPartiesUnderTheirLoops)
{
    const viewer::SegmentTable t = load(kClaims);
    const LoopTree& tree = t.loopTree();
    EXPECT_EQ(outline(t, tree),
              "ISA:ISA [0,31) GS:GS>ISA [1,30) ST:ST>GS [2,29) HDR:BHT>ST [3,5) PARTY:NM1>BHT [4,5) "
              "HL:HL>ST [5,28) PARTY:NM1>HL [6,8) HL:HL>HL [8,28) PARTY:NM1>HL [10,11) PARTY:NM1>HL [11,13) "
              "CLAIM:CLM>HL [13,20) PARTY:NM1>CLM [14,16) LINE:LX>CLM [16,20) PARTY:NM1>LX [18,20) "
              "CLAIM:CLM>HL [20,25) OTHER:SBR>CLM [21,23) PARTY:NM1>SBR [22,23) LINE:LX>CLM [23,25) "
              "HL:HL>HL [25,28) PARTY:NM1>HL [26,27) CLAIM:CLM>HL [27,28) ");
    EXPECT_TRUE(tree.notes().empty());
}

TEST(LoopTree, ScopesLeaveOutSiblingItemsAndChildLevels)
{
    const viewer::SegmentTable t = load(kClaims);
    const LoopTree& tree = t.loopTree();
    const std::uint32_t claimA = tree.loopOf(13), claimB = tree.loopOf(20), claimC = tree.loopOf(27);
    const std::uint32_t subscriber = tree.loopOf(8);
    ASSERT_EQ(tree.node(claimA).role, LoopRole::Claim);

    // Claim A's own rendering provider and its REF, never the line's.
    EXPECT_EQ(table::findRow(t, tree.scope(claimA), "NM1", "82"), 14u);
    EXPECT_EQ(table::findRow(t, tree.scope(claimA), "REF", "6R"), table::kNoRow);
    // Claim B has no rendering provider: nothing from claim A or from a line.
    EXPECT_EQ(table::findRow(t, tree.scope(claimB), "NM1", "82"), table::kNoRow);
    // Claim B's payer is the subscriber's, not its other payer (2330B), through its chain.
    EXPECT_EQ(table::findRow(t, table::scopeChain(tree, claimB), "NM1", "PR"), 11u);
    // The subscriber's scope holds its names but not its dependent's or its claims'.
    EXPECT_EQ(table::findRow(t, tree.scope(subscriber), "NM1", "QC"), table::kNoRow);
    EXPECT_EQ(table::findRow(t, tree.scope(subscriber), "CLM"), table::kNoRow);
    EXPECT_EQ(table::findRow(t, tree.scope(subscriber), "N3"), 12u);
    // The dependent's claim reaches the subscriber, billing provider and submitter by its chain.
    EXPECT_EQ(table::findRow(t, table::scopeChain(tree, claimC), "NM1", "IL"), 10u);
    EXPECT_EQ(table::findRow(t, table::scopeChain(tree, claimC), "NM1", "85"), 6u);
    EXPECT_EQ(table::findRow(t, table::scopeChain(tree, claimC), "NM1", "41"), 4u);

    // An item's claims include its dependents'.
    EXPECT_EQ(tree.below(subscriber, LoopRole::Claim), (std::vector<std::uint32_t>{claimA, claimB, claimC}));
    EXPECT_EQ(tree.below(tree.loopOf(2), LoopRole::Claim).size(), 3u);
    EXPECT_EQ(tree.enclosingRow(24, LoopRole::Hierarchy), subscriber);
}

TEST(LoopTree, RemittanceClaimsReadTheirOwnSetsHeader)
{
    const std::string text = x12test::interchange(
        {x12test::set("835", "0001", {"BPR*I*100", "TRN*1*CHECK1", "N1*PR*PAYER ONE", "N1*PE*PAYEE", "LX*1",
                                      "CLP*A*1*100", "SVC*HC:1*100", "CLP*B*1*50"}),
         x12test::set("835", "0002", {"BPR*I*7", "TRN*1*CHECK2", "N1*PR*PAYER TWO", "CLP*C*1*7", "PLB*X"})});
    const viewer::SegmentTable t = load(text);
    const LoopTree& tree = t.loopTree();
    std::vector<std::size_t> clp;
    for (std::size_t r = 0; r < t.size(); ++r)
        if (t.id(r) == "CLP")
            clp.push_back(r);
    ASSERT_EQ(clp.size(), 3u);
    const auto trn = [&](std::size_t r) {
        return std::string(t.element(table::findRow(t, table::scopeChain(tree, tree.loopOf(r)), "TRN"), 2));
    };
    EXPECT_EQ(trn(clp[0]), "CHECK1");
    EXPECT_EQ(trn(clp[1]), "CHECK1");
    EXPECT_EQ(trn(clp[2]), "CHECK2");

    // A merged view of the two sets still finds each claim's own set through the load.
    const viewer::SegmentTable merged = viewer::mergeSets(t);
    std::size_t last = 0;
    for (std::size_t r = 0; r < merged.size(); ++r)
        if (merged.id(r) == "CLP")
            last = r;
    const std::size_t loaded = merged.loadedRow(last).value();
    EXPECT_EQ(&merged.loopTree(), &t.loopTree());
    EXPECT_EQ(loaded, clp[2]);
    EXPECT_EQ(tree.node(tree.loopOf(clp[1])).role, LoopRole::Claim);
    EXPECT_EQ(tree.node(tree.node(tree.loopOf(clp[0])).parent).name, std::string("2000"));
}

// Bad input places rows where the file puts them and never loses one.
TEST(LoopTree, OutOfOrderInputStillGivesEveryRowALoop)
{
    struct Case {
        const char* what;
        std::vector<std::string> body;
    };
    const Case cases[] = {
        {"claim without HL", {"BHT*1", "CLM*A*1", "LX*1", "SV1*X"}},
        {"HL naming a later parent", {"HL*1*2*22", "CLM*A*1", "HL*2**20"}},
        {"HL naming a missing parent", {"HL*1**20", "HL*2*9*22", "CLM*A*1"}},
        {"dependent before any subscriber", {"HL*1**20", "HL*3*2*23", "NM1*QC", "HL*2*1*22"}},
        {"CLP before any LX", {"CLP*A", "SVC*X", "LX*1", "CLP*B"}},
        {"SE missing", {"HL*1**20"}},
    };
    for (const Case& c : cases) {
        std::string text = x12test::interchange({x12test::set("837", "0001", c.body)});
        if (std::string(c.what) == "SE missing")
            text = x12test::isa() + "GS*HC*S*R*1*1*1*X*1~ST*837*1~HL*1**20~HL*2*1*22~CLM*A";
        const viewer::SegmentTable t = load(text);
        const LoopTree& tree = t.loopTree();
        for (std::size_t r = 0; r + 1 < t.size(); ++r) {
            const std::uint32_t n = tree.loopOf(r);
            ASSERT_NE(n, table::kNoLoop) << c.what << " row " << r;
            EXPECT_LE(tree.node(n).first, r) << c.what;
            EXPECT_GT(tree.node(n).end, r) << c.what;
        }
    }
}

TEST(LoopTree, HlWithMissingParentIsNotedAndPlacedUnderTheSet)
{
    const viewer::SegmentTable t = load(x12test::interchange({x12test::set("837", "1", {"HL*1**20", "HL*2*9*22"})}));
    const LoopTree& tree = t.loopTree();
    ASSERT_EQ(tree.notes().size(), 1u);
    EXPECT_EQ(tree.notes()[0], "HL 2 names parent 9, which is not an open level before it: placed under the set");
    EXPECT_EQ(tree.node(tree.node(tree.loopOf(4)).parent).role, LoopRole::Set);
}

TEST(LoopTree, SeveralInterchangesEachHoldTheirOwnSets)
{
    const std::string one = x12test::interchange({x12test::set("837", "1", {"HL*1**20", "HL*2*1*22", "CLM*A*1"})});
    const std::string two = x12test::interchange({x12test::set("837", "2", {"HL*1**20", "HL*2*1*22", "CLM*B*1"})}, "000000002");
    const viewer::SegmentTable t = load(one + "\n" + two);
    const LoopTree& tree = t.loopTree();
    std::vector<std::uint32_t> isa;
    for (std::uint32_t n = 0; n < tree.size(); ++n)
        if (tree.node(n).role == LoopRole::Interchange)
            isa.push_back(n);
    ASSERT_EQ(isa.size(), 2u);
    EXPECT_EQ(tree.below(isa[0], LoopRole::Claim).size(), 1u);
    EXPECT_EQ(tree.below(isa[1], LoopRole::Claim).size(), 1u);
    EXPECT_EQ(t.id(tree.node(isa[1]).first), "ISA");
    EXPECT_EQ(t.id(tree.node(isa[0]).end - 1), "IEA");
}

} // namespace
