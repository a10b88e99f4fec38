#pragma once
// An output file written through a buffer. A created file is written beside its target
// and takes the target's place only when the conversion commits, so a failed run never
// leaves the user's earlier output emptied or half written.

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Where formatted records go.
class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void write(std::string_view text) = 0;
    // Whether writing has failed for good, so a producer may stop early.
    virtual bool failed() const { return false; }
};

// A file with no name in the temporary folder (TMPDIR, else /tmp): it vanishes with its
// descriptor, whatever ends the program. -1 when none can be made.
int openUnnamedTemporary();

// Standard input copied into an unnamed temporary file, so that it can be mapped and read
// like any source file while costing no memory of its own.
class StandardInputSpool {
public:
    StandardInputSpool() = default;
    ~StandardInputSpool();
    StandardInputSpool(const StandardInputSpool&) = delete;
    StandardInputSpool& operator=(const StandardInputSpool&) = delete;

    // Reads standard input to its end; false with error() when that fails.
    bool fill(int from = 0);
    // A name under which the spool can be opened again.
    std::string path() const;
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

class StringSink : public TextSink {
public:
    void write(std::string_view text) override { text_.append(text); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Text kept for later: in memory while it is small, then in an unnamed temporary file, so
// what a worker converts ahead of its turn costs memory of its own only up to a bound.
class SpoolSink : public TextSink {
public:
    explicit SpoolSink(std::size_t memoryLimit = std::size_t{16} << 20) : limit_(memoryLimit) {}
    ~SpoolSink() override;
    SpoolSink(const SpoolSink&) = delete;
    SpoolSink& operator=(const SpoolSink&) = delete;

    void write(std::string_view text) override;
    // Writes everything kept, in order, to out; false (with error()) when the spool could
    // not be written or read back.
    bool copyTo(TextSink& out);
    const std::string& error() const { return error_; }

private:
    bool spill();

    std::size_t limit_;
    std::string memory_;
    int fd_ = -1;
    std::string error_;
};

class OutputFile : public TextSink {
public:
    // Stream: written straight to an open descriptor (standard output), nothing to rename.
    enum class Mode { Create, Append, Stream };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open(const std::string& path, Mode mode);
    // Writes to fd, which stays open; name is what messages call it.
    bool openStream(int fd, const std::string& name);
    // Append mode only: the next write goes to the last occurrence of tail within the
    // file's final bytes, cutting the file there (so records land inside a closing tag).
    bool rewindToLast(std::string_view tail);
    void write(std::string_view text) override;
    // Flushes and closes; a created file replaces its target. False when anything failed.
    bool commit();
    // Drops a created file; an appended file keeps what was written.
    void abandon();

    bool failed() const override { return !error_.empty(); }
    // The reader of a stream went away (a closed pipe).
    bool readerGone() const { return readerGone_; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    void flush();
    void writeThrough(std::string_view text);
    void fail(const std::string& what);

    std::string path_;
    std::string tempPath_;
    Mode mode_ = Mode::Create;
    int fd_ = -1;
    std::string buffer_;
    std::string error_;
    bool readerGone_ = false;
};

} // namespace base
