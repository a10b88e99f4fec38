#include "base/private_profile.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;

TEST(PrivateProfile, WritesReadBackWhateverTheNamesCase)
{
    TempDir dir;
    const std::string path = dir / "test1.ini";
    EXPECT_EQ(base::readProfileString(path, "Tables", "Count"), ""); // no file yet
    ASSERT_TRUE(base::writeProfileString(path, "Tables", "Count", "2"));
    ASSERT_TRUE(base::writeProfileString(path, "tables", "NAME", "  claims  "));
    ASSERT_TRUE(base::writeProfileString(path, "TABLES", "count", "3"));
    EXPECT_EQ(base::readProfileString(path, "Tables", "Count"), "3");
    EXPECT_EQ(base::readProfileString(path, "Tables", "Name"), "claims");
    EXPECT_EQ(testing_support::readFile(path), "[Tables]\r\ncount=3\r\nNAME=  claims  \r\n");
}

// A store edited by hand may hold a key or a section twice. What is deleted must not read
// back: the second copy would otherwise take the first one's place.
TEST(PrivateProfile, DeletingRemovesEveryCopyOfAKeyOrSection)
{
    TempDir dir;
    const std::string path =
        dir.write("test1.ini", "[A]\nKey=1\nkey=2\nOther=x\n[B]\nKey=b\n[a]\nKey=3\n");
    ASSERT_TRUE(base::deleteProfileKey(path, "A", "KEY"));
    EXPECT_EQ(base::readProfileString(path, "A", "Key"), "");
    EXPECT_EQ(base::readProfileString(path, "A", "Other"), "x");
    EXPECT_EQ(base::readProfileString(path, "B", "Key"), "b");
    ASSERT_TRUE(base::deleteProfileSection(path, "A"));
    EXPECT_EQ(base::readProfileString(path, "A", "Other"), "");
    EXPECT_EQ(base::readProfileString(path, "A", "Key"), "");
    // The rest is kept as it was, with the file's own line ends.
    EXPECT_EQ(testing_support::readFile(path), "[B]\nKey=b\n");
    EXPECT_TRUE(base::deleteProfileKey(path, "Missing", "Key"));
}

} // namespace
