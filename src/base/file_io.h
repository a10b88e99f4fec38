#pragma once
// Whole-file reads and writes. Every core reader takes a file through readFileBytes and
// every small text file is written through writeTextFile, so file errors read the same
// wherever they surface.

#include <optional>
#include <string>

namespace base {

// What went wrong with a file, worded for a log line or a message; empty when all went well.
using FileError = std::string;

// The file's bytes; nothing when it cannot be opened or read (a folder, a missing file).
std::optional<std::string> readFileBytes(const std::string& path);

// The first n bytes of a file (fewer when it is shorter; none when it cannot be read).
std::string readFileHead(const std::string& path, std::size_t n);

// The system's write modes; the numbers are the ones callers and stored settings know.
enum class WriteMode {
    Create = 1,         // create or empty, then write
    Append = 2,         // add at the end (a missing file is created)
    CreateReadOnly = 10,
    CreateHidden = 11,
    CreateSystem = 12,
};

FileError writeTextFile(const std::string& text, const std::string& fileName, WriteMode mode);

} // namespace base
