/*
 * TempDir creates a uniquely named folder under the system temp directory and removes it, with
 * everything in it, when it goes out of scope; with `enter` set it is also the current folder
 * until then. write puts a file under it and returns the full path, and readFile and fixturePath
 * are free helpers for reading files back and for locating test data.
 */
#pragma once
// A scratch folder for one test, removed afterwards; optionally the current folder while
// the test runs (the parser writes its logs in the current folder).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace testing_support {

class TempDir {
public:
    explicit TempDir(bool enter = false)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "x12test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so the string must stay writable.
        path_ = ::mkdtemp(pattern.data());
        if (enter) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~TempDir()
    {
        std::error_code ec;
        // The previous folder is restored only when the constructor entered the new one, and that
        // happens before the removal.
        if (!previous_.empty())
            std::filesystem::current_path(previous_, ec);
        // The error_code overloads keep the destructor from throwing.
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is disabled so that two objects never remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string p = *this / name;
        // Missing folders inside a nested name such as "a/b.txt" are created first.
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        // Binary mode writes the bytes exactly as given, with no change to line ends.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::string path_;
    std::filesystem::path previous_;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string fixturePath(const std::string& name)
{
    // Test data files are found under the "x12" subfolder of the X12_TEST_DATA path.
    return std::string(X12_TEST_DATA) + "/x12/" + name;
}

} // namespace testing_support
