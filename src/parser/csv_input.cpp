#include "parser/csv_input.h"

#include <cstring>

namespace parser {

namespace {

// A line made of blanks and line feeds only holds no record: it would otherwise generate
// the literal parts of every pattern with empty values and shift the last-record patterns.
bool blankLine(std::string_view line)
{
    for (char c : line)
        if (c != ' ' && c != '\n')
            return false;
    return true;
}

char lineEnd(std::string_view bytes)
{
    // Files saved by Linux tools carry no carriage return at all; reading them at CR only
    // would make the whole file one unfinished line and generate nothing.
    // find, not memchr: an empty source may have no buffer at all.
    return bytes.find('\r') != std::string_view::npos ? '\r' : '\n';
}

} // namespace

CsvRecords::CsvRecords(std::string_view bytes, std::size_t maxColumns)
    : bytes_(bytes), maxColumns_(maxColumns), terminator_(lineEnd(bytes))
{
}

bool CsvRecords::next(std::vector<std::string>& columns)
{
    while (pos_ < bytes_.size()) {
        const char* start = bytes_.data() + pos_;
        const std::size_t left = bytes_.size() - pos_;
        const void* hit = std::memchr(start, terminator_, left);
        const std::size_t len = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - start) : left;
        std::string_view line(start, len);
        pos_ += hit ? len + 1 : len;
        if (blankLine(line))
            continue;
        unterminated_ = hit == nullptr;

        columns.clear();
        std::size_t from = 0;
        while (true) {
            std::size_t comma = line.find(',', from);
            std::string_view cell = line.substr(from, comma == std::string_view::npos ? std::string_view::npos
                                                                                      : comma - from);
            if (columns.size() < maxColumns_) {
                std::string& v = columns.emplace_back(cell);
                if (terminator_ == '\r')
                    for (char& c : v)
                        if (c == '\n')
                            c = ' ';
            }
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
        return true;
    }
    return false;
}

long countCsvRecords(std::string_view bytes)
{
    const char terminator = lineEnd(bytes);
    long n = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const void* hit = std::memchr(bytes.data() + pos, terminator, bytes.size() - pos);
        const std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data())
                                    : bytes.size();
        if (!blankLine(bytes.substr(pos, end - pos)))
            ++n;
        pos = end + 1;
    }
    return n;
}

} // namespace parser
