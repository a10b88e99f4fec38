// The 999 the checker writes, read back by "Load 997/999" onto the file it checked: each
// error lands on its segment and the listing shows which claim would be rejected.
#include "sets/acknowledgements/ack_cross_check.h"
#include "validate/acknowledgement.h"
#include "validate/checker.h"
#include "sets/claims/claim_listing.h"
#include "table/segment_table.h"

#include "validate_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace validate;

namespace {

// The clean claim file with a second subscriber and claim (HL 3, claim "2222").
std::string twoClaims()
{
    // The copy runs from the first subscriber's HL up to, but not including, the SE, and is
    // inserted at that same place. It is then renumbered to HL 3, claim 2222 and another
    // subscriber name, and SE01 is recounted.
    const std::string base = vtest::cleanClaims();
    const std::size_t from = base.find("HL*2*1*22*0");
    const std::size_t to = base.find("SE*");
    std::string second = base.substr(from, to - from);
    second = vtest::replaced(second, "HL*2*1*22*0", "HL*3*1*22*0");
    second = vtest::replaced(second, "CLM*1606*", "CLM*2222*");
    second = vtest::replaced(second, "NM1*IL*1*MARQUARDT*RALPH", "NM1*IL*1*ZIEMANN*ANNA");
    std::string text = base;
    text.insert(to, second);
    return vtest::recounted(text);
}

// Maps each row's trimmed text to "segment note | element note". Rows with neither note are left
// out, so the map shows only the rows the 999 marked.
std::map<std::string, std::string> notesOf(const viewer::SegmentTable& t)
{
    std::map<std::string, std::string> out;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const std::string s = t.segmentErrorNote(r), e = t.elementErrorNote(r);
        if (!s.empty() || !e.empty())
            out[std::string(t.trimmedText(r))] = s + " | " + e;
    }
    return out;
}

} // namespace

TEST(AcknowledgementRoundTrip, ErrorsOfTheWritten999LandOnTheirClaim)
{
    // The two-claim file must start out free of findings, so every later finding comes from the
    // two damages below.
    ASSERT_TRUE(vtest::briefs(checkBytes(twoClaims())).empty());
    // Claim 2222 gets a bad charge amount and a service line without its procedure code.
    std::string bad = twoClaims();
    bad = vtest::replaced(bad, "CLM*2222*2*", "CLM*2222*2X*");
    const std::size_t second = bad.find("CLM*2222");
    // The pattern is searched only after claim 2222, so the first claim's SV1 is left alone. Its
    // 13 characters become "SV1*HC:*", which empties SV101-02.
    bad.replace(bad.find("SV1*HC:90834*", second), 13, "SV1*HC:*");
    const Report r = checkBytes(bad);
    // Positions count from ST: the second claim's CLM is segment 31, and its SV1 is segment 34.
    EXPECT_EQ(vtest::briefs(r), (std::vector<std::string>{"IK403=6 CLM02@31 2300", "IK403=1 SV101-02@34 2400"}));
    EXPECT_EQ(r.summary.rejected, 1u);

    const std::string ack = acknowledgementText(r, {"20240102", "0930", 1, 1});
    // Each damaged segment gets its own IK3 followed by its IK4. "1:2" names component 2 of
    // element 1.
    EXPECT_EQ(vtest::segmentsOf(ack, {"IK3", "IK4", "IK5", "AK9"}),
              (std::vector<std::string>{"IK3*CLM*31*2300*8", "IK4*2*782*6*2X", "IK3*SV1*34*2400*8", "IK4*1:2*234*1",
                                        "IK5*R*5", "AK9*R*1*1*0"}));
    // The 999 is itself a valid 999.
    const Report again = checkBytes(ack);
    EXPECT_TRUE(vtest::briefs(again, true).empty());
    EXPECT_EQ(again.summary.accepted, 1u);

    // "Load 997/999" of it onto the checked file, through the viewer's own cross-check.
    const x12::Delimiters d{'~', '*', ':'};
    viewer::SegmentTable claims = viewer::loadSegmentTable(bad, d);
    const viewer::SegmentTable acknowledgement = viewer::loadSegmentTable(ack, d);
    // Reads the 999 back onto the claim table and attaches error notes to the rows it names.
    const sets::CrossCheck check = sets::annotateClaimFile(acknowledgement, claims);
    EXPECT_TRUE(check.matched);
    EXPECT_EQ(check.segmentErrors, 2u);
    EXPECT_EQ(check.status, "One or more segments in error");
    EXPECT_EQ(notesOf(claims), (std::map<std::string, std::string>{
                                   {"CLM*2222*2X***11:B:1*Y*A*Y*Y*P", "Segment has data element errors | Invalid character in data element"},
                                   {"SV1*HC:*2*UN*1***1", "Segment has data element errors | Mandatory data element missing"},
                               }));
    const viewer::ClaimLookup lookup(claims, viewer::buildItemIndex(claims, viewer::ItemField::Batch));
    // One listing line per claim: the first claim has no errors, and claim 2222 carries the error.
    const viewer::ClaimListing listing = viewer::buildErrorListing(lookup, check.status);
    ASSERT_EQ(listing.lines.size(), 2u);
    EXPECT_NE(listing.lines[0].find("No Errors Noted"), std::string::npos) << listing.lines[0];
    EXPECT_NE(listing.lines[1].find("Segment/Element Error"), std::string::npos) << listing.lines[1];
}

TEST(AcknowledgementRoundTrip, FileFunctionGivesTheSame999AsTheReport)
{
    const std::string path = std::string(X12_TEST_DATA) + "/x12/835-lfh-5010-x221a1-managed-care.x12";
    std::string error;
    const AckOptions o{"20240102", "0930", 5, 5};
    // The file helper must give exactly what checking the file and writing its 999 gives, and it
    // leaves error empty on success.
    EXPECT_EQ(acknowledgementForFile(path, &error, o), acknowledgementText(checkFile(path), o));
    EXPECT_TRUE(error.empty());
    // A missing file gives an empty 999, and the error names the path.
    EXPECT_EQ(acknowledgementForFile("/nonexistent/file.x12", &error, o), "");
    EXPECT_NE(error.find("/nonexistent/file.x12"), std::string::npos);
}

TEST(AcknowledgementRoundTrip, A4010FileGetsA997WithoutImplementationCodes)
{
    // A 4010 837P (ISA12 00401) with an N1 segment the guide does not use at all.
    std::string text = vtest::cleanClaims();
    // Changes ISA12 to 00401, so the file is read as 4010.
    text = vtest::replaced(text, "*00501*", "*00401*");
    text = vtest::replaced(text, "005010X222A1~", "004010X098A1~");
    // The guide code is replaced a second time, for a further occurrence after the first one
    // changed above.
    text = vtest::replaced(text, "005010X222A1~", "004010X098A1~");
    const Report r = checkBytes(text);
    ASSERT_FALSE(r.interchanges.empty());
    const std::string ack = acknowledgementText(r, {"20240102", "0930", 1, 1});
    // The 4010 acknowledgement has U in the ISA's repetition separator field, an ST without an
    // implementation reference, and no IK segments.
    EXPECT_NE(ack.find("*U*00401*"), std::string::npos);
    EXPECT_NE(ack.find("ST*997*0001~"), std::string::npos);
    EXPECT_EQ(ack.find("IK"), std::string::npos);
    for (const std::string& line : vtest::segmentsOf(ack, {"AK3", "AK4", "AK5"}))
        EXPECT_EQ(line.find("*I"), std::string::npos) << line;
    // The 997 passes the checker's 4010 997 guide.
    const Report again = checkBytes(ack);
    // The 997 passes the checker with no finding or note.
    EXPECT_TRUE(vtest::briefs(again, true).empty()) << ack;
}
