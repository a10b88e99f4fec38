// The dBase adapter: what it writes is a dBase III table that a reader of its own (Python's
// standard library, by hand) reads back column for column, and what it is given to read
// may be anything.

#include "base/text.h"
#include "support/temp_dir.h"
#include "tools/data_dictionary.h"
#include "tools/dbase_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

using testing_support::readFile;
using testing_support::TempDir;

// The script's output, or nothing when it failed (or python3 is missing).
std::optional<std::string> readWithPython(const std::string& path)
{
    const std::string command = "python3 '" X12_SOURCE_DIR "/tests/tools/read_dbase.py' '" + path + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(command.c_str(), "r"), ::pclose);
    if (!p)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p.get()))
        out.append(buffer, n);
    const int status = ::pclose(p.release());
    if (status != 0)
        return std::nullopt;
    return out;
}

bool havePython()
{
    const char* path = std::getenv("PATH");
    for (const std::string& folder : base::splitAt(path ? path : "", ':'))
        if (!folder.empty() && ::access((folder + "/python3").c_str(), X_OK) == 0)
            return true;
    return false;
}

TEST(DbaseTable, ADictionaryTableReadsBackInAReaderOfItsOwn)
{
    if (!havePython())
        GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const std::string path = dir / "Data_Dictionary.dbf";
    std::vector<tools::DbaseRecord> records(2, tools::DbaseRecord(19));
    records[0][0] = "CLAIMID";
    records[0][3] = "16";
    records[0][4] = "CLP";
    records[0][7] = "1";
    records[1][0] = std::string(500, 'N');
    records[1][1] = "Caf\xc3\xa9 description";
    records[1][18] = "PRIMARYPAYERID";
    ASSERT_EQ(tools::writeDbaseTable(path, tools::dictionaryColumns(), records), "");
    const auto out = readWithPython(path);
    ASSERT_TRUE(out) << "the script could not read " << path;
    EXPECT_EQ(*out, "records 2\n"
                    "column FIELDNAME C 120\ncolumn DESC C 255\ncolumn TRANS C 255\ncolumn WIDTH C 255\n"
                    "column SEGMENT C 255\ncolumn SEGQUAL C 255\ncolumn SEGQUALPOS C 16\ncolumn ELEMENTPOS C 16\n"
                    "column SUBELPOS C 16\ncolumn CONDFIELD C 120\ncolumn OCCURRENCE C 16\ncolumn LEVEL C 5\n"
                    "column LINENO C 16\ncolumn DATASPOS C 16\ncolumn FUNCTION C 255\ncolumn PREVSEG C 16\n"
                    "column PREVSEGQ C 16\ncolumn PREVSEGQP C 16\ncolumn TFIELD C 120\n"
                    "value 1 FIELDNAME CLAIMID\nvalue 1 WIDTH 16\nvalue 1 SEGMENT CLP\nvalue 1 ELEMENTPOS 1\n"
                    "value 2 FIELDNAME " +
                        std::string(120, 'N') +
                        "\nvalue 2 DESC Caf\xc3\xa9 description\nvalue 2 TFIELD PRIMARYPAYERID\n");
    // And an empty table, as "Build Table" leaves it.
    ASSERT_EQ(tools::writeDbaseTable(path, tools::dictionaryColumns(), {}), "");
    const auto empty = readWithPython(path);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->substr(0, 10), "records 0\n");
}

TEST(DbaseTable, ValuesAreCutWithoutSplittingACharacter)
{
    EXPECT_EQ(tools::cutToWidth("ABCDE", 5), "ABCDE");
    EXPECT_EQ(tools::cutToWidth("ABCDEF", 5), "ABCDE");
    EXPECT_EQ(tools::cutToWidth("ABCD\xc3\xa9", 5), "ABCD"); // a two-byte character across the edge
    EXPECT_EQ(tools::cutToWidth("AB\xe2\x82\xac"
                                "CD",
                                4),
              "AB"); // a three-byte one
    EXPECT_EQ(tools::cutToWidth("AB\xe2\x82\xac"
                                "CD",
                                5),
              "AB\xe2\x82\xac");

    TempDir dir;
    const std::string path = dir / "t.dbf";
    ASSERT_EQ(tools::writeDbaseTable(path, {{"LEVEL", 5}}, {{"ABCD\xc3\xa9"}, {}}), "");
    const auto r = tools::readDbaseTable(path);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.table.records, (std::vector<tools::DbaseRecord>{{"ABCD"}, {""}}));
}

TEST(DbaseTable, AnythingThatIsNotAWholeTableGivesAMessage)
{
    TempDir dir;
    const std::string good = dir / "good.dbf";
    ASSERT_EQ(tools::writeDbaseTable(good, tools::dictionaryColumns(), std::vector<tools::DbaseRecord>(3)), "");
    const std::string bytes = readFile(good);
    auto patched = [&](std::size_t at, unsigned char value) {
        std::string b = bytes;
        b[at] = static_cast<char>(value);
        return b;
    };
    const std::string notATable = " is not a dBase table";
    const std::pair<std::string, std::string> cases[] = {
        {"", notATable},
        {"\x03", notATable},
        {std::string(4096, '\0'), notATable},
        {"ISA*00*          *00*          *ZZ*SENDER~", notATable},
        {bytes.substr(0, 40), notATable}, // cut inside the descriptors
        {bytes.substr(0, 32 + 19 * 32 + 1 + 2040 + 100), " is cut short: it holds fewer than the 3 records its "
                                                         "header counts"},
        {patched(0, 0x99), notATable},      // an unknown version
        {patched(8, 0x10), notATable},      // header shorter than the descriptors
        {patched(10, 0x01), notATable},     // record length not the fields' sum
        {patched(32 + 16, 200), notATable}, // a field wider than the record
        {patched(4, 0xFF), " is cut short: it holds fewer than the 255 records its header counts"},
        {patched(7, 0x7F), " is cut short: it holds fewer than the 2130706435 records its header counts"},
    };
    int i = 0;
    for (const auto& [content, message] : cases) {
        const std::string path = dir.write("bad" + std::to_string(++i) + ".dbf", content);
        const auto r = tools::readDbaseTable(path);
        EXPECT_EQ(r.error, path + message) << i;
        EXPECT_TRUE(r.table.records.empty()) << i;
    }
    EXPECT_EQ(tools::readDbaseTable(dir / "missing.dbf").error, "Cant find " + (dir / "missing.dbf"));
    EXPECT_EQ(tools::readDbaseTable(dir.path()).error, "Cant find " + dir.path());
    EXPECT_EQ(tools::readDbaseTable(good).table.records.size(), 3u);
}

TEST(DbaseTable, AFailedWriteLeavesTheOldTableAndNothingBesideIt)
{
    TempDir dir;
    EXPECT_NE(tools::writeDbaseTable(dir / "no/such/folder/t.dbf", {{"A", 5}}, {}), "");
    const std::string path = dir / "t.dbf";
    ASSERT_EQ(tools::writeDbaseTable(path, {{"A", 5}}, {{"one"}}), "");
    const std::string before = readFile(path);
    // A column shapelib refuses (a name longer than dBase allows is cut, a width of 0 is not).
    EXPECT_NE(tools::writeDbaseTable(path, {{"A", 0}}, {{"two"}}), "");
    EXPECT_EQ(readFile(path), before);
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        names.push_back(f.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"t.dbf"});
}

} // namespace

namespace {

// Every cut and every changed header byte of a small table: a message or a whole table,
// never a read past what the file holds (the sanitizer build watches for that).
TEST(DbaseTable, EveryCutAndEveryHeaderByteChangedIsSafe)
{
    TempDir dir;
    const std::string path = dir / "small.dbf";
    ASSERT_EQ(tools::writeDbaseTable(path, {{"A", 5}, {"B", 3}}, {{"one", "1"}, {"two", "2"}, {"three", "3"}}), "");
    const std::string bytes = readFile(path);
    const std::size_t header = 32 + 2 * 32 + 1;
    ASSERT_EQ(bytes.size(), header + 3 * 9 + 1);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        dir.write("small.dbf", bytes.substr(0, n));
        const auto r = tools::readDbaseTable(path);
        // Only the end-of-file mark may go missing without a message.
        EXPECT_EQ(r.error.empty(), n >= header + 27) << n;
    }
    for (std::size_t at = 0; at < header; ++at) {
        for (unsigned char value : {0x00, 0x01, 0x0D, 0x7F, 0xFF}) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(value);
            dir.write("small.dbf", changed);
            const auto r = tools::readDbaseTable(path);
            if (r.error.empty()) {
                EXPECT_FALSE(r.table.columns.empty()) << at << " " << int(value);
                for (const auto& record : r.table.records)
                    EXPECT_EQ(record.size(), r.table.columns.size()) << at << " " << int(value);
            }
        }
    }
}

} // namespace
