// x12parser --validate as a script meets it (the bytes on stdout and stderr, the exit status,
// the files written) and the converter's VALIDATE token.
#include "parser/driver.h"
#include "tools/commands.h"
#include "validate/checker.h"

#include "support/temp_dir.h"
#include "validate_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using testing_support::TempDir;

namespace {

// status is the command's return value; out and err hold everything it wrote to each stream.
struct CommandRun {
    int status;
    std::string out, err;
};

// Looks up the command registered for "--validate" and runs it with in-memory streams instead of
// the process's stdout and stderr.
CommandRun validateCommand(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const auto command = tools::commandFor("--validate");
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

std::string readAll(const std::string& path)
{
    // Opened in binary mode so that line ends are compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(ValidateCommand, FindingsOnStdoutSummaryOnStderrAndTheExitStatus)
{
    TempDir dir;
    const std::string bad = dir.write("bad.x12", vtest::replaced(vtest::cleanClaims(), "SBR*P*", "SBR*Q*"));
    const std::string good = dir.write("good.x12", vtest::cleanClaims());

    // Findings give status 1. The 999 and TA1 paths follow their options.
    CommandRun r = validateCommand({bad, "--999", dir / "out.999", "--ta1", dir / "out.ta1"});
    EXPECT_EQ(r.status, 1);
    // One line per finding: line:offset, the interchange/group/set controls, the loop,
    // segment@position, the element, the brief and the text. These are the same fields the CSV
    // header below lists.
    EXPECT_EQ(r.out, "15:551 800000372/800000372/800000372 2000B SBR@13 SBR01 IK403=7 Data element Payer "
                     "Responsibility Sequence Number Code (SBR01) has the invalid code value \"Q\"\n");
    // The summary goes to stderr, apart from the findings.
    EXPECT_EQ(r.err, "1 transaction set: 0 accepted, 0 accepted with errors, 1 rejected; 2 values of external code "
                     "lists not checked\n");
    const std::string ack = readAll(dir / "out.999");
    EXPECT_NE(ack.find("IK3*SBR*13*2000*8~\nIK4*1*1138*7*Q~\nIK5*R*5~\nAK9*R*1*1*0~"), std::string::npos) << ack;
    EXPECT_NE(readAll(dir / "out.ta1").find("TA1*800000372*241104*1921*A*000~"), std::string::npos);
    // What it wrote is itself clean.
    EXPECT_EQ(validateCommand({dir / "out.999"}).status, 0);

    r = validateCommand({good});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");

    r = validateCommand({dir / "missing.x12"});
    // An unreadable file gives status 2, and the message names the path.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("missing.x12"), std::string::npos);

    // Each of these argument lists is a usage error with status 2: no file, an unknown format,
    // --999 without a path, two files, and an unknown option.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{}, {good, "--format", "xml"}, {good, "--999"}, {good, good}, {good, "--frobnicate"}}) {
        r = validateCommand(wrong);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: x12parser --validate FILE"), std::string::npos) << r.err;
    }
}

TEST(ValidateCommand, CsvAndJsonFormats)
{
    TempDir dir;
    // The second replacement puts a double quote, a comma and the control byte 0x01 into NM103, so
    // the output must quote or escape them.
    const std::string bad = dir.write(
        "bad.x12", vtest::replaced(vtest::replaced(vtest::cleanClaims(), "SBR*P*", "SBR*Q*"), "NM1*IL*1*MARQUARDT",
                                   "NM1*IL*1*MAR\"QUARDT,\x01"));
    CommandRun r = validateCommand({bad, "--format", "csv"});
    EXPECT_EQ(r.status, 1);
    std::istringstream lines(r.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header, "line,offset,interchange,group,set,loop,position,segment,element,component,repetition,reference,"
                      "data_element,level,code_field,code,value,text");
    // The text field is wrapped in quotes, and each quote inside it is doubled.
    EXPECT_EQ(first, "15,551,800000372,800000372,800000372,2000B,13,SBR,1,,,SBR01,1138,element,IK403,7,Q,"
                     "\"Data element Payer Responsibility Sequence Number Code (SBR01) has the invalid code value \"\"Q\"\"\"");
    EXPECT_EQ(first.substr(0, 26), "15,551,800000372,800000372");

    r = validateCommand({bad, "--format", "json"});
    std::istringstream json(r.out);
    std::string line;
    int n = 0;
    while (std::getline(json, line)) {
        // JSON output is one object per line; each line must parse on its own.
        const nlohmann::json j = nlohmann::json::parse(line);
        EXPECT_EQ(j["interchange"], "800000372");
        ++n;
    }
    // Two lines, one for each of the two faults put into the file.
    EXPECT_EQ(n, 2);
}

TEST(ValidateCommand, ConverterTokenWritesFindingsIntoTheParseLogAndStillConverts)
{
    TempDir dir(true);
    const std::string bad = dir.write("bad.x12", vtest::replaced(vtest::cleanClaims(), "SBR*P*", "SBR*Q*"));
    const std::string map = std::string(X12_SOURCE_DIR) + "/examples/837p.cfg";
    // Builds one X12-to-CSV conversion with the sample 837P map and OW. options is appended to the
    // option list, and the clock is fixed so the log is the same on every run.
    auto run = [&](const std::string& options) {
        parser::RunParameters p;
        p.type = "X12,CSV";
        p.source = bad;
        p.destination = dir / "out.csv";
        p.options = "MAP=" + map + ",OW" + options;
        p.runMode = 0;
        parser::RunServices s;
        s.clock = [] { return std::time_t(1700000000); };
        return parser::runParser(p, s);
    };
    const parser::RunResult with = run(",VALIDATE");
    // Findings do not change the exit status of the conversion: the file still converts.
    EXPECT_EQ(with.exitStatus(), 0);
    const std::string converted = readAll(dir / "out.csv");
    EXPECT_FALSE(converted.empty());
    EXPECT_NE(with.log.find(" - Validate X12 sources against their implementation guides."), std::string::npos);
    EXPECT_NE(with.log.find(" - Validate: 15:551 800000372/800000372/800000372 2000B SBR@13 SBR01 IK403=7 Data element"),
              std::string::npos)
        << with.log;
    // The rejected set is reported in the log, and the conversion goes ahead.
    EXPECT_NE(with.log.find(" - Validate: set 800000372 (837) rejected; converted all the same."), std::string::npos);

    const parser::RunResult without = run("");
    // Without the token, no validation line appears in the log.
    EXPECT_EQ(without.log.find("Validate"), std::string::npos);
    // The CSV is byte for byte the same with and without validation.
    EXPECT_EQ(readAll(dir / "out.csv"), converted);
}
