// The common line reader and the small text helpers.
#include "base/file_io.h"
#include "base/line_reader.h"
#include "base/tags.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::readFile;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

// Line ends: CR LF, a lone CR, and the pairs LF CR and CR CR each end one line. A blank line
// arises only from a further end, so "a\n\nb" has none while "a\r\n\r\nb" has one. Byte 0x1A ends
// a line and adds no line of its own after an end. Tab and other control bytes are dropped, not
// turned into blanks. An empty file gives no lines.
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
    for (const C& c : cases) {
        TempDir dir;
        const std::string f = dir.write("t.txt", c.bytes);
        EXPECT_EQ(base::readLines(f, 80).lines, c.lines) << c.what;
    }
}

TEST(LineReader, WidthCutsLongLines)
{
    TempDir dir;
    const std::string f = dir.write("t.txt", std::string(100, 'x') + "\r\nshort\r\n");
    // The rest of the 100-byte line is dropped, not carried to the next line, which is still
    // "short".
    EXPECT_EQ(base::readLines(f, 80).lines, (Lines{std::string(80, 'x'), "short"}));
}

TEST(LineReader, ErrorTexts)
{
    TempDir dir;
    // A missing file gives neither lines nor error text, unlike an unreadable one below.
    EXPECT_EQ(base::readLines(dir / "missing.txt", 80).error, "");
    EXPECT_TRUE(base::readLines(dir / "missing.txt", 80).lines.empty());

    const std::string f = dir.write("t.txt", "ab\tc\r\n");
    // The tab (code 9, at position 2) is dropped from the line and reported in the error text. The
    // third argument, 7, appears in the text's "Control" field.
    base::LineReading r = base::readLines(f, 80, 7);
    EXPECT_EQ(r.lines, Lines{"abc"});
    EXPECT_EQ(r.error, "Cfile <ERROR> FC-Fread Control Character #         9\n\rPosition :          2\n\r"
                       "File : " + f + "\n\r6 Control :          7");

    // Root ignores file permissions, so the open failure can only be produced for another user.
    if (::geteuid() != 0) { // root reads anything
        ::chmod(f.c_str(), 0);
        r = base::readLines(f, 80, 3);
        EXPECT_TRUE(r.lines.empty());
        // rfind from 0 checks that the text begins with the open error and its code.
        EXPECT_EQ(r.error.rfind("Cfile <ERROR> FC-Open #13\n\rFile : ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find("\n\r1 Control :          3"), std::string::npos);
    }
}

TEST(Tags, ValuesCountsAndWrapping)
{
    const std::string text = "<Name>Ann</name> <NAME>Bob</NAME><other>x</other>";
    // Tag names match in any case; tagValue joins every value, "Ann" then "Bob", while nthTagValue
    // counts from 1 and gives empty past the last.
    EXPECT_EQ(base::tagValue(text, "name"), "AnnBob");
    EXPECT_EQ(base::nthTagValue(text, "NAME", 1), "Ann");
    EXPECT_EQ(base::nthTagValue(text, "NAME", 2), "Bob");
    EXPECT_EQ(base::nthTagValue(text, "NAME", 3), "");
    EXPECT_EQ(base::nthTagValue("<A>1</A><A>unfinished", "A", 5), "unfinished");
    EXPECT_EQ(base::tagCount(text, "Name"), 2);
    EXPECT_EQ(base::tagCount(text, "missing"), 0);
    EXPECT_EQ(base::tagValue(text, "missing"), "");
    // wrapTag upper-cases the tag name and leaves the value as it is.
    EXPECT_EQ(base::wrapTag("Mixed Case", "claimId"), "<CLAIMID>Mixed Case</CLAIMID>");
}

TEST(FileWrite, Modes)
{
    TempDir dir;
    const std::string f = dir / "out.txt";
    // writeTextFile returns empty text on success and a message on failure.
    EXPECT_EQ(base::writeTextFile("one", f, base::WriteMode::Create), "");
    EXPECT_EQ(base::writeTextFile("two", f, base::WriteMode::Append), "");
    EXPECT_EQ(readFile(f), "onetwo");
    EXPECT_EQ(base::writeTextFile("new", f, base::WriteMode::Create), "");
    EXPECT_EQ(readFile(f), "new");
    // Append creates a missing file rather than failing.
    EXPECT_EQ(base::writeTextFile("fresh", dir / "appended.txt", base::WriteMode::Append), "");
    EXPECT_EQ(readFile(dir / "appended.txt"), "fresh");

    for (base::WriteMode mode : {base::WriteMode::CreateHidden, base::WriteMode::CreateSystem}) {
        const std::string p = dir / ("m" + std::to_string(static_cast<int>(mode)));
        EXPECT_EQ(base::writeTextFile("x", p, mode), "");
        EXPECT_EQ(readFile(p), "x");
    }

    const std::string ro = dir / "ro.txt";
    EXPECT_EQ(base::writeTextFile("locked", ro, base::WriteMode::CreateReadOnly), "");
    struct stat st {};
    ASSERT_EQ(::stat(ro.c_str(), &st), 0);
    // The read-only mode leaves the file with permissions 0444.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    // The read-only mode can rewrite its own 0444 file, while plain Create is refused by it,
    // except for root.
    EXPECT_EQ(base::writeTextFile("again", ro, base::WriteMode::CreateReadOnly), "");
    EXPECT_EQ(readFile(ro), "again");
    if (::geteuid() != 0) {
        EXPECT_NE(base::writeTextFile("not allowed", ro, base::WriteMode::Create), "");
        EXPECT_EQ(readFile(ro), "again");
    }
    EXPECT_NE(base::writeTextFile("x", dir / "bad", static_cast<base::WriteMode>(3)), "");
    // A missing folder is not created, so the write fails with a message.
    EXPECT_NE(base::writeTextFile("x", dir / "no/such/folder.txt", base::WriteMode::Create), "");
}
