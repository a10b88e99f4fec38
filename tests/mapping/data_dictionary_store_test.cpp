// What the Data Dictionary keeps: "Update Table" saves a registered table's settings, each
// working folder's table keeps its own password, and records the dBase file flags deleted
// stay deleted through every change the dictionary makes.

#include "support/fake_ui.h"
#include "support/temp_dir.h"
#include "tools/data_dictionary.h"
#include "tools/dbase_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using tools::DictionaryColumn;

struct KeptPasswords : tools::PasswordStore {
    std::map<std::string, std::string> kept;
    std::string store(const std::string& key, const std::string& password) override
    {
        kept[key] = password;
        return {};
    }
};

tools::TableSettings table(const std::string& name, const std::string& password)
{
    return tools::TableSettings{name, name + "_file", "drv", "srv", "dsn", "me", password, "opt", "/dd"};
}

tools::FieldEntry entry(const std::string& name)
{
    tools::FieldEntry e;
    e[DictionaryColumn::FieldName] = name;
    return e;
}

// The deletion flag of record n (from 1) as the file holds it: '*' deleted, ' ' not.
char deletionFlag(const std::string& path, std::size_t n)
{
    const std::string bytes = readFile(path);
    const auto word = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    return bytes.at(word(8) + (n - 1) * word(10));
}

// Flags record n deleted the way a dBase program does: the record's first byte.
void deleteRecord(const std::string& path, std::size_t n)
{
    std::string bytes = readFile(path);
    const auto word = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    bytes.at(word(8) + (n - 1) * word(10)) = '*';
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> treeTexts(const std::string& folder)
{
    std::vector<std::string> out;
    for (const tools::DictionaryNode& n : tools::dictionaryTree(folder))
        out.push_back(std::string(static_cast<std::size_t>(n.depth) * 2, ' ') + n.text);
    return out;
}

} // namespace

TEST(DataDictionaryStore, UpdateTableSavesTheSettingsAndThePassword)
{
    TempDir dir;
    x12test::FakeUi ui;
    KeptPasswords passwords;
    ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), table("CLAIMS", "")));
    tools::TableSettings edited = table("CLAIMS", "s3cret");
    edited.server = "db.example";
    edited.directory = "/data/claims";
    ASSERT_TRUE(tools::updateTable(ui, passwords, dir.path(), edited));
    EXPECT_EQ(readFile(dir / "test1.ini"), "[Tables]\r\n1=CLAIMS\r\n[CLAIMS]\r\nFile Name=CLAIMS_file\r\nDriver=drv\r\n"
                                           "Server=db.example\r\nDSN=dsn\r\nUser=me\r\nPassword=\r\nOptions=opt\r\n"
                                           "Directory=/data/claims\r\n");
    EXPECT_EQ(passwords.kept, (std::map<std::string, std::string>{{tools::passwordKey(dir.path(), "CLAIMS"), "s3cret"}}));
    EXPECT_TRUE(ui.messages().empty());

    // An empty password leaves the kept one alone; a table not registered is not written.
    edited.password.clear();
    ASSERT_TRUE(tools::updateTable(ui, passwords, dir.path(), edited));
    EXPECT_EQ(passwords.kept.size(), 1u);
    EXPECT_FALSE(tools::updateTable(ui, passwords, dir.path(), table("OTHER", "x")));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"OTHER is not registered"});
    EXPECT_EQ(readFile(dir / "test1.ini").find("OTHER"), std::string::npos);
}

TEST(DataDictionaryStore, TwoFoldersTablesOfOneNameKeepTheirOwnPasswords)
{
    TempDir one, two;
    x12test::FakeUi ui;
    KeptPasswords passwords;
    ASSERT_TRUE(tools::registerTable(ui, passwords, one.path(), table("Data_Dictionary", "first")));
    ASSERT_TRUE(tools::registerTable(ui, passwords, two.path(), table("Data_Dictionary", "second")));
    ASSERT_EQ(passwords.kept.size(), 2u);
    EXPECT_EQ(passwords.kept.at(tools::passwordKey(one.path(), "Data_Dictionary")), "first");
    EXPECT_EQ(passwords.kept.at(tools::passwordKey(two.path(), "Data_Dictionary")), "second");
    // The key names the folder however it is written.
    EXPECT_EQ(tools::passwordKey(one.path() + "/.", "T"), tools::passwordKey(one.path(), "T"));
    EXPECT_EQ(tools::passwordKey(one.path(), "T"), one.path() + "/T");
}

TEST(DataDictionaryStore, RecordsFlaggedDeletedStayDeleted)
{
    TempDir dir;
    x12test::FakeUi ui;
    KeptPasswords passwords;
    ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), table("T", "")));
    ASSERT_TRUE(tools::buildDictionaryTable(ui, dir.path(), "T"));
    ASSERT_TRUE(tools::appendFieldEntries(ui, dir.path(), "T", {entry("FIRST"), entry("GONE"), entry("THIRD")}));
    const std::string path = tools::dictionaryTablePath(dir.path(), "T");
    deleteRecord(path, 2);

    // Gone from the tree; the others keep the numbers they are addressed by.
    const std::vector<std::string> tree = {"Primary Table",       "  T",           "    Available Fields (2)",
                                           "      (1-T) FIRST",    "      (3-T) THIRD", "    Add Field to T",
                                           "  Options"};
    EXPECT_EQ(treeTexts(dir.path()), tree);
    EXPECT_FALSE(tools::fieldDetails(dir.path(), "T", 2, "GONE"));

    // Adding and updating rewrite the table: the deleted record stays deleted.
    ASSERT_TRUE(tools::addFieldEntry(ui, dir.path(), "T", entry("FOURTH")));
    tools::FieldEntry third = entry("THIRD");
    third[DictionaryColumn::Segment] = "CLM";
    ASSERT_TRUE(tools::updateFieldEntry(ui, dir.path(), "T", 3, third));
    EXPECT_EQ(deletionFlag(path, 1), ' ');
    EXPECT_EQ(deletionFlag(path, 2), '*');
    EXPECT_EQ(deletionFlag(path, 3), ' ');
    EXPECT_EQ(deletionFlag(path, 4), ' ');
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(tools::fieldDetails(dir.path(), "T", 3, "THIRD")->at(1),
              (std::pair<std::string, std::string>{"Segment", "CLM"}));

    // A deleted record cannot be edited back to life.
    EXPECT_FALSE(tools::updateFieldEntry(ui, dir.path(), "T", 2, entry("BACK")));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error db#xfld"});
    EXPECT_EQ(deletionFlag(path, 2), '*');
}
