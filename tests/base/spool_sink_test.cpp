/*
 * Writes a mixed series of pieces into a SpoolSink, copies it out into a StringSink and compares
 * the result with the pieces joined. This is done for several memory limits, and again with TMPDIR
 * naming a folder that does not exist, where the text must still come back whole with no error
 * reported.
 */
#include "base/output_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Whatever the spool does with what it holds (memory, a temporary file, memory again when
// no file can be made), it gives back exactly what it was given, in order.
std::string roundTrip(std::size_t limit, const std::vector<std::string>& pieces, std::string* error = nullptr)
{
    base::SpoolSink spool(limit);
    for (const std::string& p : pieces)
        spool.write(p);
    base::StringSink out;
    const bool ok = spool.copyTo(out);
    if (error)
        *error = ok ? "" : spool.error();
    return out.text();
}

std::vector<std::string> mixedPieces()
{
    std::vector<std::string> pieces;
    // Each piece whose index is a multiple of seven (0, 7, 14, …) is 70000 letters; any other is i
    // letters. Every piece ends in CRLF.
    for (int i = 0; i < 300; ++i)
        pieces.push_back(std::string(static_cast<std::size_t>(i % 7 == 0 ? 70000 : i), static_cast<char>('a' + i % 26)) +
                         "\r\n");
    pieces.push_back(std::string(3u << 20, 'z')); // larger than one read-back chunk
    pieces.push_back("last");
    return pieces;
}

std::string joined(const std::vector<std::string>& pieces)
{
    std::string all;
    for (const std::string& p : pieces)
        all += p;
    return all;
}

TEST(SpoolSink, GivesBackExactlyWhatItHeldInMemoryOrSpilled)
{
    const auto pieces = mixedPieces();
    const std::string expected = joined(pieces);
    // The pieces come to about six million bytes: above 10 and 1 << 20, far below 1 << 30.
    for (std::size_t limit : {std::size_t{0}, std::size_t{10}, std::size_t{1} << 20, std::size_t{1} << 30}) {
        std::string error;
        EXPECT_EQ(roundTrip(limit, pieces, &error), expected) << "limit " << limit;
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(roundTrip(10, {}), "");
}

TEST(SpoolSink, KeepsTextInMemoryWhenNoTemporaryFileCanBeMade)
{
    // TMPDIR is put back before the checks run, so a failing check leaves the environment as it
    // was.
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", "/nonexistent/x12-spool-test", 1);
    const auto pieces = mixedPieces();
    std::string error;
    const std::string back = roundTrip(10, pieces, &error);
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(back, joined(pieces));
    EXPECT_EQ(error, "");
}

} // namespace
