#pragma once
// Reads a whole file as bytes.

#include <optional>
#include <string>

namespace app {

// The file's bytes; nothing when it cannot be opened or read (a folder, a missing file).
std::optional<std::string> readFileBytes(const std::string& path);

} // namespace app
