/*
 * Buffered file output plus two temporary-file helpers, all written through writeAll. OutputFile
 * collects writes in a buffer of up to kBufferSize bytes and sends them on when the buffer would
 * overflow, at commit, and for appended files at abandon. A created file is written to path +
 * ".part~" and renamed over the target only by commit; abandon or the destructor delete it
 * instead. fail keeps the first error only, and once an error is kept further writes are dropped.
 * StandardInputSpool copies a descriptor into an unnamed temporary file, and SpoolSink keeps text
 * in memory until its limit, then moves it there; copyTo replays it.
 */
#include "base/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {
// 1 MiB: the write buffer's capacity and the chunk size for every read.
constexpr std::size_t kBufferSize = 1 << 20;

// Writes all of text to fd; false on a failed write.
bool writeAll(int fd, std::string_view text)
{
    // write may take only part of the text, so the loop resumes after the bytes accepted; an
    // interrupted call is retried.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

OutputFile::~OutputFile()
{
    if (fd_ >= 0)
        abandon();
}

void OutputFile::fail(const std::string& what)
{
    // EPIPE comes from writing to a pipe whose reader has closed it.
    if (errno == EPIPE)
        readerGone_ = true;
    // Only the first failure is kept, so later errors caused by it do not hide it.
    if (error_.empty())
        error_ = what + ": " + std::strerror(errno);
}

// The descriptor is taken as it is and never closed here, so this always returns true.
bool OutputFile::openStream(int fd, const std::string& name)
{
    path_ = name;
    mode_ = Mode::Stream;
    error_.clear();
    readerGone_ = false;
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    fd_ = fd;
    return true;
}

bool OutputFile::open(const std::string& path, Mode mode)
{
    path_ = path;
    mode_ = mode;
    error_.clear();
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    // The target stays untouched until commit renames the temporary file over it.
    if (mode == Mode::Create) {
        tempPath_ = path + ".part~";
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } else {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    // With no descriptor, the error is kept and every later write is ignored.
    if (fd_ < 0) {
        fail("cannot open");
        return false;
    }
    return true;
}

// Only bytes already in the file are searched: text still in the buffer is not seen and is written
// after the cut. The descriptor is write-only, so the end is read through a second, read-only one.
// Example: size 10000, so 4096 bytes are read from offset 5904; tail found at 100 in them cuts the
// file to 6004 bytes.
bool OutputFile::rewindToLast(std::string_view tail)
{
    if (fd_ < 0 || mode_ != Mode::Append)
        return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return false;
    const off_t size = st.st_size;
    // The tail must lie wholly inside the final 4096 bytes.
    const off_t look = size < 4096 ? size : 4096;
    std::string end(static_cast<std::size_t>(look), '\0');
    int rfd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (rfd < 0)
        return false;
    ssize_t got = ::pread(rfd, end.data(), end.size(), size - look);
    ::close(rfd);
    // A short read counts as failure, and the file is not changed.
    if (got != look)
        return false;
    std::size_t at = end.rfind(tail);
    if (at == std::string::npos)
        return false;
    // O_APPEND writes always land at the end, so cutting the file is enough.
    if (::ftruncate(fd_, size - look + static_cast<off_t>(at)) != 0) {
        fail("cannot rewrite the end");
        return false;
    }
    return true;
}

void OutputFile::flush()
{
    writeThrough(buffer_);
    buffer_.clear();
}

// Large texts go to the file as they are, without a copy in the buffer.
void OutputFile::writeThrough(std::string_view text)
{
    if (fd_ >= 0 && !writeAll(fd_, text))
        fail("cannot write");
}

void OutputFile::write(std::string_view text)
{
    if (fd_ < 0 || failed())
        return;
    // Example: 900 KiB buffered and 200 KiB arriving sends the 900 KiB on and keeps the 200 KiB. A
    // text of 1 MiB or more skips the buffer entirely.
    if (buffer_.size() + text.size() > kBufferSize) {
        flush();
        if (text.size() >= kBufferSize) {
            writeThrough(text);
            return;
        }
    }
    buffer_.append(text);
}

bool OutputFile::commit()
{
    if (fd_ < 0)
        return false;
    // A stream descriptor is flushed and forgotten but stays open for its owner.
    flush();
    if (mode_ == Mode::Stream) {
        fd_ = -1;
        return !failed();
    }
    if (::close(fd_) != 0)
        fail("cannot close");
    fd_ = -1;
    if (mode_ == Mode::Create) {
        // After any failure the temporary file is removed and the earlier target is left as it
        // was.
        if (failed()) {
            ::unlink(tempPath_.c_str());
            return false;
        }
        if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
            fail("cannot replace");
            ::unlink(tempPath_.c_str());
            return false;
        }
    }
    return !failed();
}

void OutputFile::abandon()
{
    if (fd_ < 0)
        return;
    // Appended text already given is kept, so the buffer goes out before the close.
    if (mode_ == Mode::Append)
        flush();
    // What a stream was given is gone already; the rest is not sent.
    if (mode_ != Mode::Stream)
        ::close(fd_);
    fd_ = -1;
    if (mode_ == Mode::Create)
        ::unlink(tempPath_.c_str());
}

} // namespace base

namespace base {

// O_TMPFILE makes a file with no name at all. Without it, mkstemp makes a named file that is
// unlinked at once, so only the descriptor keeps it.
int openUnnamedTemporary()
{
    const char* dir = std::getenv("TMPDIR");
    if (!dir || !*dir)
        dir = "/tmp";
#ifdef O_TMPFILE
    const int fd = ::open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
#endif
    std::string pattern = std::string(dir) + "/x12spool.XXXXXX";
    const int named = ::mkstemp(pattern.data());
    if (named >= 0)
        ::unlink(pattern.c_str());
    return named;
}

StandardInputSpool::~StandardInputSpool()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Copies in 1 MiB chunks until read reports the end, retrying interrupted reads.
bool StandardInputSpool::fill(int from)
{
    fd_ = openUnnamedTemporary();
    if (fd_ < 0) {
        error_ = std::string("no temporary file for standard input: ") + std::strerror(errno);
        return false;
    }
    std::string chunk(kBufferSize, '\0');
    for (;;) {
        const ssize_t n = ::read(from, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = std::string("cannot read standard input: ") + std::strerror(errno);
            return false;
        }
        if (n == 0)
            return true;
        if (!writeAll(fd_, std::string_view(chunk.data(), static_cast<std::size_t>(n)))) {
            error_ = std::string("cannot keep standard input: ") + std::strerror(errno);
            return false;
        }
    }
}

// A Linux /proc path to the open descriptor, so the spool can be opened by name; empty when there
// is no spool.
std::string StandardInputSpool::path() const
{
    return fd_ < 0 ? std::string() : "/proc/self/fd/" + std::to_string(fd_);
}

SpoolSink::~SpoolSink()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// False only when no temporary file can be had. A failed write keeps error_ but returns true, so
// write does not lift the limit and try to keep everything in memory.
bool SpoolSink::spill()
{
    fd_ = openUnnamedTemporary();
    if (fd_ < 0)
        return false;
    if (!writeAll(fd_, memory_)) {
        error_ = std::string("cannot write the spool file: ") + std::strerror(errno);
        return true;
    }
    memory_.clear();
    memory_.shrink_to_fit();
    return true;
}

void SpoolSink::write(std::string_view text)
{
    if (!error_.empty())
        return;
    memory_.append(text);
    // Before spilling, text waits until limit_ (16 MiB by default); once the file exists, it goes
    // out whenever 1 MiB has gathered.
    if (memory_.size() < (fd_ >= 0 ? kBufferSize : limit_))
        return;
    if (fd_ < 0) {
        // Without a temporary file the text stays in memory: slower to hold, never lost.
        if (!spill())
            limit_ = static_cast<std::size_t>(-1);
        return;
    }
    if (!writeAll(fd_, memory_))
        error_ = std::string("cannot write the spool file: ") + std::strerror(errno);
    memory_.clear();
}

// Text that never spilled goes to out in one write.
bool SpoolSink::copyTo(TextSink& out)
{
    if (!error_.empty())
        return false;
    if (fd_ < 0) {
        out.write(memory_);
        return true;
    }
    // What is still in memory is added to the file first, so the read-back from offset 0 gives
    // everything in order.
    if (!memory_.empty() && !writeAll(fd_, memory_)) {
        error_ = std::string("cannot write the spool file: ") + std::strerror(errno);
        return false;
    }
    memory_.clear();
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        error_ = std::string("cannot read the spool file: ") + std::strerror(errno);
        return false;
    }
    std::string chunk(kBufferSize, '\0');
    for (;;) {
        const ssize_t n = ::read(fd_, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = std::string("cannot read the spool file: ") + std::strerror(errno);
            return false;
        }
        if (n == 0)
            return true;
        out.write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    }
}

} // namespace base
