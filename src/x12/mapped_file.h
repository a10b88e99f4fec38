#pragma once
// A read-only view of a whole file. Large interchanges are mapped rather than copied: the
// pages come in as the scan reaches them and nothing is held twice.

#include <cstddef>
#include <string>
#include <string_view>

namespace x12 {

class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::string& path) { open(path); }
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;

    // False when the file cannot be opened or is not a regular file; error() then says why.
    bool open(const std::string& path);
    void close();

    bool isOpen() const { return open_; }
    std::string_view bytes() const { return {data_, size_}; }
    std::size_t size() const { return size_; }
    const std::string& error() const { return error_; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    bool open_ = false;
    std::string error_;
};

} // namespace x12
