// The common line reader and the small text helpers.
#include "app/file_write.h"
#include "app/line_reader.h"
#include "app/tags.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::readFile;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

// The opening TEST uses a table of cases, so one loop checks each way of ending a line; `what` is
// printed when an expectation fails, to name the case.
TEST(LineReader, LineEnds)
{
    struct C {
        const char* what;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"CR LF with a blank line", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"LF only: LF LF is one line end", "a\n\nb\n", {"a", "b"}},
        {"LF CR and CR CR are one line end each", "a\n\rb\r\rc", {"a", "b", "c"}},
        {"end-of-file marker after a line end", "a\r\x1a", {"a"}},
        {"marker alone ends a line", "a\x1a" "b", {"a", "b"}},
        {"three line ends: the third starts a new empty line", "a\r\n\nb", {"a", "", "b"}},
        {"last line without an end", "a\rb", {"a", "b"}},
        {"tab and other control bytes dropped", "a\tb\x01" "c\r", {"abc"}},
        {"empty file", "", {}},
    };
    // Each case gets its own fresh TempDir, so no file is left over from an earlier case.
    for (const C& c : cases) {
        TempDir dir;
        const std::string f = dir.write("t.txt", c.bytes);
        // Width 80 is wider than every line here, so only line-end handling and byte dropping
        // shape the result.
        EXPECT_EQ(app::readLines(f, 80).lines, c.lines) << c.what;
    }
}

TEST(LineReader, WidthCutsLongLines)
{
    TempDir dir;
    // The 100-byte line is cut at the width of 80, and the remaining 20 bytes are dropped rather
    // than carried to a new line, so "short" is the second line.
    const std::string f = dir.write("t.txt", std::string(100, 'x') + "\r\nshort\r\n");
    EXPECT_EQ(app::readLines(f, 80).lines, (Lines{std::string(80, 'x'), "short"}));
}

TEST(LineReader, ErrorTexts)
{
    TempDir dir;
    // A missing file gives no lines and an empty error text, the same result as an empty file.
    EXPECT_EQ(app::readLines(dir / "missing.txt", 80).error, "");
    EXPECT_TRUE(app::readLines(dir / "missing.txt", 80).lines.empty());

    const std::string f = dir.write("t.txt", "ab\tc\r\n");
    // The third argument shows up in the error text after "Control :", so a caller can tell which
    // read gave the error.
    app::LineReading r = app::readLines(f, 80, 7);
    EXPECT_EQ(r.lines, Lines{"abc"});
    // The tab is still dropped from the line (giving "abc") while the error reports its byte value
    // 9, its position 2 and the file path.
    EXPECT_EQ(r.error, "Cfile <ERROR> FC-Fread Control Character #         9\n\rPosition :          2\n\r"
                       "File : " + f + "\n\r6 Control :          7");

    // Permission bits do not stop root, so the unreadable-file check runs only for other users.
    if (::geteuid() != 0) { // root reads anything
        ::chmod(f.c_str(), 0);
        r = app::readLines(f, 80, 3);
        EXPECT_TRUE(r.lines.empty());
        // rfind with a start of 0 only matches at the beginning, which makes this a prefix check,
        // because the rest of the text holds the temporary path.
        EXPECT_EQ(r.error.rfind("Cfile <ERROR> FC-Open #13\n\rFile : ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find("\n\r1 Control :          3"), std::string::npos);
    }
}

TEST(Tags, ValuesCountsAndWrapping)
{
    const std::string text = "<Name>Ann</name> <NAME>Bob</NAME><other>x</other>";
    // Tag names match regardless of case, and tagValue joins the values of every match: "Ann" plus
    // "Bob".
    EXPECT_EQ(app::tagValue(text, "name"), "AnnBob");
    EXPECT_EQ(app::nthTagValue(text, "NAME", 1), "Ann");
    EXPECT_EQ(app::nthTagValue(text, "NAME", 2), "Bob");
    // nthTagValue counts from 1, so asking past the last match gives an empty string.
    EXPECT_EQ(app::nthTagValue(text, "NAME", 3), "");
    EXPECT_EQ(app::nthTagValue("<A>1</A><A>unfinished", "A", 5), "unfinished");
    EXPECT_EQ(app::tagCount(text, "Name"), 2);
    EXPECT_EQ(app::tagCount(text, "missing"), 0);
    EXPECT_EQ(app::tagValue(text, "missing"), "");
    // wrapTag upper-cases the tag name but leaves the value's case as it is.
    EXPECT_EQ(app::wrapTag("Mixed Case", "claimId"), "<CLAIMID>Mixed Case</CLAIMID>");
}

TEST(FileWrite, Modes)
{
    TempDir dir;
    const std::string f = dir / "out.txt";
    EXPECT_EQ(app::writeTextFile("one", f, app::kCreate), "");
    EXPECT_EQ(app::writeTextFile("two", f, app::kAppend), "");
    EXPECT_EQ(readFile(f), "onetwo");
    EXPECT_EQ(app::writeTextFile("new", f, app::kCreate), "");
    EXPECT_EQ(readFile(f), "new");
    // Append mode creates a file that does not exist yet.
    EXPECT_EQ(app::writeTextFile("fresh", dir / "appended.txt", app::kAppend), "");
    EXPECT_EQ(readFile(dir / "appended.txt"), "fresh");

    // The test checks only that the hidden and system modes write the text; no attribute is
    // inspected here.
    for (int mode : {app::kCreateHidden, app::kCreateSystem}) {
        const std::string p = dir / ("m" + std::to_string(mode));
        EXPECT_EQ(app::writeTextFile("x", p, mode), "");
        EXPECT_EQ(readFile(p), "x");
    }

    const std::string ro = dir / "ro.txt";
    EXPECT_EQ(app::writeTextFile("locked", ro, app::kCreateReadOnly), "");
    struct stat st {};
    ASSERT_EQ(::stat(ro.c_str(), &st), 0);
    // Read-only mode leaves permission bits 0444 on the file.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    // Writing with read-only mode again replaces the content of an existing read-only file.
    EXPECT_EQ(app::writeTextFile("again", ro, app::kCreateReadOnly), "");
    EXPECT_EQ(readFile(ro), "again");
    if (::geteuid() != 0) {
        // Plain create mode cannot overwrite a read-only file: it returns an error text and the
        // old content stays.
        EXPECT_NE(app::writeTextFile("not allowed", ro, app::kCreate), "");
        EXPECT_EQ(readFile(ro), "again");
    }
    // A mode value of 3 is refused with an error text.
    EXPECT_NE(app::writeTextFile("x", dir / "bad", 3), "");
    // writeTextFile does not create missing folders, unlike TempDir::write.
    EXPECT_NE(app::writeTextFile("x", dir / "no/such/folder.txt", app::kCreate), "");
}
