/*
 * Reads X12 bytes from a file descriptor or from memory and splits them into segments. It uses one
 * buffer that is compacted rather than grown, so memory stays near the block size plus the
 * longest-segment size. ByteReader hands out raw blocks. SegmentStream::open reads the delimiters
 * from the first bytes, and next() then searches for each terminator, calling fill() for more
 * bytes and handing out overlong segments cut to their first bytes. An optional observer sees each
 * block with its absolute offset. ParsingMeter turns byte counts into whole-percent steps of a
 * progress dialog.
 */
#include "tools/x12_input.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tools {

ByteReader::~ByteReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ByteReader::open(const X12Input& input)
{
    // Only the view is copied, not the bytes, so the memory it points to must outlive the reader.
    if (input.memory) {
        memory_ = *input.memory;
        inMemory_ = true;
        size_ = memory_.size();
        return true;
    }
    fd_ = ::open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        errorCode_ = errno;
        return false;
    }
    struct stat st {};
    // If fstat itself fails, st stays zeroed, so the error recorded is EINVAL rather than fstat's
    // errno.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A folder opens but cannot be read; say so before anything is read from it.
        errorCode_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

std::size_t ByteReader::read(char* to, std::size_t room)
{
    if (inMemory_) {
        // done_ never passes memory_.size(), so the subtraction cannot wrap. At the end n is 0,
        // which read() reports as the end.
        const std::size_t n = std::min<std::size_t>(room, memory_.size() - done_);
        std::memcpy(to, memory_.data() + done_, n);
        done_ += n;
        return n;
    }
    if (fd_ < 0 || failed_)
        return 0;
    // A read interrupted by a signal is retried. Any other failure sets failed_, so every later
    // call returns 0 at once.
    for (;;) {
        const ssize_t n = ::read(fd_, to, room);
        if (n >= 0) {
            done_ += static_cast<std::uint64_t>(n);
            return static_cast<std::size_t>(n);
        }
        if (errno == EINTR)
            continue;
        failed_ = true;
        errorCode_ = errno;
        return 0;
    }
}

std::size_t ByteReader::readAt(std::uint64_t offset, char* to, std::size_t n)
{
    if (offset >= size_)
        return 0;
    // The request is clamped to the file size: asking for 100 bytes at offset 950 of a 1000-byte
    // file copies 50.
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - offset));
    if (inMemory_) {
        std::memcpy(to, memory_.data() + offset, n);
        return n;
    }
    // pread leaves the descriptor's position alone, so readAt can run between read() calls without
    // disturbing the sequential reading.
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, to + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            failed_ = true;
            errorCode_ = errno;
            break;
        }
        // A zero return ends the loop with the bytes got so far, so the caller sees a short count.
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

x12::Delimiters delimitersAtStart(std::string_view head)
{
    // A byte-order mark is no part of the interchange; past it the offsets are absolute.
    const std::size_t base = x12::bomLength(head);
    x12::Delimiters d;
    d.element = x12::readDelimiter(head, x12::DelimiterRole::Element, base);
    d.component = x12::readDelimiter(head, x12::DelimiterRole::Component, base);
    d.segment = x12::readDelimiter(head, x12::DelimiterRole::Segment, base);
    return d;
}

bool SegmentStream::open(const X12Input& input)
{
    // Sizes of zero are raised to 1, so fill() always asks for at least one byte and the buffer is
    // never empty.
    block_ = std::max<std::size_t>(input.block, 1);
    longest_ = std::max<std::size_t>(input.longest, 1);
    if (!reader_.open(input))
        return false;
    // The buffer holds one longest segment plus one block. next() relies on this when it keeps an
    // overlong segment's first longest_ bytes at the front and reads whole blocks after them.
    buffer_.resize(longest_ + std::max<std::size_t>(block_, 109));
    // The delimiters sit in the first 106 bytes; read at least that much before splitting.
    while (end_ < 109 && !atEnd_)
        fill();
    // The loop above stops early at the end of the input, so a short file gives blanks for the
    // delimiters it lacks.
    delimiters_ = delimitersAtStart(std::string_view(buffer_.data(), end_));
    // A byte-order mark is no part of the first segment: with it, the ISA would go unseen.
    begin_ = scanned_ = x12::bomLength(std::string_view(buffer_.data(), end_));
    consumed_ = begin_;
    return true;
}

bool SegmentStream::fill()
{
    // Compaction happens only when less than a block is free and consumed bytes sit at the front.
    // With begin_ 700 and end_ 1000, 300 bytes move to the front and bufferOffset_ grows by 700,
    // so bufferOffset_ plus an index stays the file offset.
    if (buffer_.size() - end_ < block_ && begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        bufferOffset_ += begin_;
        scanned_ -= begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    // room is 0 only when one unfinished segment fills the buffer. Then fill() fails without
    // setting atEnd_, and next() takes its overlong branch.
    const std::size_t room = std::min(block_, buffer_.size() - end_);
    if (room == 0)
        return false;
    const std::size_t n = reader_.read(buffer_.data() + end_, room);
    if (n == 0) {
        atEnd_ = true;
        return false;
    }
    if (observer_)
        observer_(std::string_view(buffer_.data() + end_, n), bufferOffset_ + end_);
    end_ += n;
    return true;
}

bool SegmentStream::next(RawSegment& segment)
{
    const char terminator = delimiters_.segment;
    for (;;) {
        // scanned_ remembers how far the search has gone, so each byte is searched once even when
        // a segment spans several fills.
        if (scanned_ < end_) {
            const void* hit = std::memchr(buffer_.data() + scanned_, terminator, end_ - scanned_);
            if (hit) {
                const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - buffer_.data());
                // The text runs from begin_ up to, but not including, the terminator; the offset
                // is absolute in the file.
                segment.text = std::string_view(buffer_.data() + begin_, at - begin_);
                segment.offset = bufferOffset_ + begin_;
                segment.cut = false;
                begin_ = scanned_ = at + 1;
                consumed_ = bufferOffset_ + begin_;
                return true;
            }
            scanned_ = end_;
        }
        if (atEnd_)
            return false;
        if (end_ - begin_ >= longest_) {
            // Overlong: keep its first bytes at the front and read on to its terminator.
            std::memmove(buffer_.data(), buffer_.data() + begin_, longest_);
            const std::uint64_t start = bufferOffset_ + begin_;
            std::uint64_t fileAt = bufferOffset_ + end_;
            for (;;) {
                // Every block lands in the same area after the kept bytes, so the middle of an
                // overlong segment is seen by the observer but never held.
                const std::size_t n = reader_.read(buffer_.data() + longest_, buffer_.size() - longest_);
                // When the input ends before a terminator, the cut segment is dropped: bytes after
                // the last terminator never form a segment.
                if (n == 0) {
                    atEnd_ = true;
                    begin_ = scanned_ = end_ = 0;
                    return false;
                }
                if (observer_)
                    observer_(std::string_view(buffer_.data() + longest_, n), fileAt);
                const void* hit = std::memchr(buffer_.data() + longest_, terminator, n);
                if (hit) {
                    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - buffer_.data());
                    segment.text = std::string_view(buffer_.data(), longest_);
                    segment.offset = start;
                    segment.cut = true;
                    // buffer_[longest_] holds the byte at fileAt, so this base keeps offset
                    // arithmetic right for the bytes after the terminator. The kept prefix lies
                    // below begin_ and is never addressed by offset again.
                    bufferOffset_ = fileAt - longest_;
                    begin_ = scanned_ = at + 1;
                    end_ = longest_ + n;
                    consumed_ = bufferOffset_ + begin_;
                    return true;
                }
                fileAt += n;
                // position() keeps moving while an overlong segment is skipped, so a progress
                // meter does not stall on it.
                consumed_ = fileAt;
            }
        }
        // A false return without atEnd_ means the buffer is full; the loop runs again and takes
        // the overlong branch.
        if (!fill() && atEnd_)
            return false;
    }
}

std::string_view trimmed(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string errorCode2(int code)
{
    char text[16];
    // Only the last two decimal digits are kept, right-aligned in two columns: 2 gives " 2", 113
    // gives "13".
    std::snprintf(text, sizeof text, "%2d", code % 100);
    return text;
}

std::string openFailure(const std::string& path, int code)
{
    return "Cfile <ERROR> FC-Open #" + errorCode2(code) + " " + path;
}

ParsingMeter::ParsingMeter(platform::Ui* ui, const std::string& path, std::uint64_t total) : ui_(ui), total_(total)
{
    if (ui_)
        ui_->progressOpen("Please Wait..", "Parsing File " + path);
}

ParsingMeter::~ParsingMeter()
{
    if (ui_)
        ui_->progressClose();
}

void ParsingMeter::advance(std::uint64_t done)
{
    // With 250 of 1000 bytes done, this is 25. The value is capped at 100 for a total that was too
    // small.
    const int percent = static_cast<int>(std::min<std::uint64_t>(100, done * 100 / total_));
    if (percent != last_) {
        last_ = percent;
        ui_->progressSet(percent);
    }
    // The next whole percent; nothing is looked at in between.
    next_ = (static_cast<std::uint64_t>(percent) + 1) * total_ / 100;
}

} // namespace tools
