// Every fixture of tests/data/x12 through the checker: what each real file gets, finding by
// finding. The clean files are accepted; each finding pinned here is a real fault of its file
// (named beside it) or a guide this program does not carry.
#include "validate/acknowledgement.h"
#include "validate/checker.h"

#include "validate_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace validate;

namespace {

const std::string kNoGuide = "note= GS@0";

// file -> the brief of every finding, notes included.
const std::map<std::string, std::vector<std::string>> kExpected = {
    {"270-lfh-5010-x279a1-dependent.x12", {kNoGuide}},
    // IEA02 000010216 where ISA13 is 000000001.
    {"270-lfh-edi-5010-x279a1-one-line.x12", {kNoGuide, "TA105=001 IEA@0"}},
    // SE02 4323 where ST02 is 4321.
    {"271-lfh-5010-x279a1-error-aaa.x12", {kNoGuide, "IK502=3 SE@8"}},
    // The file stops after SE: no GE, no IEA.
    {"271-nodex12-5010-x279a1.x12", {kNoGuide, "AK905=3 GE@0", "TA105=023 IEA@0"}},
    {"276-lfh-5010-x212-provider-level.x12", {kNoGuide}},
    // STC01-3 "85" (billing provider) at the provider level: the map allows only 1P there.
    {"277-lfh-5010-x212-provider-level.x12", {"IK403=7 STC01-03@20 2200C"}},
    // SE01 says 19, the set holds 20 segments.
    {"278-stupidedi-5010-x217-home-health-request.x12", {kNoGuide, "IK502=4 SE@20"}},
    // The ISA fields are not padded to their widths (a 78-byte ISA); GS08 004010 names no guide.
    {"820-moov-4010-stp-backslash-terminator.x12",
     {"TA105=022 ISA@0", "TA105=011 ISA02@0", "TA105=013 ISA04@0", "TA105=006 ISA06@0", "TA105=008 ISA08@0",
      kNoGuide}},
    {"820-stupidedi-5010-x218-list-bill.x12", {}},
    {"834-lfh-5010-x220a1-add-dependent.x12", {}},
    // BPR16 "20002316" (month 23); no PER*BL, which the 1000A payer loop requires.
    {"835-lfh-5010-x221a1-managed-care.x12", {"IK403=8 BPR16@2", "IK304=3 PER@8 1000A"}},
    {"835-moov-5010-x221a1-two-st.x12", {}},
    {"837-5010-two-interchanges.x12", {kNoGuide}},
    // Written by hand for the claim views, not to pass the guide.
    {"837p-5010-scoped-claims.x12",
     {"IK403=I10 NM103@12 2010AB", "IK304=3 HI@63 2300", "IK304=3 HI@74 2300", "IK304=3 DTP@76 2400", "IK304=3 HI@77 2300", "IK304=3 DTP@79 2400", "IK403=7 NM108@80 2010AA", "IK304=3 REF@84 2010AA", "IK304=3 HI@89 2300", "IK304=3 DTP@91 2400", "IK403=1 CLM02@95 2300", "IK304=3 HI@96 2300", "IK304=3 LX@96 2400"}},
    {"837d-5010-dependent-two-claims.x12", {kNoGuide}},
    {"837d-5010-other-subscriber.x12", {kNoGuide}},
    {"837d-moov-5010-x224a2-dental.x12", {kNoGuide}},
    // GS08 005010X223A3 (and X222A2, and 4010 codes under ISA12 00501) name no guide here.
    {"837i-5010-repeated-code-segments.x12", {kNoGuide}},
    {"837i-lfh-4010-x096a1-homeowners.x12", {kNoGuide}},
    {"837i-lfh-5010-x223a3-out-of-network-repriced.x12", {kNoGuide}},
    {"837p-lfh-4010-x098a1-dependent-commercial-01.x12", {kNoGuide}},
    {"837p-lfh-5010-x222a2-anesthesia.x12", {kNoGuide}},
    {"837p-moov-5010-x222a1-subelem-lt.x12", {}},
    {"837p-uhin-5010-x222a1-simple.x12", {}},
    {"997-stupidedi-5010-x230-bom-one-line.x12", {kNoGuide}},
    {"999-stupidedi-5010-x231a1-bom-one-line.x12", {}},
    // A TA1 file: unpadded ISA fields, and IEA01 counts 1 group where there is none.
    {"ta1-uhin-ta1.x12",
     {"TA105=022 ISA@0", "TA105=011 ISA02@0", "TA105=013 ISA04@0", "TA105=006 ISA06@0", "TA105=008 ISA08@0",
      "TA105=021 IEA@0"}},
};

} // namespace

TEST(CheckerFixtures, EveryFixtureGetsItsKnownFindings)
{
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(X12_TEST_DATA) + "/x12")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".x12")
            continue;
        ++files;
        SCOPED_TRACE(name);
        const Report r = checkFile(entry.path().string());
        ASSERT_TRUE(r.readable);
        const auto want = kExpected.find(name);
        ASSERT_NE(want, kExpected.end()) << "no expectation for " << name << ": "
                                         << testing::PrintToString(vtest::briefs(r, true));
        EXPECT_EQ(vtest::briefs(r, true), want->second);
        // A set is accepted exactly when it was checked against a guide and nothing was found.
        for (const InterchangeResult& i : r.interchanges)
            for (const GroupResult& g : i.groups)
                for (const SetResult& s : g.sets) {
                    const bool clean = s.firstFinding == s.endFinding;
                    EXPECT_EQ(s.status == SetStatus::Accepted, clean && !s.guide.empty()) << s.control;
                    EXPECT_EQ(s.status == SetStatus::StructureOnly, clean && s.guide.empty()) << s.control;
                }
        // Whatever the file, the acknowledgement written for it passes the checker.
        const std::string ack = acknowledgementText(r, {"20240102", "0930", 1, 1});
        if (!ack.empty()) {
            const Report again = checkBytes(ack);
            EXPECT_TRUE(vtest::briefs(again, true).empty()) << ack;
        }
    }
    EXPECT_EQ(files, kExpected.size());
}

TEST(CheckerFixtures, FindingsSayWhereTheyAreInTheFile)
{
    // 271 with LF after each terminator: the SE of the set sits on line 10.
    const Report r = checkFile(std::string(X12_TEST_DATA) + "/x12/271-lfh-5010-x279a1-error-aaa.x12");
    ASSERT_EQ(r.findings.size(), 2u);
    const Finding& f = r.findings[1];
    EXPECT_EQ(f.line, 10u);
    EXPECT_EQ(f.offset, 346u);
    EXPECT_EQ(f.interchange, "000000907");
    EXPECT_EQ(f.group, "1");
    EXPECT_EQ(f.set, "4321");
    EXPECT_EQ(f.segment, "SE");
    EXPECT_EQ(f.position, 8u);
    EXPECT_EQ(r.findings[0].text, "no implementation guide for 005010X279A1: structure and envelopes checked only");
    EXPECT_EQ(r.summary.rejected, 1u);
}
