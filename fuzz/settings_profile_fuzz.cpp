// Fuzz target: the settings file readers and the private-profile store over an arbitrary file.
// The first byte picks which store is tried. The settings readers must take any file; the
// store must also keep its promise on any file: a key written reads back as written, and a
// key or section deleted reads back empty, whatever else the file holds. Built with libFuzzer
// when clang is used; otherwise a replay program that runs every file named on its command line.

#include "base/private_profile.h"
#include "base/settings.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using fuzzing::folder;
using fuzzing::write;

void settings(std::string_view bytes)
{
    const std::string path = write("qz.ini", bytes);
    (void)base::settingsLines(path);
    (void)base::viewerFileExtension(path);
    for (const char* section : {"[X12837VIEWER]", "[X12837LISTING]", "[X12837SCREEN]"})
        (void)base::fieldSettings(section, path);
    (void)base::checkTable(path);
    (void)base::userDefinedFields(path);
}

void require(bool holds)
{
    if (!holds)
        std::abort();
}

void profile(std::string_view bytes)
{
    const std::string path = write("test1.ini", bytes);
    // Whatever the file holds already is read without harm.
    for (const char* section : {"Tables", "Fields", ""})
        for (const char* key : {"Count", "Name", "Password", ""})
            (void)base::readProfileString(path, section, key);

    if (!base::writeProfileString(path, "Fuzz Section", "Key1", "value 123"))
        return;
    require(base::readProfileString(path, "Fuzz Section", "Key1") == "value 123");
    require(base::readProfileString(path, "fuzz section", "KEY1") == "value 123");
    require(base::writeProfileString(path, "Fuzz Section", "Key2", "second"));
    require(base::readProfileString(path, "Fuzz Section", "Key1") == "value 123");
    require(base::deleteProfileKey(path, "Fuzz Section", "Key1"));
    require(base::readProfileString(path, "Fuzz Section", "Key1").empty());
    require(base::readProfileString(path, "Fuzz Section", "Key2") == "second");
    require(base::deleteProfileSection(path, "Fuzz Section"));
    require(base::readProfileString(path, "Fuzz Section", "Key2").empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        profile(bytes);
    else
        settings(bytes);
    return 0;
}

#ifndef X12_LIBFUZZER
#include "replay_main.h"
#endif
