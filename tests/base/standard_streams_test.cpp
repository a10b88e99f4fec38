// Standard input kept in an unnamed file, and an output stream whose reader goes away.

#include "base/output_file.h"
#include "x12/mapped_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

TEST(StandardInputSpool, HoldsEverythingThePipeCarriedAndMapsLikeAFile)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // More than one read's worth, with every byte value, so no piece is lost or changed.
    std::string sent;
    // 12295 rounds of all 256 byte values, 3147520 bytes in all, just over 3 MiB.
    for (int i = 0; i < (3 << 20) / 256 + 7; ++i)
        for (int c = 0; c < 256; ++c)
            sent.push_back(static_cast<char>(c));
    // A pipe holds far less than this, so the writer runs on its own thread while fill drains the
    // other end. It loops over short writes and closes its end so fill sees end of file.
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < sent.size()) {
            const ssize_t n = ::write(fds[1], sent.data() + done, sent.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    base::StandardInputSpool spool;
    const bool filled = spool.fill(fds[0]);
    writer.join();
    ::close(fds[0]);
    ASSERT_TRUE(filled) << spool.error();
    x12::MappedFile mapped;
    ASSERT_TRUE(mapped.open(spool.path())) << mapped.error();
    // The mapped bytes must equal what was sent, zero bytes included.
    EXPECT_TRUE(mapped.bytes() == sent);
}

TEST(StandardInputSpool, AnEmptyInputIsAnEmptyFile)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[1]);
    // The write end is already closed, so fill meets end of file at once and must still leave a
    // file, of size 0.
    base::StandardInputSpool spool;
    ASSERT_TRUE(spool.fill(fds[0]));
    ::close(fds[0]);
    x12::MappedFile mapped;
    ASSERT_TRUE(mapped.open(spool.path()));
    EXPECT_EQ(mapped.size(), 0u);
}

TEST(OutputStream, AReaderThatLeftFailsTheWritesAndSaysSo)
{
    // With SIGPIPE ignored, a write to a pipe with no reader fails with EPIPE instead of ending
    // the process, so OutputFile can see it and report it.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    base::OutputFile out;
    ASSERT_TRUE(out.openStream(fds[1], "standard output"));
    out.write(std::string(3 << 20, 'x'));
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.commit());
    EXPECT_TRUE(out.readerGone());
    EXPECT_NE(out.error().find("Broken pipe"), std::string::npos) << out.error();
    // The descriptor belongs to whoever gave it: the stream leaves it open.
    EXPECT_NE(::fcntl(fds[1], F_GETFD), -1);
    ::close(fds[1]);
}

TEST(OutputStream, WritesInOrderAndKeepsTheDescriptorOpen)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    base::OutputFile out;
    ASSERT_TRUE(out.openStream(fds[1], "standard output"));
    out.write("one,");
    out.write("two\n");
    ASSERT_TRUE(out.commit());
    ::close(fds[1]);
    char buf[16] = {};
    // "one,two\n" is 8 bytes; the zeroed 16-byte buffer keeps it terminated for the string
    // compare.
    EXPECT_EQ(::read(fds[0], buf, sizeof buf), 8);
    EXPECT_STREQ(buf, "one,two\n");
    ::close(fds[0]);
}
