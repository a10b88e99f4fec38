// A damaged segment that starts with its element separator ("*IC*DAVID ANGELASZEK~", a PER
// that lost its ID) has an empty ID, which every prefix test lets through. It must match no
// key and no field, and the parse log says once per file that such segments were met.

#include "parser/driver.h"
#include "parser/generate.h"
#include "parser/parser_helpers.h"
#include "support/interchange.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace parser_test;
using testing_support::readFile;
using testing_support::TempDir;

namespace {

// The claims file with damaged segments: one in the header, one inside the first claim.
std::string damagedClaims()
{
    std::string text = x12test::claimsFile();
    const std::string bht = "BHT*0019*00*1*20240101*1200*CH~\n";
    text.insert(text.find(bht) + bht.size(), "*IC*DAVID ANGELASZEK*TE*5551234567~\n");
    const std::string clm = "CLM*C1*100***11:B:1~\n";
    text.insert(text.find(clm) + clm.size(), "*ZZ*NOTHING HERE~\n");
    return text;
}

std::size_t countOf(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

parser::RunResult run(const std::string& type, const std::string& source, const std::string& dest,
                      const std::string& options)
{
    parser::RunParameters p;
    p.type = type;
    p.source = source;
    p.destination = dest;
    p.options = options;
    p.runMode = 0;
    parser::RunServices s;
    s.generator = parser::generateX12;
    s.clock = [] { return std::time_t(1700000000); };
    return parser::runParser(p, s);
}

} // namespace

TEST(SegmentWithoutId, MatchesNoKeyAndNoField)
{
    // Keys of one and of several items, fields with and without qualifier, a previous-segment
    // field and an occurrence: each would take the damaged segment if its empty ID passed.
    const auto map = mapText({"KEYHEADERFIELD=HL,,,20", "KEYFIELD=HL,,,22", "KEYLINEFIELD=LX",
                              "FIELD=CLAIMID,20,CLM,,,1", "FIELD=AMT,10,CLM,,,2", "FIELD=SUBID,16,NM1,IL,2,9",
                              "FIELD=ANYNM1,16,NM1,,,3,,,2", "FIELD=PAYER,20,NM1,,,3,,CLAIMID,,,,,,,,CLM,C,1",
                              "FIELD=CONTACT,30,PER,IC,1,2"});
    const Converted clean = convert(x12test::claimsFile(), map, "HO");
    const Converted damaged = convert(damagedClaims(), map, "HO");
    EXPECT_EQ(damaged.text, clean.text);
    EXPECT_EQ(rows(damaged.text).size(), 4u); // the header and the three claims
    EXPECT_EQ(countOf(damaged.text, "IC"), 0u);
    EXPECT_EQ(countOf(damaged.text, "ANGELASZEK"), 0u);
}

TEST(SegmentWithoutId, IsLoggedOncePerFileAndNeverComesBackAsAClaim)
{
    TempDir dir(true);
    dir.write("in/a.x12", damagedClaims());
    dir.write("in/b.x12", damagedClaims());
    dir.write("clean/c.x12", x12test::claimsFile());
    dir.write("m.cfg", "KEYFIELD=HL,,,22\r\nFIELD=SUBID,16,NM1,IL,2,9\r\nFIELD=CLAIMID,20,CLM,,,1\r\n"
                       "FIELD=AMT,10,CLM,,,2\r\nSEGMENT=2,NM1,IL,1,,,,,,MI,$SUBID\r\nSEGMENT=2,CLM,$CLAIMID,$AMT\r\n");
    std::filesystem::create_directory("out");
    const parser::RunResult r = run("X12,CSV", "in", "out", "ow,MAP=m.cfg");
    EXPECT_EQ(r.converted, 2);
    const std::string note = " - Segments without a segment ID, mapped to no field : 2 (the first is segment 5 : "
                             "*IC*DAVID ANGELASZEK*TE*5551234567)\r\n";
    EXPECT_EQ(countOf(r.log, note), 2u) << r.log;
    EXPECT_EQ(readFile("out/a.csv"), "SUB1,C1,100\r\nSUB2,C2,200\r\nSUB3,C3,300\r\n");

    // A clean file gets no such line.
    EXPECT_EQ(countOf(run("X12,CSV", "clean/c.x12", "out", "ow,MAP=m.cfg").log, "without a segment ID"), 0u);

    // Generated back, the claims are the file's own: no CLM made of the damaged segment.
    const parser::RunResult back = run("CSV,X12", "out/a.csv", "back.x12", "ow,MAP=m.cfg");
    EXPECT_EQ(back.converted, 1) << back.log;
    const std::string x12 = readFile("back.x12");
    SCOPED_TRACE(x12);
    EXPECT_EQ(countOf(x12, "CLM*"), 3u);
    EXPECT_EQ(countOf(x12, "CLM*IC"), 0u);
}
