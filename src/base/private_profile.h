#pragma once
// Private-profile operations on a plain INI text file: "[Section]" headers and
// "key=value" lines. Each call opens the file for one operation and closes it again,
// so two windows working on the same store never hold stale copies. Section and key
// names compare without regard to case; values are trimmed of blanks when read.

#include <string>

namespace base {

// The value, or the empty text when the file, the section or the key is missing.
std::string readProfileString(const std::string& path, const std::string& section, const std::string& key);

// Writes key=value, creating the file and the section when needed; false when the file
// could not be written (callers that may ignore this do).
bool writeProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

bool deleteProfileKey(const std::string& path, const std::string& section, const std::string& key);

// Removes the header and every line of the section.
bool deleteProfileSection(const std::string& path, const std::string& section);

} // namespace base
