#pragma once
// Fuzz targets whose code under test reads and writes files: one scratch folder per process,
// removed when the process ends, and the input written into it under a name.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

struct ScratchFolder {
    std::string path;
    ScratchFolder()
    {
        char name[] = "/tmp/x12fuzz-XXXXXX";
        const char* made = ::mkdtemp(name);
        path = made ? made : "/tmp";
    }
    ~ScratchFolder()
    {
        if (path != "/tmp")
            std::filesystem::remove_all(path);
    }
};

inline const std::string& folder()
{
    static const ScratchFolder scratch;
    return scratch.path;
}

inline std::string write(const std::string& name, std::string_view bytes)
{
    const std::string path = folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace fuzzing
