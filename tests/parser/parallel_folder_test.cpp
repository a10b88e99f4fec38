// A folder converted by several workers must leave exactly what the serial run leaves: every
// output, every merge, the parse log line for line, deleted and renamed files, the exit status.

#include "mapping/default_maps.h"
#include "parser/driver.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

struct Snapshot {
    std::map<std::string, std::string> files; // every file under the folder, by relative path
    int exitStatus = -1;
    int converted = 0;
    int failed = 0;
};

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixtures, a file that is no interchange, and a second name for one fixture, whose output
// name is the same as the first one's.
void writeSources(const std::string& folder)
{
    fs::create_directories(folder + "/in");
    fs::create_directories(folder + "/out");
    for (const auto& e : fs::directory_iterator(std::string(X12_TEST_DATA) + "/x12"))
        if (e.path().extension() == ".x12")
            fs::copy_file(e.path(), folder + "/in/" + e.path().filename().string());
    fs::copy_file(std::string(X12_TEST_DATA) + "/x12/837p-uhin-5010-x222a1-simple.x12",
                  folder + "/in/837p-uhin-5010-x222a1-simple.edi");
    std::ofstream(folder + "/in/zz-readme.txt") << "not an interchange";
    // An output left by an earlier day.
    std::ofstream(folder + "/out/835-lfh-5010-x221a1-managed-care.csv") << "yesterday\r\n";
    std::ofstream(folder + "/out/835-lfh-5010-x221a1-managed-care.xml") << "yesterday\r\n";
}

Snapshot runIn(const TempDir& dir, const std::string& type, const std::string& options, const std::string& jobs)
{
    for (const auto& e : fs::directory_iterator(dir.path()))
        fs::remove_all(e.path());
    writeSources(dir.path());
    parser::RunParameters p;
    p.type = type;
    p.source = "in";
    p.destination = "out";
    p.options = options + "," + jobs;
    p.runMode = 0;
    mapping::DefaultMaps maps;
    parser::RunServices s;
    s.defaultMaps = &maps;
    s.clock = [] { return std::time_t(1700000000); };
    const parser::RunResult r = parser::runParser(p, s);

    Snapshot shot;
    shot.exitStatus = r.exitStatus();
    shot.converted = r.converted;
    shot.failed = r.failed;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file())
            shot.files[fs::relative(e.path(), dir.path()).string()] = readAll(e.path());
    // The options line names the token; nothing else may differ.
    std::string& log = shot.files["parse.log"];
    const std::size_t at = log.find(jobs);
    if (at != std::string::npos)
        log.replace(at, jobs.size(), "JOBS=n");
    return shot;
}

} // namespace

TEST(ParallelFolder, EveryWorkerCountLeavesWhatTheSerialRunLeaves)
{
    struct Case {
        const char* type;
        const char* options;
    };
    const Case cases[] = {
        {"X12,CSV", "OW,HO"},
        {"X12,XML", "OW"},
        {"X12,CSV", "HO"}, // no OW: existing outputs and the second name's output stay
        {"X12,CSV", "OW,MF,HO,OUTFILE=all.csv"},
        {"X12,XML", "OW,MF,OUTFILE=all.xml"},
        {"X12,XML", "MF"}, // records added to yesterday's file, which has no EXPORTDATA
        {"X12,CSV", "OW,OUTFILE=one.csv"},
        {"X12,CSV", "OW,DS,RPMN,SL"},
        {"X12,XML", "OW,ML,CE,RE,MAPLOG"},
    };
    TempDir dir(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.options);
        const Snapshot serial = runIn(dir, c.type, c.options, "JOBS=1");
        const Snapshot parallel = runIn(dir, c.type, c.options, "JOBS=4");
        EXPECT_EQ(parallel.exitStatus, serial.exitStatus);
        EXPECT_EQ(parallel.converted, serial.converted);
        EXPECT_EQ(parallel.failed, serial.failed);
        EXPECT_GT(serial.converted, 5);
        ASSERT_EQ(parallel.files.size(), serial.files.size());
        for (const auto& [name, bytes] : serial.files) {
            auto it = parallel.files.find(name);
            ASSERT_NE(it, parallel.files.end()) << name;
            EXPECT_TRUE(it->second == bytes) << name << " differs:\n--- serial\n"
                                             << bytes.substr(0, 3000) << "\n--- JOBS=4\n"
                                             << it->second.substr(0, 3000);
        }
    }
}

TEST(ParallelFolder, JobsTokenIsReadAndNotLogged)
{
    EXPECT_EQ(parser::parseOptions("OW,JOBS=3").jobs, 3);
    EXPECT_EQ(parser::parseOptions("jobs=1").jobs, 1);
    EXPECT_EQ(parser::parseOptions("OW").jobs, 0);
    EXPECT_EQ(parser::parseOptions("JOBS=x").jobs, 0);
    EXPECT_EQ(parser::parseOptions("OW,JOBS=3").log, parser::parseOptions("OW").log);
}
