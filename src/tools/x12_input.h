#pragma once
// The utilities read an interchange front to back through one bounded buffer, so a file of
// any size costs the same memory. The bytes come from a file or, for tests and fuzzing,
// from memory; a small block size makes segments straddle the block edges on purpose.

#include "platform/ui.h"
#include "x12/reader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

inline constexpr std::size_t kDefaultBlock = 1 << 20;
// No real segment comes near this; a file without terminators must not grow the buffer.
inline constexpr std::size_t kLongestSegment = 1 << 20;

// Where the bytes come from.
struct X12Input {
    std::string path;          // shown in messages and nodes; read unless `memory` is set
    const std::string_view* memory = nullptr;
    std::size_t block = kDefaultBlock;
    std::size_t longest = kLongestSegment; // longer segments are delivered cut to this

    static X12Input file(std::string p) { return {std::move(p), nullptr, kDefaultBlock, kLongestSegment}; }
};

// Consecutive blocks of a file or of memory.
class ByteReader {
public:
    ByteReader() = default;
    ~ByteReader();
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    // False when the file cannot be opened or is no regular file; errorCode() is errno.
    bool open(const X12Input& input);
    // Up to `room` bytes into `to`; 0 at the end or on a read failure (failed() tells).
    std::size_t read(char* to, std::size_t room);
    // Up to n bytes from an absolute offset, not moving the reading position.
    std::size_t readAt(std::uint64_t offset, char* to, std::size_t n);
    std::uint64_t size() const { return size_; }
    bool failed() const { return failed_; }
    int errorCode() const { return errorCode_; }

private:
    int fd_ = -1;
    std::string_view memory_;
    bool inMemory_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
    bool failed_ = false;
    int errorCode_ = 0;
};

struct RawSegment {
    std::string_view text; // every byte between two terminators, line breaks included
    std::uint64_t offset = 0;
    bool cut = false;      // longer than the input's `longest`: only its first bytes are here
};

// The utilities' segment split: every byte kept but a leading byte-order mark, bytes after
// the last terminator never form a segment. The delimiters come from absolute offsets 103 to 105, as these tools expect
// the ISA at the very start of the file.
class SegmentStream {
public:
    bool open(const X12Input& input);
    const x12::Delimiters& delimiters() const { return delimiters_; }
    // The next segment; its text stays valid until the following call.
    bool next(RawSegment& segment);
    std::uint64_t size() const { return reader_.size(); }
    std::uint64_t position() const { return consumed_; }
    bool readFailed() const { return reader_.failed(); }
    int errorCode() const { return reader_.errorCode(); }
    // Sees every byte of the file once, in order, as it is read (control characters);
    // set before open().
    void observe(std::function<void(std::string_view, std::uint64_t)> observer) { observer_ = std::move(observer); }

private:
    bool fill();

    ByteReader reader_;
    x12::Delimiters delimiters_{' ', ' ', ' '};
    std::vector<char> buffer_;
    std::size_t block_ = kDefaultBlock;
    std::size_t longest_ = kLongestSegment;
    std::size_t begin_ = 0, scanned_ = 0, end_ = 0;
    std::uint64_t bufferOffset_ = 0; // file offset of buffer_[0]
    std::uint64_t consumed_ = 0;
    bool atEnd_ = false;
    std::function<void(std::string_view, std::uint64_t)> observer_;
};

// Delimiters from absolute offsets 103 (element), 104 (component) and 105 (terminator) of
// the file's first bytes (counted after a byte-order mark); a blank where the file is too short.
x12::Delimiters delimitersAtStart(std::string_view head);

// Blanks, tabs and line breaks off both ends: how the utilities read IDs and values.
std::string_view trimmed(std::string_view s);

// "%2d" of an error code, as the low-level messages print it.
std::string errorCode2(int code);

// The message of a file that cannot be opened for reading its delimiters.
std::string openFailure(const std::string& path, int code);

// The meter "Parsing File " + path / "Please Wait.." of the three X12 tools, moved on in
// whole percents of the bytes read; no meter without a Ui.
class ParsingMeter {
public:
    ParsingMeter(platform::Ui* ui, const std::string& path, std::uint64_t total);
    ~ParsingMeter();
    ParsingMeter(const ParsingMeter&) = delete;
    ParsingMeter& operator=(const ParsingMeter&) = delete;
    void at(std::uint64_t done)
    {
        if (ui_ && total_ > 0 && done >= next_)
            advance(done);
    }

private:
    void advance(std::uint64_t done);
    platform::Ui* ui_;
    std::uint64_t total_;
    std::uint64_t next_ = 0;
    int last_ = -1;
};

} // namespace tools
