/*
 * Tests the recent-file store, a profile file named after the program ID with a ".mru" extension,
 * holding numbered keys per section. The drop-down readers list keys 1 to 20 of a section in key
 * order and skip gaps. recordViewedFile writes the first free key up to 21, and leaves the store
 * untouched when the path is already listed or no key is free. RecentMenuList reads keys 1 to 25.
 * putOnTop rewrites the section as keys 1 to n with no gaps or duplicates, and clear deletes the
 * section. Each test starts with an empty folder of its own.
 */
#include "base/private_profile.h"
#include "app/recent_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random seed and the test name make the folder distinct per test; remove_all clears
        // anything left by an earlier run.
        dir = fs::temp_directory_path() /
              ("x12_recent_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is computed, and no file is created, which
        // MissingStoreGivesEmptyListsAndNoFile depends on.
        store = app::recentStorePath(dir.string(), "XT7Q0M52");
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeStore(const std::string& text)
    {
        // Binary mode writes CR LF exactly as given, so storeText can be compared byte for byte.
        std::ofstream(store, std::ios::binary) << text;
    }
    std::string storeText() const
    {
        std::ifstream in(store, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // "[Viewer-Files]" with keys 1..n set to /x/<key>.x12
    static std::string viewerSection(int n)
    {
        // CR LF line ends match what the store code writes, so expected texts built from this
        // compare exactly.
        std::string t = "[Viewer-Files]\r\n";
        for (int k = 1; k <= n; ++k)
            t += std::to_string(k) + "=/x/" + std::to_string(k) + ".x12\r\n";
        return t;
    }

    fs::path dir;
    std::string store;
};

TEST_F(RecentFilesTest, StoreIsNamedAfterTheProgramIdInTheFolder)
{
    EXPECT_EQ(app::recentStorePath("/work/run", "XT7Q0M52"), "/work/run/XT7Q0M52.mru");
    // A trailing slash on the folder is not doubled, and an empty folder gives the bare file name.
    EXPECT_EQ(app::recentStorePath("/work/run/", "XT7Q0M52"), "/work/run/XT7Q0M52.mru");
    EXPECT_EQ(app::recentStorePath("", "XT7Q0M52"), "XT7Q0M52.mru");
}

TEST_F(RecentFilesTest, MissingStoreGivesEmptyListsAndNoFile)
{
    EXPECT_TRUE(app::dropDownItems(store, app::kViewerFiles).empty());
    EXPECT_TRUE(app::dropDownItems(store, app::kDatabaseFiles).empty());
    EXPECT_TRUE(app::RecentMenuList::load(store).entries().empty());
    // Reading an absent store never creates it.
    EXPECT_FALSE(fs::exists(store));
}

TEST_F(RecentFilesTest, DropDownSkipsGapsAndIgnoresKey21)
{
    writeStore("[Viewer-Files]\r\n1=/a/one.x12\r\n3=/a/three.x12\r\n21=/a/late.x12\r\n");
    const auto items = app::dropDownItems(store, app::kViewerFiles);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].path, "/a/one.x12");
    EXPECT_EQ(items[1].path, "/a/three.x12");
    // dropDownChoice looks up by stored key rather than list position: items[1].key is 3, not 2.
    EXPECT_EQ(app::dropDownChoice(store, app::kViewerFiles, items[1].key), "/a/three.x12");
}

TEST_F(RecentFilesTest, DropDownListsTwentyPathsAndTheTwentiethOpensKey20)
{
    writeStore(viewerSection(25));
    const auto items = app::dropDownItems(store, app::kViewerFiles);
    ASSERT_EQ(items.size(), 20u);
    // Keys 21 to 25 are ignored, so the twentieth item is key 20.
    EXPECT_EQ(app::dropDownChoice(store, app::kViewerFiles, items[19].key), "/x/20.x12");
}

TEST_F(RecentFilesTest, DropDownsReadTheirOwnSection)
{
    writeStore("[Viewer-Files]\r\n1=/v.x12\r\n[Database-Files]\r\n2=/in/claims.x12\r\n");
    const auto db = app::dropDownItems(store, app::kDatabaseFiles);
    ASSERT_EQ(db.size(), 1u);
    // The key is reported as stored (2) and is not renumbered from 1.
    EXPECT_EQ(db[0].key, 2);
    EXPECT_EQ(db[0].path, "/in/claims.x12");
}

TEST_F(RecentFilesTest, RecordingWritesTheFirstFreeKeyTrimmed)
{
    writeStore("[Viewer-Files]\r\n1=/a/one.x12\r\n3=/a/three.x12\r\n");
    EXPECT_TRUE(app::recordViewedFile(store, "  /b/new.x12 "));
    // The gap at key 2 is filled, but the new line goes at the end of the section instead of in
    // key order, and blanks round the path are dropped.
    EXPECT_EQ(storeText(), "[Viewer-Files]\r\n1=/a/one.x12\r\n3=/a/three.x12\r\n2=/b/new.x12\r\n");
}

TEST_F(RecentFilesTest, RecordingCreatesTheStore)
{
    EXPECT_TRUE(app::recordViewedFile(store, "/b/new.x12"));
    EXPECT_EQ(storeText(), "[Viewer-Files]\r\n1=/b/new.x12\r\n");
}

TEST_F(RecentFilesTest, RecordingLeavesTheStoreAloneWhenListedOrFull)
{
    struct Case {
        const char* name;
        std::string before;
        std::string path;
    };
    const Case cases[] = {
        {"already under key 5", viewerSection(7), "/x/5.x12"},
        {"a stored path begins with it", "[Viewer-Files]\r\n1=/x/5.x12.old\r\n", "/x/5.x12"},
        {"keys 1..21 taken", viewerSection(21), "/y/new.x12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeStore(c.before);
        EXPECT_FALSE(app::recordViewedFile(store, c.path));
        EXPECT_EQ(storeText(), c.before);
    }
}

TEST_F(RecentFilesTest, MenuListReadsKeys1To25WithoutGaps)
{
    writeStore("[Viewer-Files]\r\n2=/b.x12\r\n25=/z.x12\r\n26=/beyond.x12\r\n1=/a.x12\r\n");
    const auto list = app::RecentMenuList::load(store);
    // Entries come in key order, not file order; key 26 is ignored and the gap from 3 to 24 is
    // closed.
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/a.x12", "/b.x12", "/z.x12"}));
    EXPECT_EQ(app::RecentMenuList::caption(3, "/z.x12"), "&3 /z.x12");
}

TEST_F(RecentFilesTest, MenuListPutsANewPathOnTopWhenTheToolbarStoreIsFull)
{
    writeStore(viewerSection(21));
    auto list = app::RecentMenuList::load(store);
    list.putOnTop("/y/new.x12");
    // 21 stored paths plus the new one make 22 keys: the new path takes key 1 and each old path
    // moves down one, so key k holds /x/(k-1).
    std::string expected = "[Viewer-Files]\r\n1=/y/new.x12\r\n";
    for (int k = 2; k <= 22; ++k)
        expected += std::to_string(k) + "=/x/" + std::to_string(k - 1) + ".x12\r\n";
    EXPECT_EQ(storeText(), expected);
}

TEST_F(RecentFilesTest, MenuListKeepsAtMost25)
{
    writeStore(viewerSection(25));
    auto list = app::RecentMenuList::load(store);
    list.putOnTop("/y/new.x12");
    ASSERT_EQ(list.entries().size(), 25u);
    EXPECT_EQ(list.entries().front(), "/y/new.x12");
    // With 25 stored and one added, /x/25.x12 falls off, and no key 26 is written.
    EXPECT_EQ(list.entries().back(), "/x/24.x12");
    EXPECT_EQ(base::readProfileString(store, app::kViewerFiles, "25"), "/x/24.x12");
    EXPECT_EQ(base::readProfileString(store, app::kViewerFiles, "26"), "");
}

TEST_F(RecentFilesTest, MenuListMovesAnExistingPathUpWithoutDuplicating)
{
    writeStore(viewerSection(4));
    auto list = app::RecentMenuList::load(store);
    list.putOnTop("/x/3.x12");
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/x/3.x12", "/x/1.x12", "/x/2.x12", "/x/4.x12"}));
    // /x/3.x12 leaves key 3 for key 1, keys 1 and 2 move down one, and key 4 is unchanged.
    EXPECT_EQ(storeText(), "[Viewer-Files]\r\n1=/x/3.x12\r\n2=/x/1.x12\r\n3=/x/2.x12\r\n4=/x/4.x12\r\n");
}

TEST_F(RecentFilesTest, MenuListClosesGapsWithoutLeavingSecondCopies)
{
    writeStore("[Viewer-Files]\r\n1=/a.x12\r\n9=/b.x12\r\n");
    auto list = app::RecentMenuList::load(store);
    list.putOnTop("/c.x12");
    // The path at key 9 moves to key 3 and key 9 is removed, so a reload finds three entries, not
    // a fourth copy.
    EXPECT_EQ(storeText(), "[Viewer-Files]\r\n1=/c.x12\r\n2=/a.x12\r\n3=/b.x12\r\n");
    EXPECT_EQ(app::RecentMenuList::load(store).entries().size(), 3u);
}

TEST_F(RecentFilesTest, ClearDeletesOnlyTheViewerSection)
{
    writeStore("[Database-Files]\r\n1=/in/a.x12\r\n[Viewer-Files]\r\n1=/x/1.x12\r\n2=/x/2.x12\r\n[Other]\r\nk=v\r\n");
    auto list = app::RecentMenuList::load(store);
    list.clear();
    EXPECT_TRUE(list.entries().empty());
    // The other sections keep their order and contents.
    EXPECT_EQ(storeText(), "[Database-Files]\r\n1=/in/a.x12\r\n[Other]\r\nk=v\r\n");
    // After a new start both viewer lists are empty.
    EXPECT_TRUE(app::RecentMenuList::load(store).entries().empty());
    EXPECT_TRUE(app::dropDownItems(store, app::kViewerFiles).empty());
}

TEST_F(RecentFilesTest, UnwritableStoreIsIgnored)
{
    const std::string inMissingFolder = (dir / "missing" / "XT7Q0M52.mru").string();
    // A store in a missing folder cannot be written: recording reports false, while the menu list
    // still keeps its entry in memory.
    EXPECT_FALSE(app::recordViewedFile(inMissingFolder, "/a.x12"));
    auto list = app::RecentMenuList::load(inMissingFolder);
    list.putOnTop("/a.x12");
    EXPECT_EQ(list.entries().size(), 1u);
}

TEST_F(RecentFilesTest, ProfileNamesIgnoreCaseAndValuesAreTrimmed)
{
    // Section names match in any case, and blanks round keys and values are dropped on reading. A
    // new key goes at the end of its own section, before the blank line, with the file's LF line
    // ends.
    writeStore("; written by hand\n[viewer-files]\n 1 =  /a b.x12  \n\n[Next]\nx=1\n");
    EXPECT_EQ(base::readProfileString(store, "Viewer-Files", "1"), "/a b.x12");
    base::writeProfileString(store, "VIEWER-FILES", "2", "/c.x12");
    // A store with LF line ends keeps them, and the new key joins its own section.
    EXPECT_EQ(storeText(), "; written by hand\n[viewer-files]\n 1 =  /a b.x12  \n2=/c.x12\n\n[Next]\nx=1\n");
}

} // namespace
