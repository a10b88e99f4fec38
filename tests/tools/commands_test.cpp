#include "tools/commands.h"
#include "tools_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace tools;
using testing_support::readFile;
using testing_support::TempDir;
using toolstest::interchange;

namespace {

struct Ran {
    int status;
    std::string out, err;
};

Ran run(const std::string& option, const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    Command c = commandFor(option);
    EXPECT_NE(c, nullptr);
    const int status = c(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(Commands, InfoPrintsResultsControlCharactersAndTree)
{
    TempDir dir;
    const std::string path =
        dir.write("c.x12", interchange({"ST*837*1", "SBR*P", "CLM*A*0.1", "CLM*B*0.2", "SE*3*1", "IEA*1*1"}, "\n"));
    const Ran r = run("--info", {path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string expected = "Batches: 1\nClaims: 2\nClaims Total: 0.3\nRemittances: 0\nRemittance Total: 0\n"
                                 "Service Line Count: 0\nService Line Total: 0\n\n"
                                 "Character(10):Position(106)\nCharacter(10):Position(116)\n"
                                 "Character(10):Position(123)\nCharacter(10):Position(134)\n"
                                 "Character(10):Position(145)\nCharacter(10):Position(153)\n"
                                 "Character(10):Position(162)\n\n" +
                                 path +
                                 "\n  INTERCHANGE CONTROL HEADER          1\n  ISA\n    Batch\n    ST_         1\n"
                                 "      Subscriber\n      SBR\n        CLM CLM\n        CLM A\n        CLM 0.1\n"
                                 "        0.1\n        CLM CLM\n        CLM B\n        CLM 0.2\n        0.2\n"
                                 "    SE\n  IEA\n";
    EXPECT_EQ(r.out, expected);
    const Ran missing = run("--info", {dir / "none.x12"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Cfile <ERROR> FC-Open # 2 " + (dir / "none.x12") + "\n");
    EXPECT_EQ(run("--info", {}).status, 1);
}

TEST(Commands, CompareWritesTheReportLines)
{
    TempDir dir;
    const std::string a = dir.write("a.x12", interchange({"NM1*IL*1*DOE", "SE*2*1"}));
    const std::string b = dir.write("b.x12", interchange({"NM1*IL*1*ROE"}));
    Ran r = run("--compare", {a, b});
    EXPECT_EQ(r.out, "NM14 Source DOE Comparison ROE\nExtra Segment SE - Base File:" + a + "\n");
    r = run("--compare", {a, a});
    EXPECT_EQ(r.out, "");
    r = run("--compare", {a, dir / "none.x12"});
    EXPECT_EQ(r.err, "Cfile <ERROR> FC-Open # 2 " + (dir / "none.x12") + "\n");
}

// As cmp and diff: 0 the same, 1 different, 2 trouble (a file not read, a wrong call).
TEST(Commands, CompareExitStatusSaysWhetherTheFilesDiffer)
{
    TempDir dir;
    const std::string a = dir.write("a.x12", interchange({"NM1*IL*1*DOE", "SE*2*1"}));
    const std::string shorter = dir.write("b.x12", interchange({"NM1*IL*1*DOE"}));
    const std::string other = dir.write("c.x12", interchange({"NM1*IL*1*ROE", "SE*2*1"}));
    const std::string prefix = dir.write("d.x12", interchange({"NM1*IL*1*D", "SE*2*1"}));
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{a, a}, 0},
        {{a, prefix}, 0}, // a value that begins the base value matches it
        {{a, other}, 1},
        {{a, shorter}, 1},
        {{shorter, a}, 1},
        {{a, dir / "none.x12"}, 2},
        {{dir / "none.x12", a}, 2},
        {{a, dir.path()}, 2},
        {{a}, 2},
        {{a, a, a}, 2},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const std::string& s : c.args)
            call += " " + s;
        EXPECT_EQ(run("--compare", c.args).status, c.status) << call;
    }
}

TEST(Commands, DeidentifyWritesBesideAndReplacesOnlyWhenForced)
{
    TempDir dir;
    const std::string in = dir.write("claims.x12", interchange({"NM1*IL*1*DOE"}));
    Ran r = run("--deidentify", {in});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, dir / "DI_claims.x12" + "\n");
    EXPECT_EQ(readFile(dir / "DI_claims.x12"), interchange({"NM1*IL*1*XXX"}));

    dir.write("DI_claims.x12", "earlier");
    r = run("--deidentify", {in});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir / "DI_claims.x12" + " exists; add --force to replace it\n");
    EXPECT_EQ(readFile(dir / "DI_claims.x12"), "earlier");
    EXPECT_EQ(run("--deidentify", {"--force", in}).status, 0);
    EXPECT_EQ(readFile(dir / "DI_claims.x12"), interchange({"NM1*IL*1*XXX"}));

    EXPECT_EQ(run("--deidentify", {in, dir / "vendor.x12"}).status, 0);
    EXPECT_EQ(readFile(dir / "vendor.x12"), interchange({"NM1*IL*1*XXX"}));
    EXPECT_EQ(run("--deidentify", {in, in, "--force"}).status, 1) << "never over its own input";
    EXPECT_EQ(run("--deidentify", {dir / "none.x12"}).status, 1);
    r = run("--deidentify", {in, dir / "no/folder/out.x12"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir / "no/folder/out.x12" + " <ERROR> FC-Create Write # 2\n");
    EXPECT_EQ(run("--deidentify", {}).status, 1);
    EXPECT_EQ(commandFor("--nothing"), nullptr);

    const std::string letter = dir.write("letter.txt", "Dear John Doe, SSN 012-34-5678\n");
    r = run("--deidentify", {letter});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, letter + " is not an X12 file: it does not begin with an ISA segment. Nothing was written.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "DI_letter.txt"));
}
