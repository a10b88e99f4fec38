// Hostile and broken inputs: the run never crashes or hangs and says what it did.

#include "parser/driver.h"
#include "parser/parser_helpers.h"
#include "support/interchange.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>

using namespace parser;
using testing_support::readFile;
using testing_support::TempDir;

namespace {

// Every case writes out.csv in the same folder, so OW goes in front of the caller's options to
// keep an earlier out.csv from stopping the run.
RunResult convertFile(const std::string& source, const std::string& options)
{
    RunParameters p;
    p.type = "X12,CSV";
    p.source = source;
    p.destination = "out.csv";
    p.options = "OW," + options;
    RunServices s;
    return runParser(p, s);
}

// The fixed seed 7 gives the same bytes on every run, so a failure can be repeated; each byte is
// one mt19937 output cut down to a char.
std::string binary(std::size_t n)
{
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng());
    return s;
}

} // namespace

TEST(BadInput, BrokenInterchangesEndInALoggedRun)
{
    const std::string isa = x12test::kIsa;
    // converts says whether a zero exit status is expected: only the empty file and the pure
    // binary case are expected to fail, while every input starting with the ISA text must succeed,
    // even cut short, without a terminator or with the terminator equal to the element separator.
    struct Case {
        const char* what;
        std::string bytes;
        bool converts;
    } cases[] = {
        {"empty file", "", false},
        {"binary", binary(100000), false},
        {"binary after an ISA", isa + binary(100000), true},
        {"ISA truncated", isa.substr(0, 40), true},
        {"no terminator at all", "ISA*00*" + std::string(5000, 'x'), true},
        {"ISA only", isa, true},
        {"segment of 50 MB", isa + "ST*837*1~NM1*IL*1*" + std::string(50u << 20, 'A') + "~SE*3*1~", true},
        {"terminator is the element separator", "ISA~~~~~~~~~~~~~~~~~~~~~", true},
    };
    // The map reads NM1 once through the qualifier IL and once through further positions, so both
    // kinds of field lookup run over every broken interchange.
    const std::string map = "KEYFIELD=NM1\r\nFIELD=NAME,10,NM1,IL,2,3\r\nFIELD=WHOLE,10,NM1,,,1,1,,3\r\n";
    for (const Case& c : cases) {
        // A fresh TempDir per case keeps the files of one case from reaching the next.
        TempDir dir(true);
        dir.write("m.cfg", map);
        dir.write("in.x12", c.bytes);
        RunResult r = convertFile("in.x12", "MAP=m.cfg");
        EXPECT_EQ(r.exitStatus() == 0, c.converts) << c.what << "\n" << r.log;
        // Even the failing cases must write the parse log and close it with "Parse Ended".
        EXPECT_TRUE(r.parseLogWritten) << c.what;
        EXPECT_NE(r.log.find("Parse Ended"), std::string::npos) << c.what;
    }
}

// Every map here must leave the run with status 0; rows is the number of CSV records expected from
// the claims file, three when the map is keyed on HL.
TEST(BadInput, ExtremeMaps)
{
    TempDir dir(true);
    dir.write("in.x12", x12test::claimsFile());
    std::string thousand = "KEYFIELD=HL,,,22\r\n";
    // Element positions cycle through 0 to 11, so F13 reads element 1, and each line ends in a
    // long tail of empty positions.
    for (int i = 0; i < 1000; ++i)
        thousand += "FIELD=F" + std::to_string(i) + ",1,NM1,IL,2," + std::to_string(i % 12) + ",,,,,,,,,,,,,,,,,,,,,\r\n";
    // A 100 KB field name, then a line of 100 KB of commas with no line end; the map has no
    // KEYFIELD line and one row is expected.
    std::string longLine = "FIELD=" + std::string(100 * 1024, 'N') + ",1,CLM,,,1\r\nFIELD=B," + std::string(100 * 1024, ',');
    std::string many;
    // Forty SEGMENT lines with forty empty positions each, every one followed by a field whose
    // element position 99999999999999 lies past the range of a 32-bit int; there is no KEYFIELD
    // line and no row is expected.
    for (int i = 0; i < 40; ++i)
        many += "SEGMENT=1,ST" + std::string(40, ',') + "\r\nFIELD=X" + std::to_string(i) + ",1,CLM,,,99999999999999\r\n";
    struct Case {
        const char* what;
        std::string map;
        std::size_t rows;
    } cases[] = {
        {"no fields", "KEYFIELD=HL,,,22\r\n", 0},
        {"1,000 fields", thousand, 3},
        {"100 KB lines", longLine, 1},
        {"items past the limits", many, 0},
        {"line feeds only", "KEYFIELD=HL,,,22\nFIELD=A,1,CLM,,,1\n", 3},
    };
    // Only m.cfg changes between cases; the last map ends its lines with a bare LF and must still
    // give the three rows.
    for (const Case& c : cases) {
        dir.write("m.cfg", c.map);
        RunResult r = convertFile("in.x12", "MAP=m.cfg");
        EXPECT_EQ(r.exitStatus(), 0) << c.what;
        EXPECT_EQ(parser_test::rows(readFile("out.csv")).size(), c.rows) << c.what;
    }
}

TEST(BadInput, GuardsAgainstAbsurdMapsAndOutputs)
{
    TempDir dir(true);
    dir.write("in.x12", x12test::claimsFile());
    // A mistyped service line number: reported, and the run goes on.
    dir.write("m.cfg", "KEYFIELD=HL,,,22\r\nFIELD=ID,1,CLM,,,1\r\nFIELD=X,1,NM1,,,3,,,,,999999999\r\n");
    RunResult r = convertFile("in.x12", "MAP=m.cfg,SL");
    EXPECT_EQ(r.exitStatus(), 0);
    EXPECT_NE(r.log.find("names service line 999999999; the field is never filled."), std::string::npos);
    EXPECT_EQ(parser_test::rows(readFile("out.csv")).size(), 3u);

    // Control bytes used as delimiters never reach the XML raw.
    std::string file = x12test::claimsFile();
    // The byte at index 104 and every colon from index 106 on become 0x1F, the ASCII unit
    // separator, so a control byte takes the place of a delimiter.
    file[104] = '\x1f';
    for (std::size_t i = 106; i < file.size(); ++i)
        if (file[i] == ':')
            file[i] = '\x1f';
    dir.write("ctl.x12", file);
    dir.write("x.cfg", "KEYFIELD=HL,,,22\r\nFIELD=POS,1,CLM,,,5\r\n");
    RunParameters p;
    p.type = "X12,XML";
    p.source = "ctl.x12";
    p.destination = "ctl.xml";
    p.options = "MAP=x.cfg";
    r = runParser(p, RunServices{});
    EXPECT_EQ(r.exitStatus(), 0);
    // The log reports the control bytes turned into blanks, and xmllint, which must be installed,
    // has to accept the file.
    EXPECT_NE(r.log.find(" - Control characters written as blanks in the XML :"), std::string::npos);
    EXPECT_EQ(std::system("xmllint --noout ctl.xml"), 0);

    // Merging into an XML file that is not one of ours is refused and the file left alone.
    dir.write("foreign.xml", "hello");
    // MF asks for a merge into OUTFILE=foreign.xml; since its content has no closing
    // </EXPORTDATA>, the run fails even with OW and "hello" stays as it was.
    p.destination = ".";
    p.options = "MAP=x.cfg,MF,OW,OUTFILE=foreign.xml";
    r = runParser(p, RunServices{});
    EXPECT_NE(r.exitStatus(), 0);
    EXPECT_NE(r.log.find(" <ERROR> Not merged, no </EXPORTDATA> at the end of : foreign.xml"), std::string::npos);
    EXPECT_EQ(readFile("foreign.xml"), "hello");

    // A folder of sources cannot go into one named file without OUTFILE=.
    dir.write("src/a.x12", x12test::claimsFile());
    p.type = "X12,CSV";
    p.source = "src";
    p.destination = "all.csv";
    p.options = "MAP=m.cfg";
    r = runParser(p, RunServices{});
    EXPECT_NE(r.exitStatus(), 0);
    EXPECT_NE(r.log.find(" <ERROR> A source folder needs a destination folder (or OUTFILE=) : all.csv"), std::string::npos);
}
