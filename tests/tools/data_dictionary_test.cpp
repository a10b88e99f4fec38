// The Data Dictionary's registry, tree, field entries and map import, on real files in a
// scratch folder, with a scripted person and a recording password store.

#include "base/private_profile.h"
#include "support/fake_ui.h"
#include "support/temp_dir.h"
#include "tools/data_dictionary.h"
#include "tools/dictionary_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using tools::DictionaryColumn;
using tools::DictionaryNodeKind;

struct RecordingStore : tools::PasswordStore {
    std::map<std::string, std::string> kept;
    std::string refusal; // what store() answers; empty: kept
    std::string store(const std::string& table, const std::string& password) override
    {
        if (refusal.empty())
            kept[table] = password;
        return refusal;
    }
};

tools::TableSettings settings(const std::string& name)
{
    tools::TableSettings t;
    t.name = name;
    t.fileName = name + "_file";
    t.driver = "drv";
    t.server = "srv";
    t.dsn = "dsn";
    t.user = "me";
    t.password = "s3cret";
    t.options = "opt";
    t.directory = "/dd";
    return t;
}

tools::FieldEntry entry(const std::string& name, const std::string& segment = "")
{
    tools::FieldEntry e;
    e[DictionaryColumn::FieldName] = name;
    e[DictionaryColumn::Segment] = segment;
    return e;
}

std::vector<std::string> texts(const std::vector<tools::DictionaryNode>& nodes)
{
    std::vector<std::string> out;
    for (const auto& n : nodes)
        out.push_back(std::string(static_cast<std::size_t>(n.depth) * 2, ' ') + n.text);
    return out;
}

class DataDictionaryTest : public ::testing::Test {
protected:
    TempDir dir;
    x12test::FakeUi ui;
    RecordingStore passwords;

    void registerBuilt(const std::string& name, const std::vector<std::string>& fields)
    {
        ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings(name)));
        ASSERT_TRUE(tools::buildDictionaryTable(ui, dir.path(), name));
        for (const auto& f : fields)
            ASSERT_TRUE(tools::addFieldEntry(ui, dir.path(), name, entry(f, "NM1")));
    }
    std::vector<tools::FieldEntry> entries(const std::string& table)
    {
        const auto r = tools::readDbaseTable(tools::dictionaryTablePath(dir.path(), table));
        EXPECT_EQ(r.error, "");
        std::vector<tools::FieldEntry> out;
        for (const auto& rec : r.table.records) {
            tools::FieldEntry e;
            for (std::size_t i = 0; i < e.values.size(); ++i)
                e.values[i] = rec[i];
            out.push_back(e);
        }
        return out;
    }
};

TEST_F(DataDictionaryTest, MissingRegistryOffersOnlyCreateAndOptions)
{
    EXPECT_EQ(texts(tools::dictionaryTree(dir.path())),
              (std::vector<std::string>{"Primary Table", "  Create a Primary Table", "  Options"}));
}

TEST_F(DataDictionaryTest, RegistrationWritesTheSectionAndKeepsThePasswordOutOfIt)
{
    ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings("Data_Dictionary")));
    EXPECT_EQ(readFile(dir / "test1.ini"), "[Tables]\r\n1=Data_Dictionary\r\n[Data_Dictionary]\r\n"
                                           "File Name=Data_Dictionary_file\r\nDriver=drv\r\nServer=srv\r\n"
                                           "DSN=dsn\r\nUser=me\r\nPassword=\r\nOptions=opt\r\nDirectory=/dd\r\n");
    EXPECT_EQ(passwords.kept,
              (std::map<std::string, std::string>{{tools::passwordKey(dir.path(), "Data_Dictionary"), "s3cret"}}));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(texts(tools::dictionaryTree(dir.path())),
              (std::vector<std::string>{"Primary Table", "  Data_Dictionary", "    Build Table for Data_Dictionary",
                                        "  Options"}));
    EXPECT_EQ(tools::readTableSettings(dir.path(), "Data_Dictionary").fileName, "Data_Dictionary_file");
}

TEST_F(DataDictionaryTest, WithoutAKeychainThePasswordIsNotStoredAndTheMessageSaysSo)
{
    passwords.refusal = "no keychain service is running";
    ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings("T")));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"The password of T was not stored: no keychain service is running"}));
    EXPECT_EQ(readFile(dir / "test1.ini").find("s3cret"), std::string::npos);
    // No password typed, nothing to keep and nothing to say.
    ui.shown.clear();
    auto t = settings("U");
    t.password.clear();
    ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), t));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DataDictionaryTest, ANameThatBeginsARegisteredOneLeavesTheRegistryUnchanged)
{
    ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings("ABCD")));
    const std::string before = readFile(dir / "test1.ini");
    EXPECT_FALSE(tools::registerTable(ui, passwords, dir.path(), settings("ABC")));
    EXPECT_EQ(readFile(dir / "test1.ini"), before);
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"ABC was not registered: ABCD is registered already"}));
    // The other way round is a new table.
    EXPECT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings("ABCDE")));
    EXPECT_EQ(tools::registeredTables(dir.path()), (std::vector<std::string>{"ABCD", "ABCDE"}));
}

TEST_F(DataDictionaryTest, TwentyOneTablesAtMostAndEmptyKeysAreReused)
{
    for (int i = 1; i <= 21; ++i)
        ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings("T" + std::string(1, 'A' + i))));
    const std::string before = readFile(dir / "test1.ini");
    EXPECT_FALSE(tools::registerTable(ui, passwords, dir.path(), settings("Z")));
    EXPECT_EQ(readFile(dir / "test1.ini"), before);
    EXPECT_EQ(ui.messages().back(), "Z was not registered: 21 tables are registered already");
    ASSERT_TRUE(base::writeProfileString(dir / "test1.ini", "Tables", "5", ""));
    EXPECT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings("Z")));
    EXPECT_EQ(base::readProfileString(dir / "test1.ini", "Tables", "5"), "Z");
}

TEST_F(DataDictionaryTest, NamesThatWouldLeaveTheFolderOrBreakTheRegistryAreRefused)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "Can't add Blank Table Name"},
        {"   ", "Can't add Blank Table Name"},
        {"../outside", "Can't use ../outside as a Table Name"},
        {"a/b", "Can't use a/b as a Table Name"},
        {"..", "Can't use .. as a Table Name"},
        {"T[1]", "Can't use T[1] as a Table Name"},
        {" padded", "Can't use  padded as a Table Name"},
    };
    for (const auto& [name, message] : cases) {
        ui.shown.clear();
        EXPECT_FALSE(tools::registerTable(ui, passwords, dir.path(), settings(name))) << name;
        EXPECT_EQ(ui.messages(), std::vector<std::string>{message}) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "test1.ini"));
    EXPECT_TRUE(passwords.kept.empty());
    // A dotted name is a file name like any other; it keeps all of itself.
    ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings("claims.2024")));
    ASSERT_TRUE(tools::buildDictionaryTable(ui, dir.path(), "claims.2024"));
    EXPECT_TRUE(std::filesystem::exists(dir / "claims.2024.dbf"));
}

TEST_F(DataDictionaryTest, TwoTablesNumberTheirEntriesEachFromOne)
{
    registerBuilt("CLAIMS", {"CLAIMID", "CLAIMAMT", "PATLNAME"});
    registerBuilt("REMITS", {"CHECKNO", "PAYER", "PAIDAMT"});
    ASSERT_TRUE(tools::registerTable(ui, passwords, dir.path(), settings("EMPTY")));
    EXPECT_EQ(
        texts(tools::dictionaryTree(dir.path())),
        (std::vector<std::string>{"Primary Table", "  CLAIMS", "    Available Fields (3)", "      (1-CLAIMS) CLAIMID",
                                  "      (2-CLAIMS) CLAIMAMT", "      (3-CLAIMS) PATLNAME", "    Add Field to CLAIMS",
                                  "  REMITS", "    Available Fields (3)", "      (1-REMITS) CHECKNO",
                                  "      (2-REMITS) PAYER", "      (3-REMITS) PAIDAMT", "    Add Field to REMITS",
                                  "  EMPTY", "    Build Table for EMPTY", "  Options"}));
    const auto nodes = tools::dictionaryTree(dir.path());
    EXPECT_EQ(nodes[10].kind, DictionaryNodeKind::Field);
    EXPECT_EQ(nodes[10].table, "REMITS");
    EXPECT_EQ(nodes[10].record, 2);
    const auto details = tools::fieldDetails(dir.path(), nodes[10].table, nodes[10].record, nodes[10].fieldName);
    ASSERT_TRUE(details);
    EXPECT_EQ(*details,
              (std::vector<std::pair<std::string, std::string>>{{"Field Name", "PAYER"}, {"Segment", "NM1"}}));
}

TEST_F(DataDictionaryTest, EntriesOfATableWhoseNameHoldsTheTextsSeparatorsAreFound)
{
    // The entry text cannot be split back at its first "-" and ")" for such a name; the tree
    // keeps the table and record beside the text instead.
    registerBuilt("PAY-2024)", {"CHECKNO"});
    const auto nodes = tools::dictionaryTree(dir.path());
    ASSERT_EQ(nodes[3].text, "(1-PAY-2024)) CHECKNO");
    const auto details = tools::fieldDetails(dir.path(), nodes[3].table, nodes[3].record, nodes[3].fieldName);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->front().second, "CHECKNO");
    EXPECT_TRUE(tools::readFieldEntry(ui, dir.path(), nodes[3].table, nodes[3].record, nodes[3].fieldName));
}

TEST_F(DataDictionaryTest, DetailsListEveryFilledColumnInTheirOrder)
{
    registerBuilt("T", {});
    tools::FieldEntry e;
    for (std::size_t i = 0; i < e.values.size(); ++i)
        e.values[i] = tools::dictionaryColumns()[i].name.substr(0, 4);
    ASSERT_TRUE(tools::addFieldEntry(ui, dir.path(), "T", e));
    const auto details = tools::fieldDetails(dir.path(), "T", 1, "FIEL");
    ASSERT_TRUE(details);
    std::vector<std::string> labels;
    for (const auto& [label, value] : *details)
        labels.push_back(label + "=" + value);
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Field Name=FIEL", "Field Description=DESC", "X12 Transaction=TRAN", "Field Width=WIDT",
                          "Segment=SEGM", "Segment Qualifier=SEGQ", "Segment Qulaifier Position=SEGQ",
                          "Previous Segment=PREV", "Previous Segment Qualifier=PREV",
                          "Previous Segment Qulaifier Position=PREV", "Element Position=ELEM",
                          "Sub-Element Position=SUBE", "Conditional Field=COND", "Toggle Field=TFIE", "Occurrence=OCCU",
                          "Level=LEVE", "Line Number=LINE", "Data Starting Position=DATA", "Function=FUNC"}));
    // An entry whose record has changed under it shows nothing.
    EXPECT_FALSE(tools::fieldDetails(dir.path(), "T", 1, "OTHER"));
    EXPECT_FALSE(tools::fieldDetails(dir.path(), "T", 2, "FIEL"));
}

TEST_F(DataDictionaryTest, EditReadsTheAddressedRecordOrSaysWhyNot)
{
    registerBuilt("T", {"CLAIMID", "CLAIMAMT"});
    const auto e = tools::readFieldEntry(ui, dir.path(), "T", 2, "CLAIMAMT");
    ASSERT_TRUE(e);
    EXPECT_EQ((*e)[DictionaryColumn::Segment], "NM1");
    EXPECT_FALSE(tools::readFieldEntry(ui, dir.path(), "T", 2, "CLAIMID"));
    EXPECT_FALSE(tools::readFieldEntry(ui, dir.path(), "T", 9, "CLAIMID"));
    EXPECT_FALSE(tools::readFieldEntry(ui, dir.path(), "GONE", 1, "CLAIMID"));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"Error db#xfld", "Error db#xfld", "Error Can't find " + (dir / "GONE.dbf")}));

    auto changed = *e;
    changed[DictionaryColumn::FieldName] = "TOTALAMT";
    ASSERT_TRUE(tools::updateFieldEntry(ui, dir.path(), "T", 2, changed));
    const auto all = entries("T");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0][DictionaryColumn::FieldName], "CLAIMID");
    EXPECT_EQ(all[1][DictionaryColumn::FieldName], "TOTALAMT");
}

TEST_F(DataDictionaryTest, BlankFieldNamesAndMissingTablesAddNothing)
{
    registerBuilt("T", {});
    EXPECT_FALSE(tools::addFieldEntry(ui, dir.path(), "T", entry("")));
    EXPECT_FALSE(tools::addFieldEntry(ui, dir.path(), "T", entry("   ", "NM1")));
    EXPECT_FALSE(tools::updateFieldEntry(ui, dir.path(), "T", 1, entry("")));
    EXPECT_TRUE(entries("T").empty());
    EXPECT_FALSE(tools::canAddField(ui, dir.path(), "NOPE"));
    EXPECT_FALSE(tools::addFieldEntry(ui, dir.path(), "NOPE", entry("X")));
    EXPECT_TRUE(tools::canAddField(ui, dir.path(), "T"));
    const std::string missing = "Cant find " + (dir / "NOPE.dbf");
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"Can't add Blank Field Name", "Can't add Blank Field Name",
                                                       "Can't add Blank Field Name", missing, missing}));
    EXPECT_FALSE(std::filesystem::exists(dir / "NOPE.dbf"));
}

TEST_F(DataDictionaryTest, LongValuesAreCutToTheirColumns)
{
    registerBuilt("T", {});
    tools::FieldEntry e;
    for (std::size_t i = 0; i < e.values.size(); ++i)
        e.values[i] = std::string(500, static_cast<char>('A' + i));
    ASSERT_TRUE(tools::addFieldEntry(ui, dir.path(), "T", e));
    const auto all = entries("T");
    ASSERT_EQ(all.size(), 1u);
    for (std::size_t i = 0; i < e.values.size(); ++i)
        EXPECT_EQ(all[0].values[i], std::string(static_cast<std::size_t>(tools::dictionaryColumns()[i].width),
                                                static_cast<char>('A' + i)))
            << tools::dictionaryColumns()[i].name;
    // Header, 19 descriptors and their terminator, one record of 2,040 bytes and the end mark.
    EXPECT_EQ(std::filesystem::file_size(dir / "T.dbf"), 32u + 19 * 32 + 1 + 2040 + 1);
    EXPECT_EQ(tools::dictionaryTree(dir.path())[3].text, "(1-T) " + std::string(120, 'A'));
}

TEST_F(DataDictionaryTest, ADamagedTableIsReportedAndLeftAlone)
{
    registerBuilt("T", {"CLAIMID", "CLAIMAMT"});
    std::string bytes = readFile(dir / "T.dbf");
    bytes.resize(bytes.size() - 1000);
    dir.write("T.dbf", bytes);
    const auto nodes = tools::dictionaryTree(dir.path());
    ASSERT_EQ(nodes[2].kind, DictionaryNodeKind::Unreadable);
    EXPECT_EQ(nodes[2].text, dir / "T.dbf" + " is cut short: it holds fewer than the 2 records its header counts");
    EXPECT_FALSE(tools::addFieldEntry(ui, dir.path(), "T", entry("MORE")));
    EXPECT_FALSE(tools::readFieldEntry(ui, dir.path(), "T", 1, "CLAIMID"));
    EXPECT_EQ(ui.messages(), std::vector<std::string>(2, nodes[2].text));
    EXPECT_EQ(readFile(dir / "T.dbf"), bytes);

    dir.write("T.dbf", "FIELD=CLAIMID,16,CLP,,,1\r\n");
    EXPECT_EQ(tools::dictionaryTree(dir.path())[2].text, dir / "T.dbf" + " is not a dBase table");
}

TEST(DictionaryImport, TheMapLinesOfTheExamples)
{
    const auto entries =
        tools::importedEntries("FIELD=CLAIMID,16,CLP,,,1\r\n"
                               "FIELD=PRIMARYSUBID,16,NM1,IL,2,9,,PRIMARYCOV,,,,,,,,SBR,P,2,PRIMARYPAYERID\r\n");
    ASSERT_EQ(entries.size(), 2u);
    tools::FieldEntry first;
    first[DictionaryColumn::FieldName] = "CLAIMID";
    first[DictionaryColumn::Width] = "16";
    first[DictionaryColumn::Segment] = "CLP";
    first[DictionaryColumn::ElementPos] = "1";
    EXPECT_EQ(entries[0].values, first.values);
    using C = DictionaryColumn;
    const auto& e = entries[1];
    EXPECT_EQ(e[C::PrevSeg], "SBR");
    EXPECT_EQ(e[C::PrevSegQ], "P");
    EXPECT_EQ(e[C::PrevSegQp], "2");
    EXPECT_EQ(e[C::TField], "PRIMARYPAYERID");
    EXPECT_EQ(e[C::SegQual], "IL");
    EXPECT_EQ(e[C::SegQualPos], "2");
    EXPECT_EQ(e[C::ElementPos], "9");
    EXPECT_EQ(e[C::CondField], "PRIMARYCOV");
    EXPECT_EQ(e[C::Trans], "");
}

TEST(DictionaryImport, EveryPositionFindsItsColumnAndTheLengthOfDataHasNone)
{
    std::string line = "FIELD=";
    for (int k = 1; k <= 21; ++k)
        line += (k > 1 ? "," : "") + std::string("p") + std::to_string(k);
    const auto entries = tools::importedEntries(line);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].values,
              (std::array<std::string, 19>{"p1", "p12", "", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "p10",
                                           "p11", "p13", "p15", "p16", "p17", "p18", "p19"}));
}

TEST(DictionaryImport, WhichLinesTakePart)
{
    const auto entries = tools::importedEntries("[837P]\r\nKEYFIELD=CLM,1\r\n  field  =LOWER,1\r\nFIELDS=PLURAL\n"
                                                "NOTFIELD=X\r\nFIELD\r\nFIELD=A=B,2=\rFIELD=LAST,3");
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e[DictionaryColumn::FieldName] + "|" + e[DictionaryColumn::Width]);
    // Any line end ends a line, and the last line counts without one.
    EXPECT_EQ(names, (std::vector<std::string>{"LOWER|1", "PLURAL|", "AB|2", "LAST|3"}));
}

TEST_F(DataDictionaryTest, ImportMapAsksChoosesAndAppends)
{
    registerBuilt("T", {"KEPT"});
    const std::string map = dir.write("maps/835.cfg", "KEYFIELD=CLP,1\r\nFIELD=CLAIMID,16,CLP,,,1\r\n"
                                                      "FIELD=PAID,10,CLP,,,4\r\n");
    ui.yesNoAnswers = {true};
    ui.fileAnswers = {map};
    ASSERT_TRUE(tools::importMap(ui, dir.path(), "T", "/dd"));
    ASSERT_GE(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].title, "Import Map?");
    EXPECT_EQ(ui.shown[0].text, "Import Map?");
    EXPECT_EQ(ui.shown[1].title, "Select a Map File");
    EXPECT_EQ(ui.shown[1].text, "/dd");
    EXPECT_EQ(ui.shown[1].extra, "*.cfg");
    const auto all = entries("T");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0][DictionaryColumn::FieldName], "KEPT");
    EXPECT_EQ(all[2][DictionaryColumn::FieldName], "PAID");
    EXPECT_EQ(all[2][DictionaryColumn::ElementPos], "4");

    // No: nothing asked further. A missing map: nothing said. A missing table: said.
    ui.shown.clear();
    ui.yesNoAnswers = {false, true, true};
    ui.fileAnswers = {dir / "none.cfg", map};
    EXPECT_FALSE(tools::importMap(ui, dir.path(), "T", "/dd"));
    EXPECT_FALSE(tools::importMap(ui, dir.path(), "T", "/dd"));
    EXPECT_FALSE(tools::importMap(ui, dir.path(), "NOTBUILT", "/dd"));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"dtable not there " + (dir / "NOTBUILT.dbf")}));
    EXPECT_EQ(entries("T").size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(dir / "NOTBUILT.dbf"));
}

TEST_F(DataDictionaryTest, ImportOfFiveThousandFieldsAndAFiveHundredCharacterName)
{
    registerBuilt("BIG", {});
    std::string text = "KEYFIELD=CLM,1\r\n";
    for (int i = 1; i <= 5000; ++i)
        text += "FIELD=F" + std::to_string(i) + ",16,NM1,IL,2,9\r\n";
    text += "FIELD=" + std::string(500, 'N') + ",16\r\n";
    ui.yesNoAnswers = {true};
    ui.fileAnswers = {dir.write("big.cfg", text)};
    ASSERT_TRUE(tools::importMap(ui, dir.path(), "BIG", dir.path()));
    EXPECT_TRUE(ui.messages().empty());
    const auto nodes = tools::dictionaryTree(dir.path());
    EXPECT_EQ(nodes[2].text, "Available Fields (5001)");
    EXPECT_EQ(nodes[3].text, "(1-BIG) F1");
    EXPECT_EQ(nodes[5002].text, "(5000-BIG) F5000");
    EXPECT_EQ(nodes[5003].text, "(5001-BIG) " + std::string(120, 'N'));
    EXPECT_EQ(std::filesystem::file_size(dir / "BIG.dbf"), 32u + 19 * 32 + 1 + 5001u * 2040 + 1);
    // Nothing is left beside the table.
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BIG.dbf", "big.cfg", "test1.ini"}));
}

} // namespace
