#pragma once
// Finding the interchange header, its delimiters, and cutting bytes into segments,
// elements and components.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace x12 {

struct Delimiters {
    char segment = '~';
    char element = '*';
    char component = ':';
};

// Working values before detection: the parser's and the viewer's.
inline constexpr Delimiters kParserStartDelimiters{'~', '*', ':'};
inline constexpr Delimiters kViewerStartDelimiters{'~', '*', '>'};

// Length of a leading UTF-8 byte-order mark (0 or 3). It is not part of the interchange.
std::size_t bomLength(std::string_view bytes);

// Offset of the "I" of the first "ISA" (any case); 1 when the bytes hold none.
std::size_t locateIsa(std::string_view bytes);

// True when the bytes hold an "ISA" anywhere.
bool containsIsa(std::string_view bytes);

// True when the interchange starts with "ISA" (any case), looking past a byte-order mark.
bool startsWithIsa(std::string_view bytes);

// True when it starts with "ISA " (a blank where the element separator belongs).
bool missingDelimiter(std::string_view bytes);

enum class DelimiterRole { Segment, Element, Component };

// A delimiter read from its fixed ISA position relative to base; a blank when the bytes are
// too short.
char readDelimiter(std::string_view bytes, DelimiterRole which, std::size_t base);

struct DelimiterReading {
    Delimiters delimiters;
    std::size_t isaOffset = 1;
    // The ISA is not 106 bytes long: the fixed positions would give the wrong characters,
    // so the delimiters were taken by counting elements instead.
    bool malformedIsa = false;
};

// Locate ISA plus the three delimiters. A well-formed ISA keeps the fixed positions
// exactly; one whose element separator differs from the byte at offset 103 is read by
// counting sixteen element separators.
DelimiterReading detectDelimiters(std::string_view bytes);

// Element n of a segment text (0 = the segment ID); empty when absent.
std::string_view element(std::string_view segment, std::size_t n, char separator);
// Component m (from 1) of an element text; empty when absent.
std::string_view component(std::string_view elementText, std::size_t m, char separator);

// Splits a segment once into its elements (index 0 = the ID), reusing the vector.
void splitElements(std::string_view segment, char separator, std::vector<std::string_view>& out);

// The elements of one segment, split once; the storage is reused from segment to segment.
class ElementList {
public:
    void split(std::string_view segment, char separator);
    std::size_t size() const { return count_; }
    std::string_view operator[](std::size_t i) const { return slots_[i]; }

private:
    std::vector<std::string_view> slots_;
    std::size_t count_ = 0;
};

// GS08 of the first GS segment that ends within the first 1,001 bytes, or empty.
// When trace is given it receives the detection trace lines.
std::string detectVersion(std::string_view bytes, const Delimiters& d, std::string* trace = nullptr);

// What the start of an interchange says about its transaction: GS08, the first ST01 and
// the first BHT02 (which tells a 278 request from its response).
struct TransactionHeader {
    std::string gs08;
    std::string st01;
    std::string bht02;
};
TransactionHeader readTransactionHeader(std::string_view bytes, const Delimiters& d);

// The parser's segment splitting: commas read as blanks, line breaks dropped unless one is
// the terminator, blanks and tabs in front of the segment ID dropped, empty segments skipped.
// Bytes after the last terminator never form a segment.
class EngineSegments {
public:
    EngineSegments(std::string_view bytes, char terminator) : bytes_(bytes), terminator_(terminator) {}

    // The next segment; the view stays valid until the following call.
    bool next(std::string_view& segment);
    // Bytes consumed so far, for progress.
    std::size_t position() const { return pos_; }

private:
    std::string_view bytes_;
    char terminator_;
    std::size_t pos_ = 0;
    std::string scratch_;
};

// The utilities' splitting: every byte kept; callers take the ID with trimSegmentId.
std::vector<std::string_view> splitRawSegments(std::string_view bytes, char terminator);
std::string_view trimSegmentId(std::string_view id);

} // namespace x12
