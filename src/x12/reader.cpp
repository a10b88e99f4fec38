/*
 * Reads X12 bytes without copying them. It finds the ISA header, after an optional UTF-8 byte
 * order mark, and takes the segment, element and component separators from it. It then walks
 * segments and elements as string_views into the caller's buffer. detectDelimiters supplies the
 * Delimiters that detectVersion, readTransactionHeader, EngineSegments and the element helpers
 * use. EngineSegments copies a segment into its own scratch buffer only when the segment holds
 * commas or line breaks, and ElementList reuses its slots across segments. Where SSE2 is
 * available, separators and terminators are found sixteen bytes at a time, with a plain loop for
 * the tail.
 */
#include "x12/reader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace x12 {

namespace {

// ASCII-only upper-casing, so "isa" and "Isa" match as well; the locale plays no part.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool isIsaAt(std::string_view b, std::size_t i)
{
    return i + 3 <= b.size() && upper(b[i]) == 'I' && upper(b[i + 1]) == 'S' && upper(b[i + 2]) == 'A';
}

// Leading blanks and line breaks are skipped, and the id runs to the first element separator, or
// to the end when there is none: "\r\nGS*HC" gives "GS".
std::string_view segmentIdOf(std::string_view seg, char elementSep)
{
    std::size_t start = 0;
    while (start < seg.size() && (seg[start] == ' ' || seg[start] == '\t' || seg[start] == '\r' || seg[start] == '\n'))
        ++start;
    seg.remove_prefix(start);
    return seg.substr(0, seg.find(elementSep));
}

} // namespace

std::size_t bomLength(std::string_view bytes)
{
    // The three bytes EF BB BF are the UTF-8 byte order mark; anything else gives 0.
    return (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
            static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
               ? 3
               : 0;
}

std::size_t locateIsa(std::string_view bytes)
{
    for (std::size_t i = 0; i + 3 <= bytes.size(); ++i) {
        // The first byte of "ISA" is rare enough that a memchr-style skip keeps this fast
        // even when the header sits behind a long preamble.
        if (isIsaAt(bytes, i))
            return i;
    }
    // With no ISA found the result is 1; callers test the offset with isIsaAt, which fails there
    // because the scan saw no ISA at 1.
    return 1;
}

bool containsIsa(std::string_view bytes) { return isIsaAt(bytes, locateIsa(bytes)); }

bool startsWithIsa(std::string_view bytes) { return isIsaAt(bytes, bomLength(bytes)); }

bool missingDelimiter(std::string_view bytes)
{
    std::size_t b = bomLength(bytes);
    // True when the byte right after ISA, where the element separator belongs, is a blank.
    return isIsaAt(bytes, b) && bytes.size() > b + 3 && bytes[b + 3] == ' ';
}

char readDelimiter(std::string_view bytes, DelimiterRole which, std::size_t base)
{
    // Element is read at 103, component at 104 and segment at 105 past base; an offset past the
    // end gives a blank.
    const std::size_t offset = base + (which == DelimiterRole::Segment   ? 105
                                       : which == DelimiterRole::Element ? 103
                                                                         : 104);
    return offset < bytes.size() ? bytes[offset] : ' ';
}

DelimiterReading detectDelimiters(std::string_view bytes)
{
    DelimiterReading r;
    // The fixed positions are read first and stand unless the ISA turns out not to be fixed-width.
    r.isaOffset = locateIsa(bytes);
    r.delimiters.segment = readDelimiter(bytes, DelimiterRole::Segment, r.isaOffset);
    r.delimiters.element = readDelimiter(bytes, DelimiterRole::Element, r.isaOffset);
    r.delimiters.component = readDelimiter(bytes, DelimiterRole::Component, r.isaOffset);

    const std::size_t afterIsa = r.isaOffset + 3;
    // Without an ISA, or with nothing after it, the fixed-position guesses are returned as they
    // are.
    if (!isIsaAt(bytes, r.isaOffset) || afterIsa >= bytes.size())
        return r;
    const char sep = bytes[afterIsa];
    // Every one of the sixteen fixed separator positions must agree; checking only the one
    // in front of ISA16 is fooled when a short ISA happens to have the separator there.
    static constexpr std::size_t kSeparatorOffsets[] = {3, 6, 17, 20, 31, 34, 50, 53, 69, 76, 81, 83, 89, 99, 101, 103};
    bool fixedWidth = true;
    for (std::size_t off : kSeparatorOffsets) {
        if (r.isaOffset + off >= bytes.size() || bytes[r.isaOffset + off] != sep) {
            fixedWidth = false;
            break;
        }
    }
    if (fixedWidth)
        return r;

    // The ISA's fields are not padded to their fixed widths: count the separators instead.
    std::size_t count = 0;
    for (std::size_t i = afterIsa; i < bytes.size(); ++i) {
        if (bytes[i] == sep && ++count == 16) {
            r.malformedIsa = true;
            r.delimiters.element = sep;
            r.delimiters.component = i + 1 < bytes.size() ? bytes[i + 1] : ' ';
            r.delimiters.segment = i + 2 < bytes.size() ? bytes[i + 2] : ' ';
            break;
        }
    }
    return r;
}

std::string_view element(std::string_view segment, std::size_t n, char separator)
{
    // Segments and elements are short: a plain scan beats a library search started once
    // per separator.
    const char* p = segment.data();
    const char* const end = p + segment.size();
    // n is zero-based, with element 0 being the segment id: element("GS*HC*X", 1, '*') gives "HC".
    // Fewer than n separators gives an empty view.
    for (; n > 0; --n) {
        while (p != end && *p != separator)
            ++p;
        if (p == end)
            return {};
        ++p;
    }
    const char* const start = p;
    while (p != end && *p != separator)
        ++p;
    return {start, static_cast<std::size_t>(p - start)};
}

std::string_view component(std::string_view elementText, std::size_t m, char separator)
{
    // m counts from 1, so component 1 is element 0 of the element text; m of 0 gives empty.
    if (m == 0)
        return {};
    return element(elementText, m - 1, separator);
}

void splitElements(std::string_view segment, char separator, std::vector<std::string_view>& out)
{
    out.clear();
    const char* p = segment.data();
    const char* const end = p + segment.size();
    const char* start = p;
    for (; p != end; ++p) {
        if (*p == separator) {
            out.emplace_back(start, static_cast<std::size_t>(p - start));
            start = p + 1;
        }
    }
    // The last piece is always added, so an empty segment gives one empty element and "A**B" gives
    // "A", "", "B".
    out.emplace_back(start, static_cast<std::size_t>(end - start));
}

void ElementList::split(std::string_view segment, char separator)
{
    // Separators are found sixteen bytes at a time; slots are kept from earlier segments.
    std::size_t worst = segment.size() + 1;
    // A slot per byte is nothing for a real segment, but sixteen times the size of a huge one
    // (a broken or hostile file): there the separators are counted first.
    if (worst > 4096)
        worst = static_cast<std::size_t>(std::count(segment.begin(), segment.end(), separator)) + 1;
    // A segment of n bytes has at most n+1 elements. Slots only grow, to at least 64, so later
    // segments reuse them without allocating.
    if (slots_.size() < worst)
        slots_.resize(std::max<std::size_t>(worst, 64));
    std::string_view* slot = slots_.data();
    std::size_t n = 0;
    const char* const base = segment.data();
    const std::size_t size = segment.size();
    std::size_t start = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i sep = _mm_set1_epi8(separator);
    for (; i + 16 <= size; i += 16) {
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i)), sep)));
        while (mask) {
            // Each set bit of the mask marks a separator. The lowest bit is taken and then cleared
            // with mask & (mask - 1), so the pieces are cut in order.
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
            slot[n++] = std::string_view(base + start, at - start);
            start = at + 1;
            mask &= mask - 1;
        }
    }
#endif
    // The bytes after the last full block of sixteen, or all of them without SSE2, are scanned one
    // at a time.
    for (; i < size; ++i) {
        if (base[i] == separator) {
            slot[n++] = std::string_view(base + start, i - start);
            start = i + 1;
        }
    }
    // The text after the last separator is always the final element, so count_ is at least 1.
    slot[n++] = std::string_view(base + start, size - start);
    count_ = n;
}

std::string detectVersion(std::string_view bytes, const Delimiters& d, std::string* trace)
{
    auto line = [&](std::string_view a, std::string_view b = {}) {
        if (trace) {
            trace->append(a);
            trace->append(b);
            trace->append("\r\n");
        }
    };
    line(" xst=", std::string_view(&d.segment, 1));
    line(" xds=", std::string_view(&d.element, 1));
    line(" xss=", std::string_view(&d.component, 1));

    // Only the first 1001 bytes are searched; a GS beyond them gives an empty version.
    const std::string_view window = bytes.substr(0, 1001);
    std::size_t start = 0;
    for (;;) {
        // Each pass cuts one segment; text after the last terminator in the window is never
        // examined.
        std::size_t end = window.find(d.segment, start);
        if (end == std::string_view::npos)
            break;
        std::string_view seg = window.substr(start, end - start);
        start = end + 1;
        std::string_view id = segmentIdOf(seg, d.element);
        line(" Segment =", id);
        line(" Segment Data=", seg);
        if (id == "GS") {
            // GS08 is element 8 of the first GS, returned as soon as that GS is found.
            std::string gs08(element(seg, 8, d.element));
            line(" Set GS =", seg);
            line(" GG Version =", gs08);
            return gs08;
        }
    }
    // The trace records the cut-off only when the file is longer than 1000 bytes.
    if (bytes.size() > 1000)
        line(" Exit 1000 ");
    return {};
}

TransactionHeader readTransactionHeader(std::string_view bytes, const Delimiters& d)
{
    TransactionHeader h;
    h.gs08 = detectVersion(bytes, d);
    // The headers sit at the very start; a bounded look keeps this cheap on huge files.
    const std::string_view window = bytes.substr(0, 1 << 16);
    std::size_t start = 0;
    // The loop ends once both ST01 and BHT02 are found, at the SE after an ST, or when no
    // terminator is left in the first 64 KiB.
    while (h.st01.empty() || h.bht02.empty()) {
        std::size_t end = window.find(d.segment, start);
        if (end == std::string_view::npos)
            break;
        std::string_view seg = window.substr(start, end - start);
        start = end + 1;
        std::string_view id = segmentIdOf(seg, d.element);
        // Dropping everything before the id removes leading blanks and line breaks, so elements 1
        // and 2 are counted from the id itself.
        std::size_t idStart = seg.find(id);
        seg.remove_prefix(idStart);
        if (id == "ST" && h.st01.empty())
            h.st01 = std::string(element(seg, 1, d.element));
        else if (id == "BHT" && h.bht02.empty())
            h.bht02 = std::string(element(seg, 2, d.element));
        else if (id == "SE" && !h.st01.empty())
            break;
    }
    return h;
}

namespace {

bool isLeadingSpace(char c, char terminator)
{
    // A blank or line break that is itself the terminator is not skipped, so files that end
    // segments with a newline still split.
    return c != terminator && (c == '\r' || c == '\n' || c == ' ' || c == '\t');
}

} // namespace

bool EngineSegments::next(std::string_view& segment)
{
    const char* base = bytes_.data();
    const std::size_t size = bytes_.size();
    for (;;) {
        // Line breaks, blanks and tabs in front of a segment are dropped either way; skipping
        // them first keeps the usual one-segment-per-line file on the copy-free path.
        while (pos_ < size && isLeadingSpace(base[pos_], terminator_))
            ++pos_;
        if (pos_ >= size)
            return false;

        // One scan finds the terminator and notes whether a comma or line break comes first.
        std::size_t i = pos_;
        std::size_t end = size;
        bool dirty = false;
#if defined(__SSE2__)
        const __m128i term = _mm_set1_epi8(terminator_);
        const __m128i comma = _mm_set1_epi8(',');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        for (; i + 16 <= size; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
            const unsigned t = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, term)));
            const unsigned special = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, lf))));
            if (t) {
                const unsigned at = static_cast<unsigned>(__builtin_ctz(t));
                // Only special bytes in front of the terminator mark the segment dirty; the bits
                // below at are the bytes before it in this block.
                if (special & ((1u << at) - 1u))
                    dirty = true;
                end = i + at;
                break;
            }
            // A block with no terminator marks the segment dirty if it holds any special byte at
            // all.
            if (special)
                dirty = true;
        }
#endif
        // When the vector scan found no terminator, the tail of fewer than sixteen bytes is
        // scanned byte by byte.
        if (end == size) {
            for (; i < size; ++i) {
                const char c = base[i];
                if (c == terminator_) {
                    end = i;
                    break;
                }
                if (c == ',' || c == '\r' || c == '\n')
                    dirty = true;
            }
        }
        // Bytes after the last terminator are not returned as a segment.
        if (end == size) {
            pos_ = size;
            return false;
        }
        std::string_view raw = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;

        std::string_view seg;
        // A clean segment is a view into the file. A dirty one points into scratch_ and is valid
        // only until the next call.
        if (!dirty) {
            seg = raw;
        } else {
            scratch_.clear();
            scratch_.reserve(raw.size());
            for (char c : raw) {
                // Commas become blanks and CR and LF are dropped: "NM1,A\r\n" becomes "NM1 A".
                if (c == ',')
                    scratch_.push_back(' ');
                else if (c != '\r' && c != '\n')
                    scratch_.push_back(c);
            }
            seg = scratch_;
        }
        std::size_t lead = 0;
        while (lead < seg.size() && (seg[lead] == ' ' || seg[lead] == '\t'))
            ++lead;
        seg.remove_prefix(lead);
        // A segment that is empty after trimming is skipped, so "~~" yields nothing.
        if (seg.empty())
            continue;
        segment = seg;
        return true;
    }
}

std::vector<std::string_view> splitRawSegments(std::string_view bytes, char terminator)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        // Pieces are kept untrimmed, empty pieces between adjacent terminators are kept, and text
        // after the last terminator is dropped.
        std::size_t end = bytes.find(terminator, start);
        if (end == std::string_view::npos)
            break;
        out.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string_view trimSegmentId(std::string_view id)
{
    // Both ends lose blanks, tabs and line breaks, so an all-blank id becomes empty.
    while (!id.empty() && (id.front() == ' ' || id.front() == '\t' || id.front() == '\r' || id.front() == '\n'))
        id.remove_prefix(1);
    while (!id.empty() && (id.back() == ' ' || id.back() == '\t' || id.back() == '\r' || id.back() == '\n'))
        id.remove_suffix(1);
    return id;
}

} // namespace x12
