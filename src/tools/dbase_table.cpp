/*
 * Reads and writes whole dBase tables through shapelib, with every column written as text. A read
 * first checks the header and field descriptors against the file's size, then copies each record's
 * values as strings together with its deletion flag. A write builds a new file beside the target
 * and cuts values to their column widths. It checks the written file the same way and only then
 * renames it over the target, so a write that fails before the rename leaves the old table as it
 * was.
 */
#include "tools/dbase_table.h"

#include "base/file_io.h"

#include <shapefil.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tools {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;

// Little-endian: bytes 0x34 then 0x12 give 0x1234; at and at + 1 must lie inside b.
unsigned word16(const std::string& b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8);
}

std::uint32_t word32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    // Builds the value from the highest byte down, so bytes 01 00 00 00 at position at give 1.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// shapelib reports through this hook; our callers word their own messages.
void quiet(const char*) { }

// Uses shapelib's default hooks with the error hook silenced, so shapelib prints nothing.
SAHooks quietHooks()
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.Error = quiet;
    return hooks;
}

// Closes the handle when its unique_ptr goes out of scope, on every return path.
struct Closer {
    void operator()(DBFInfo* h) const
    {
        if (h)
            DBFClose(h);
    }
};
using Handle = std::unique_ptr<DBFInfo, Closer>;

// The header, field descriptors and record area must agree with each other and with the
// file's size; shapelib trusts them and would otherwise read past what is there.
std::string checkStructure(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return "Cant find " + path;
    const auto size = fs::file_size(path, ec);
    if (ec)
        return path + " could not be read";
    // Only the first 64 KiB are read; a head shorter than that, or shorter than the whole file,
    // means the read came up short.
    const std::string head = base::readFileHead(path, 65536);
    const std::string notATable = path + " is not a dBase table";
    if (head.size() < kHeaderSize + 1 || head.size() < std::min<std::uintmax_t>(size, 65536))
        return notATable;
    // The file's first byte must be one of the listed values.
    const unsigned version = static_cast<unsigned char>(head[0]);
    switch (version) {
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x43:
    case 0x63:
    case 0x83:
    case 0x8B:
    case 0x8E:
    case 0xCB:
    case 0xF5:
    case 0xFB: break;
    default: return notATable;
    }
    const std::uint64_t records = word32(head, 4);
    const std::size_t headerLength = word16(head, 8);
    const std::size_t recordLength = word16(head, 10);
    // The header must hold at least the 32-byte header, one descriptor and the terminating byte,
    // and it must fit in the file. A record must hold the flag byte plus at least one byte.
    if (headerLength < kHeaderSize + kDescriptorSize + 1 || headerLength > size || recordLength < 2)
        return notATable;
    std::size_t fieldBytes = 1; // the deletion flag
    std::size_t at = kHeaderSize;
    int fields = 0;
    // Descriptors are 32 bytes each until a 0x0D byte. A descriptor running past headerLength, no
    // terminator before it, or no field at all refuses the file.
    while (at < headerLength && static_cast<unsigned char>(head[at]) != 0x0D) {
        if (at + kDescriptorSize > headerLength)
            return notATable;
        fieldBytes += static_cast<unsigned char>(head[at + 16]);
        // For a C field, byte 17 adds 256 times its value to the width, so bytes 0x00 and 0x01
        // give a 256-byte column.
        if (head[at + 11] == 'C')
            fieldBytes += static_cast<std::size_t>(static_cast<unsigned char>(head[at + 17])) << 8;
        ++fields;
        at += kDescriptorSize;
    }
    if (at >= headerLength || fields == 0 || fieldBytes != recordLength)
        return notATable;
    // Example: 10 records of 300 bytes under a 609-byte header need at least 3609 bytes.
    if (size < headerLength + records * recordLength)
        return path + " is cut short: it holds fewer than the " + std::to_string(records) +
               " records its header counts";
    return {};
}

std::uint64_t readDbaseHeaderCount(const std::string& path)
{
    const std::string head = base::readFileHead(path, kHeaderSize);
    // A file shorter than the header counts as 0 records.
    return head.size() == kHeaderSize ? word32(head, 4) : 0;
}

// Where a new table is written before it takes its target's place. The name ends in ".dbf"
// because shapelib replaces whatever extension it is given with that one.
std::string temporaryBeside(const std::string& path)
{
    const fs::path target(path);
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + "-XXXXXX.dbf")).string();
    // mkstemps fills in the XXXXXX while keeping the 4-byte .dbf suffix. It creates the file with
    // owner-only access, which is then widened to mode 0644.
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return {};
    ::fchmod(fd, 0644);
    ::close(fd);
    return pattern;
}

} // namespace

int DbaseTable::columnIndex(const std::string& name) const
{
    // Names compare without case; the first match wins, and -1 means none.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (::strcasecmp(columns[i].name.c_str(), name.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

std::string cutToWidth(const std::string& text, std::size_t width)
{
    if (text.size() <= width)
        return text;
    // Example: "é" is bytes C3 A9. Width 1 lands on A9, steps back to 0 and gives an empty string
    // rather than half a character.
    std::size_t end = width;
    // Step back over continuation bytes to the start of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

DbaseReading readDbaseTable(const std::string& path)
{
    DbaseReading r;
    r.error = checkStructure(path);
    if (!r.error.empty())
        return r;
    SAHooks hooks = quietHooks();
    Handle h(DBFOpenLL(path.c_str(), "rb", &hooks));
    if (!h) {
        r.error = path + " could not be opened as a dBase table";
        return r;
    }
    const int fields = DBFGetFieldCount(h.get());
    for (int i = 0; i < fields; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(h.get(), i, name, &width, &decimals);
        r.table.columns.push_back({name, width});
    }
    const int count = DBFGetRecordCount(h.get());
    r.table.records.reserve(static_cast<std::size_t>(count));
    r.table.deleted.assign(static_cast<std::size_t>(count), false);
    for (int rec = 0; rec < count; ++rec) {
        r.table.deleted[static_cast<std::size_t>(rec)] = DBFIsRecordDeleted(h.get(), rec) != 0;
        DbaseRecord values;
        values.reserve(static_cast<std::size_t>(fields));
        for (int i = 0; i < fields; ++i) {
            const char* v = DBFReadStringAttribute(h.get(), rec, i);
            // A value that cannot be read fails the whole read and clears the records already
            // copied; the columns stay filled.
            if (!v) {
                r.error = path + " could not be read at record " + std::to_string(rec + 1);
                r.table.records.clear();
                return r;
            }
            values.emplace_back(v);
        }
        r.table.records.push_back(std::move(values));
    }
    return r;
}

std::string writeDbaseTable(const std::string& path, const std::vector<DbaseColumn>& columns,
                            const std::vector<DbaseRecord>& records, const std::vector<bool>& deleted)
{
    const std::string temp = temporaryBeside(path);
    const std::string failed = path + " could not be written";
    if (temp.empty())
        return failed + ": " + std::strerror(errno);
    auto drop = [&temp] {
        std::error_code ec;
        fs::remove(temp, ec);
    };
    SAHooks hooks = quietHooks();
    Handle h(DBFCreateLL(temp.c_str(), "LDID/87", &hooks));
    if (!h) {
        drop();
        return failed;
    }
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    ::localtime_r(&now, &today);
    // tm_mon counts from 0, so one is added for the date's month.
    DBFSetLastModifiedDate(h.get(), today.tm_year, today.tm_mon + 1, today.tm_mday);
    for (const DbaseColumn& c : columns) {
        if (DBFAddField(h.get(), c.name.c_str(), FTString, c.width, 0) < 0) {
            h.reset();
            drop();
            return failed + ": column " + c.name + " was refused";
        }
    }
    bool ok = true;
    for (std::size_t rec = 0; rec < records.size() && ok; ++rec) {
        const int row = static_cast<int>(rec);
        for (std::size_t i = 0; i < columns.size() && ok; ++i) {
            // A record shorter than the columns is padded with empty values; a longer one loses
            // its extra values.
            const std::string value = i < records[rec].size()
                                          ? cutToWidth(records[rec][i], static_cast<std::size_t>(columns[i].width))
                                          : std::string();
            ok = DBFWriteStringAttribute(h.get(), row, static_cast<int>(i), value.c_str()) != 0;
        }
        // Only records with a flag set in deleted are marked; a shorter or empty list leaves the
        // rest live.
        if (ok && rec < deleted.size() && deleted[rec])
            ok = DBFMarkRecordDeleted(h.get(), row, 1) != 0;
    }
    h.reset(); // the header's record count is written on close
    // shapelib's close reports nothing, so a full disk shows only in what landed.
    if (!ok || !checkStructure(temp).empty() || readDbaseHeaderCount(temp) != records.size()) {
        drop();
        return failed;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        drop();
        return failed + ": " + ec.message();
    }
    return {};
}

} // namespace tools
