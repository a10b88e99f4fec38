// Section readers of the settings file.
#include "base/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using testing_support::TempDir;

// Each case writes its own qz.ini, or none, and asks viewerFileExtension for the [X12VIEWER]
// extension, which comes back upper cased, or "*.*" when none is found.
TEST(Settings, ViewerExtension)
{
    struct C {
        const char* what;
        const char* ini; // nullptr: no settings file
        const char* expected;
    } cases[] = {
        {"no file", nullptr, "*.*"},
        {"plain", "[X12VIEWER]\r\nSETEXTENSION=*.x12\r\n", "*.X12"},
        {"lower case, blanks around", "  [x12viewer]\r\n   setextension=*.edi   \r\n", "*.EDI"},
        {"COMMAND=0 closes the section", "[X12VIEWER]\r\nCOMMAND=0\r\nSETEXTENSION=*.x12\r\n", "*.*"},
        {"another known header closes it", "[X12VIEWER]\r\n[X12837CHECK]\r\nSETEXTENSION=*.x12\r\n", "*.*"},
        {"an unknown header does not", "[X12VIEWER]\r\n[OTHER]\r\nSETEXTENSION=*.x12\r\n", "*.X12"},
        {"first line wins", "[X12VIEWER]\nSETEXTENSION=*.A\nSETEXTENSION=*.B\n", "*.A"},
        {"key outside the section", "SETEXTENSION=*.x12\r\n[X12VIEWER]\r\n", "*.*"},
    };
    // A new TempDir per case, so a file from an earlier case is never seen by a later one.
    for (const C& c : cases) {
        TempDir dir;
        if (c.ini)
            dir.write("qz.ini", c.ini);
        EXPECT_EQ(base::viewerFileExtension(dir.path()), c.expected) << c.what;
    }
}

TEST(Settings, CapitalFileNameAndLinesCutAt80)
{
    TempDir dir;
    // "SETEXTENSION=" is 13 characters, so a line cut at 80 keeps 80 - 13 = 67 of the 80 letters,
    // upper cased. The file is named QZ.INI here and is still found.
    dir.write("QZ.INI", "[X12VIEWER]\r\nSETEXTENSION=" + std::string(80, 'a') + "\r\n");
    EXPECT_EQ(base::viewerFileExtension(dir.path()), std::string(80 - 13, 'A'));
    // Once qz.ini is written, its value is the one read. Tabs are dropped, so "SETEX\tTENSION"
    // still matches the key. settingsLines upper cases each line and pads it with blanks to five
    // characters.
    dir.write("qz.ini", "[X12VIEWER]\tx\r\nSETEX\tTENSION=*.t\tx\r\n\r\nAB\r\n");
    EXPECT_EQ(base::viewerFileExtension(dir.path()), "*.TX");
    EXPECT_EQ(base::settingsLines(dir.path()),
              (std::vector<std::string>{"[X12VIEWER]X", "SETEXTENSION=*.TX", "     ", "AB   "}));
}

TEST(Settings, FieldLinesOfTheViewerSections)
{
    TempDir dir;
    // FIELD lines are taken from both [X12837VIEWER] sections. TITLE counts in the screen section
    // but not the viewer one, and COMMAND=0 ends the listing section before FIELD=LATE.
    dir.write("qz.ini", "[X12837VIEWER]\r\nFIELD=SUBLNAME,Last Name,20\r\nTITLE=ignored here\r\n"
                        "[X12837SCREEN]\r\nTITLE=Claims\r\nFIELD=A,B,C,D,E\r\n"
                        "[X12837LISTING]\r\nFIELD=CLAIMAMT\r\nCOMMAND=0\r\nFIELD=LATE\r\n"
                        "[X12837VIEWER]\r\nFIELD=SECOND\r\n");
    auto viewer = base::fieldSettings("[X12837VIEWER]", dir.path());
    ASSERT_EQ(viewer.size(), 2u);
    EXPECT_EQ(viewer[0].parts, (std::vector<std::string>{"SUBLNAME", "LAST NAME", "20"}));
    EXPECT_EQ(viewer[1].parts, std::vector<std::string>{"SECOND"});
    auto screen = base::fieldSettings("[X12837SCREEN]", dir.path());
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_EQ(screen[0].key, "TITLE=");
    // Only the first three commas split, so "A,B,C,D,E" keeps "D,E" as its fourth part.
    EXPECT_EQ(screen[1].parts, (std::vector<std::string>{"A", "B", "C", "D,E"}));
    auto listing = base::fieldSettings("[X12837LISTING]", dir.path());
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_EQ(listing[0].parts, std::vector<std::string>{"CLAIMAMT"});
}

TEST(Settings, CheckTablePairs)
{
    TempDir dir;
    // "A=B" (a one-letter key), "=X" and "NAME=" are skipped, and a second '=' is dropped, so
    // KEY=V=W gives "VW". [X12VIEWER] does not end the table; COMMAND=0 does. Of 150 pairs, only
    // 100 are kept.
    std::string ini = "[X12CHECKTABLE]\r\nAB=C\r\nA=B\r\n=X\r\nNAME=\r\nKEY=V=W\r\n[X12VIEWER]\r\nNEXT=1\r\n"
                      "COMMAND=0\r\nAFTER=2\r\n";
    dir.write("qz.ini", ini);
    EXPECT_EQ(base::checkTable(dir.path()), (std::vector<std::pair<std::string, std::string>>{
                                               {"AB", "C"}, {"KEY", "VW"}, {"NEXT", "1"}}));
    std::string many = "[X12CHECKTABLE]\r\n";
    for (int i = 0; i < 150; ++i)
        many += "K" + std::to_string(i) + "=V\r\n";
    dir.write("qz.ini", many);
    EXPECT_EQ(base::checkTable(dir.path()).size(), 100u);
}

TEST(Settings, UserDefinedFieldsKeepCaseAndLength)
{
    TempDir dir;
    const std::string longLoop(100, 'L');
    // SEGMENT lines before the section or before its first UDF= belong to no field. Keys match in
    // any case while values keep theirs, RETURN=3 after COMMAND=0 is still read, and UDF= under
    // [X12VIEWER] starts a second field.
    dir.write("qz.ini", "SEGMENT=before\r\n[X12UDF]\r\nSEGMENT=orphan\r\nUDF=MyField\r\nsegment=NM1\r\n"
                        "QUALIFIER=Qx\r\nLOOP=" + longLoop + "\r\nCOMMAND=0\r\nRETURN=3\r\n[X12VIEWER]\r\nUDF=Second\r\n");
    auto udf = base::userDefinedFields(dir.path());
    ASSERT_EQ(udf.size(), 2u);
    EXPECT_EQ(udf[0].name, "MyField");
    EXPECT_EQ(udf[0].segment, "NM1");
    EXPECT_EQ(udf[0].qualifier, "Qx");
    EXPECT_EQ(udf[0].loop, longLoop);
    EXPECT_EQ(udf[0].returns, "3");
    EXPECT_EQ(udf[1].name, "Second");
}
