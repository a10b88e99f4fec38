// One hand-made fault per error code, each on the same clean claim file: the checker must
// report exactly that finding, and the 999 exactly its IK3/IK4/IK5 and AK9.
#include "validate/acknowledgement.h"
#include "validate/checker.h"

#include "validate_support.h"

#include <gtest/gtest.h>

using namespace validate;

namespace {

// from is replaced by to in the clean claim file. findings must equal the report's briefs in
// order, and ack must equal the 999's IK3, IK4, IK5 and AK9 segments. A null text skips the check
// of the first finding's wording.
struct Fault {
    const char* name;
    std::string from, to;
    std::vector<std::string> findings; // brief() of every finding
    std::vector<std::string> ack;      // the 999's IK3, IK4, IK5 and AK9
    const char* text = nullptr;        // the first finding's text, where it matters
};

// Kept as a constant because one fault deletes this segment and another extends it with N405 to
// N407.
const std::string kBillingN4 = "N4*FLORENCEBERG*MI*841061149~";

std::vector<Fault> faults()
{
    // The subscriber's DMG segment serves as an anchor: several faults add a segment right after
    // it.
    const std::string dmg = "DMG*D8*19461111*F~";
    // Each fault's loop, position and element in the expected briefs follow from where the change
    // lands. For example, a second NM1*85 group inserted after the REF repeats loop 2010AA, and a
    // BHT reported at position 2 has no loop, so its IK3 leaves the loop field empty.
    return {
        {"UnrecognisedSegment", dmg, dmg + "ZZZ*1~", {"IK304=1 ZZZ@18 2010BA"},
         {"IK3*ZZZ*18*2010*1", "IK5*R*5", "AK9*R*1*1*0"}, "Unrecognized segment ID ZZZ"},
        {"UnexpectedSegment", dmg, dmg + "BHT*0019*00*1*20240101*1200*CH~", {"IK304=2 BHT@18 2010BA"},
         {"IK3*BHT*18*2010*2", "IK5*R*5", "AK9*R*1*1*0"}, "Unexpected segment BHT in loop 2010BA"},
        {"MandatorySegmentMissing", kBillingN4, "", {"IK304=3 N4@10 2010AA"},
         {"IK3*N4*10*2010*3", "IK5*R*5", "AK9*R*1*1*0"},
         "Mandatory segment N4 (Billing Provider City, State, ZIP Code) is missing in loop 2010AA"},
        {"LoopOverMaximum", "REF*EI*123456789~",
         "REF*EI*123456789~NM1*85*2*OTHER*****XX*1245319599~N3*STREET~" + kBillingN4 + "REF*EI*123456789~",
         {"IK304=4 NM1@12 2010AA"}, {"IK3*NM1*12*2010*4", "IK5*R*5", "AK9*R*1*1*0"},
         "Loop 2010AA (Billing Provider Name) occurs 2 times, more than 1"},
        {"SegmentOverMaximumUse", dmg, dmg + dmg, {"IK304=5 DMG@18 2010BA"},
         {"IK3*DMG*18*2010*5", "IK5*R*5", "AK9*R*1*1*0"},
         "Segment DMG (Subscriber Demographic Information) is used 2 times, more than 1"},
        {"MandatoryElementMissing", "HI*ABK:R69~", "HI*ABK~", {"IK403=1 HI01-02@20 2300"},
         {"IK3*HI*20*2300*8", "IK4*1:2*1271*1", "IK5*R*5", "AK9*R*1*1*0"},
         "Mandatory data element Diagnosis Code (HI01-02) is missing"},
        {"TooShort", "N4*FLORENCEBERG*MI*841061149~", "N4*FLORENCEBERG*MI*84~", {"IK403=4 N403@10 2010AA"},
         {"IK3*N4*10*2010*8", "IK4*3*116*4*84", "IK5*R*5", "AK9*R*1*1*0"},
         "Data element Billing Provider Postal Zone or ZIP Code (N403) is too short: \"84\" has 2 characters, at least 3"},
        {"TooLong", "NM1*IL*1*MARQUARDT", "NM1*IL*1*" + std::string(61, 'M'), {"IK403=5 NM103@14 2010BA"},
         {"IK3*NM1*14*2010*8", "IK4*3*1035*5*" + std::string(61, 'M'), "IK5*R*5", "AK9*R*1*1*0"},
         "Data element Subscriber Last Name (NM103) is too long: 61 characters, at most 60"},
        {"InvalidCharacter", "CLM*1606*2*", "CLM*1606*2X*", {"IK403=6 CLM02@19 2300"},
         {"IK3*CLM*19*2300*8", "IK4*2*782*6*2X", "IK5*R*5", "AK9*R*1*1*0"},
         "Data element Total Claim Charge Amount (CLM02) holds an invalid character: \"2X\" is not a number"},
        {"InvalidCodeValue", "SBR*P*18", "SBR*Q*18", {"IK403=7 SBR01@13 2000B"},
         {"IK3*SBR*13*2000*8", "IK4*1*1138*7*Q", "IK5*R*5", "AK9*R*1*1*0"},
         "Data element Payer Responsibility Sequence Number Code (SBR01) has the invalid code value \"Q\""},
        {"InvalidDate", "DMG*D8*19461111", "DMG*D8*19461311", {"IK403=8 DMG02@17 2010BA"},
         {"IK3*DMG*17*2010*8", "IK4*2*1251*8*19461311", "IK5*R*5", "AK9*R*1*1*0"}},
        {"InvalidTime", "BHT*0019*00*1609*20220118*1853", "BHT*0019*00*1609*20220118*2561", {"IK403=9 BHT05@2"},
         {"IK3*BHT*2**8", "IK4*5*337*9*2561", "IK5*R*5", "AK9*R*1*1*0"},
         "Data element Transaction Set Creation Time (BHT05) holds an invalid time \"2561\""},
        {"ExclusionCondition", kBillingN4, "N4*FLORENCEBERG*MI*841061149*US***ON~", {"IK403=10 N407@10 2010AA"},
         {"IK3*N4*10*2010*8", "IK4*7*1715*10*ON", "IK5*R*5", "AK9*R*1*1*0"}},
        {"SetCountWrong", "SE*24*", "SE*25*", {"IK502=4 SE@24"}, {"IK5*R*4", "AK9*R*1*1*0"},
         "SE01 says 25 segments, the set holds 24"},
        {"SetControlNumbersDiffer", "SE*24*800000372", "SE*24*800000373", {"IK502=3 SE@24"}, {"IK5*R*3", "AK9*R*1*1*0"}},
        {"GroupCountWrong", "GE*1*", "GE*2*", {"AK905=5 GE@0"}, {"IK5*A", "AK9*R*2*1*1*5"}},
        {"GroupControlNumbersDiffer", "GE*1*800000372", "GE*1*800000371", {"AK905=4 GE@0"}, {"IK5*A", "AK9*R*1*1*1*4"}},
        {"InterchangeControlNumbersDiffer", "IEA*1*800000372", "IEA*1*800000371", {"TA105=001 IEA@0"},
         {"IK5*A", "AK9*A*1*1*1"}},
        {"InterchangeCountWrong", "IEA*1*", "IEA*2*", {"TA105=021 IEA@0"}, {"IK5*A", "AK9*A*1*1*1"}},
        {"IsaFieldWidth", "*ZZ*UHIN           *", "*ZZ*UHIN          *",
         {"TA105=022 ISA@0", "TA105=008 ISA08@0"}, {"IK5*A", "AK9*A*1*1*1"}},
        {"HierarchicalNumbering", "HL*2*1*22*0", "HL*3*1*22*0", {"IK403=7 HL01@12 2000B"},
         {"IK3*HL*12*2000*8", "IK4*1*628*7*3", "IK5*R*5", "AK9*R*1*1*0"},
         "Hierarchical ID Number (HL01) is \"3\" where 2 comes next"},
        {"HierarchicalParent", "HL*2*1*22*0", "HL*2*5*22*0", {"IK403=7 HL02@12 2000B"},
         {"IK3*HL*12*2000*8", "IK4*2*734*7*5", "IK5*R*5", "AK9*R*1*1*0"}},
        {"ServiceLineNumbering", "LX*1~", "LX*2~", {"IK403=7 LX01@21 2400"},
         {"IK3*LX*21*2400*8", "IK4*1*554*7*2", "IK5*R*5", "AK9*R*1*1*0"},
         "Assigned Number (LX01) is \"2\" where 1 comes next in this claim"},
    };
}

// A value-parameterised fixture: each Fault from faults() becomes one test instance.
class CheckerFault : public testing::TestWithParam<Fault> {};

// googletest prints a failing parameter with this overload, so it shows the fault's name instead
// of the raw bytes of the struct.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

} // namespace

// Beyond acceptance, this pins the exact 999 and TA1. The options' date and time appear as
// 240102*0930 in the ISA and 20240102*0930 in the GS. The 7 becomes ISA13/IEA02 000000007, and the
// 3 becomes GS06/GE02.
TEST(CheckerFaultBase, TheCleanClaimFileIsAcceptedWithoutFindings)
{
    const Report r = checkBytes(vtest::cleanClaims());
    EXPECT_TRUE(vtest::briefs(r, true).empty());
    EXPECT_EQ(r.summary.accepted, 1u);
    EXPECT_EQ(exitStatus(r), 0);
    AckOptions o{"20240102", "0930", 7, 3};
    EXPECT_EQ(acknowledgementText(r, o),
              "ISA*00*          *00*          *ZZ*UHIN           *ZZ*HT000000-716   *240102*0930*^*00501*000000007*0*T*:~\n"
              "GS*FA*UHIN*HT007852-001*20240102*0930*3*X*005010X231A1~\n"
              "ST*999*0001*005010X231A1~\n"
              "AK1*HC*800000372*005010X222A1~\n"
              "AK2*837*800000372~\n"
              "IK5*A~\n"
              "AK9*A*1*1*1~\n"
              "SE*6*0001~\n"
              "GE*1*3~\n"
              "IEA*1*000000007~\n");
    // The TA1 line carries 241104*1921, which differs from the options' date and time, and its IEA
    // counts zero groups.
    EXPECT_EQ(interchangeAcknowledgementText(r, o),
              "ISA*00*          *00*          *ZZ*UHIN           *ZZ*HT000000-716   *240102*0930*^*00501*000000007*0*T*:~\n"
              "TA1*800000372*241104*1921*A*000~\n"
              "IEA*0*000000007~\n");
}

TEST_P(CheckerFault, GivesExactlyItsFindingAndAcknowledgement)
{
    const Fault& f = GetParam();
    const std::string base = vtest::cleanClaims();
    // Stops the case if from is absent, since replacing it would then leave the clean file
    // unchanged and prove nothing.
    ASSERT_NE(base.find(f.from), std::string::npos) << f.from;
    std::string text = vtest::replaced(base, f.from, f.to);
    // rfind with position 0 tests whether the name starts with "Set". Every other fault gets SE01
    // recounted, so only its own finding shows. Set faults keep their damaged SE; SetCountWrong's
    // SE*25 would otherwise be corrected back to 24.
    if (std::string(f.name).rfind("Set", 0) != 0)
        text = vtest::recounted(text);
    const Report r = checkBytes(text);
    EXPECT_EQ(vtest::briefs(r), f.findings);
    // The wording is compared only when a text is given and a finding exists; an empty report
    // already fails the brief comparison above.
    if (f.text && !r.findings.empty()) {
        EXPECT_EQ(r.findings.front().text, f.text);
    }
    const std::string ack = acknowledgementText(r, {"20240102", "0930", 1, 1});
    // segmentsOf picks the listed segment kinds out of the 999, so its envelope and header do not
    // take part in the comparison.
    EXPECT_EQ(vtest::segmentsOf(ack, {"IK3", "IK4", "IK5", "AK9"}), f.ack);
    // Every finding carries where it is: the control numbers and the place in the file.
    for (const Finding& x : r.findings) {
        // The interchange control number of the clean file must appear on every finding, including
        // those about ISA, GS or IEA.
        EXPECT_EQ(x.interchange, "800000372");
        EXPECT_GT(x.line, 0u);
        EXPECT_LE(x.offset, text.size());
    }
    // The acknowledgement written for the fault passes the checker itself.
    const Report again = checkBytes(ack);
    // Even a 999 that rejects must pass the checker, and it must count as one accepted set.
    EXPECT_TRUE(vtest::briefs(again).empty()) << ack << testing::PrintToString(vtest::briefs(again));
    EXPECT_EQ(again.summary.accepted, 1u);
}

// The lambda names each generated test after its fault, e.g.
// EveryCode/CheckerFault.GivesExactlyItsFindingAndAcknowledgement/TooLong.
INSTANTIATE_TEST_SUITE_P(EveryCode, CheckerFault, testing::ValuesIn(faults()),
                         [](const testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });
