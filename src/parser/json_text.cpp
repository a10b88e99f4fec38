#include "parser/json_text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace parser {

namespace {

// The characters Windows-1252 gives the bytes 0x80 to 0x9F; the five it leaves undefined
// keep their own number.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes 0x80 to 0x9F are looked up at index byte - 0x80; any other byte, such as 0xE9, is taken as
// the code point of the same number.
std::uint32_t cp1252Character(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
}

// The byte whose Windows-1252 character is cp; -1 when no byte has it.
int cp1252Byte(std::uint32_t cp)
{
    // ASCII and 0xA0 to 0xFF stand for themselves. Any other code point needs a search of the 32
    // table entries, where a hit at index i means byte 0x80 + i. A code point with no hit gives
    // -1, and the reader then stores it as UTF-8.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

// 0: written as it is; 1: escaped; 2: the first byte of what may be a UTF-8 sequence.
constexpr std::array<std::uint8_t, 256> kByteClass = [] {
    // Class 0 is 0x20 to 0x7F without quote and backslash, DEL included; every byte from 0x80 is
    // class 2 and is sorted out by utf8Length.
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[static_cast<std::size_t>(c)] = 1;
    t['"'] = t['\\'] = 1;
    for (int c = 0x80; c < 0x100; ++c)
        t[static_cast<std::size_t>(c)] = 2;
    return t;
}();

// Length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t utf8Length(const unsigned char* s, std::size_t left)
{
    const unsigned char c = s[0];
    // cont(i, lo, hi) checks that byte i exists and lies in [lo, hi], so a sequence cut off at the
    // end of the value gives 0 instead of reading past it.
    auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return i < left && s[i] >= lo && s[i] <= hi;
    };
    // The narrowed second-byte ranges follow Unicode's well-formed table. C0, C1 and F5 up never
    // start a sequence, E0 and F0 reject overlong forms, ED rejects surrogates and F4 stops at
    // U+10FFFF. Example: C3 A9 gives 2, a lone C3 gives 0.
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c == 0xE0)
        return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
        return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED)
        return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0)
        return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3)
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4)
        return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

constexpr char kHex[] = "0123456789abcdef";

char* writeUnicodeEscape(char* to, std::uint32_t cp)
{
    to[0] = '\\';
    to[1] = 'u';
    to[2] = kHex[(cp >> 12) & 15];
    to[3] = kHex[(cp >> 8) & 15];
    to[4] = kHex[(cp >> 4) & 15];
    to[5] = kHex[cp & 15];
    return to + 6;
}

} // namespace

char* writeJsonEscaped(char* to, std::string_view value)
{
    const auto* s = reinterpret_cast<const unsigned char*>(value.data());
    const std::size_t n = value.size();
    std::size_t i = 0;
    while (i < n) {
        // Runs of plain bytes, nearly all of an interchange, are copied whole.
        std::size_t run = i;
        while (run < n && kByteClass[s[run]] == 0)
            ++run;
        if (run > i) {
            std::memcpy(to, s + i, run - i);
            to += run - i;
            i = run;
            if (i == n)
                break;
        }
        const unsigned char c = s[i];
        if (kByteClass[c] == 2) {
            // A byte from 0x80 is copied raw only as part of a whole well-formed sequence. A stray
            // byte, such as a lone 0xE9, becomes one six-byte escape, the worst case that callers
            // reserve kJsonEscapeWidth for.
            const std::size_t len = utf8Length(s + i, n - i);
            if (len > 0) {
                std::memcpy(to, s + i, len);
                to += len;
                i += len;
            } else {
                to = writeUnicodeEscape(to, cp1252Character(c));
                ++i;
            }
            continue;
        }
        *to++ = '\\';
        switch (c) {
        case '"': *to++ = '"'; break;
        case '\\': *to++ = '\\'; break;
        case '\n': *to++ = 'n'; break;
        case '\r': *to++ = 'r'; break;
        case '\t': *to++ = 't'; break;
        case '\b': *to++ = 'b'; break;
        case '\f': *to++ = 'f'; break;
        default: to = writeUnicodeEscape(to - 1, c);
        }
        ++i;
    }
    return to;
}

void appendJsonString(std::string& out, std::string_view value)
{
    // Grows out for the worst case of six bytes per value byte plus two quotes, writes straight
    // into that space, then shrinks to what was written: "a" grows out by 8 and ends 3 bytes
    // longer.
    const std::size_t at = out.size();
    out.resize(at + value.size() * kJsonEscapeWidth + 2);
    char* p = out.data() + at;
    *p++ = '"';
    p = writeJsonEscaped(p, value);
    *p++ = '"';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

namespace {

// A strict reader of the one shape the converter writes: {"key":"value",...} on one line.
class LineReader {
public:
    // The reader fills the caller's member list and error text through references; on failure the
    // members read so far stay in the list.
    LineReader(std::string_view line, std::vector<JsonMember>& members, std::string& error)
        : s_(line), members_(members), error_(error)
    {
    }

    bool read()
    {
        members_.clear();
        skipBlanks();
        if (at_ >= s_.size() || s_[at_] != '{')
            return fail(at_ >= s_.size() ? "no JSON object" : "not a JSON object (it begins with " + shown(at_) + ")");
        ++at_;
        skipBlanks();
        // An empty object is accepted. A comma must be followed by another key, so {"a":"b",}
        // fails at the key check.
        if (peek('}')) {
            ++at_;
        } else {
            for (;;) {
                JsonMember m;
                skipBlanks();
                if (!peek('"'))
                    return fail("a key in double quotes expected at column " + column());
                if (!readString(m.key))
                    return false;
                skipBlanks();
                if (!peek(':'))
                    return fail("\":\" expected after the key \"" + m.key + "\" at column " + column());
                ++at_;
                skipBlanks();
                if (!readValue(m.key, m.value))
                    return false;
                members_.push_back(std::move(m));
                skipBlanks();
                if (peek(',')) {
                    ++at_;
                    continue;
                }
                if (peek('}')) {
                    ++at_;
                    break;
                }
                return fail("\",\" or \"}\" expected at column " + column());
            }
        }
        skipBlanks();
        if (at_ < s_.size())
            return fail("text after the end of the object at column " + column());
        return true;
    }

private:
    bool fail(std::string text)
    {
        error_ = std::move(text);
        return false;
    }
    bool peek(char c) const { return at_ < s_.size() && s_[at_] == c; }
    // Columns count bytes from 1, so each multi-byte UTF-8 character before the point moves the
    // column by more than one.
    std::string column() const { return std::to_string(at_ + 1); }
    std::string shown(std::size_t i) const
    {
        const unsigned char c = static_cast<unsigned char>(s_[i]);
        if (c >= 0x20 && c < 0x7F)
            return std::string("\"") + static_cast<char>(c) + "\"";
        char buf[8];
        std::snprintf(buf, sizeof buf, "0x%02X", c);
        return buf;
    }
    void skipBlanks()
    {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\r' || s_[at_] == '\n'))
            ++at_;
    }

    bool readValue(const std::string& key, std::string& value)
    {
        // Only strings are values; the other JSON forms are recognized by their first bytes only
        // to say which kind was given.
        if (peek('"'))
            return readString(value);
        const std::string of = "the value of \"" + key + "\" is ";
        if (at_ >= s_.size())
            return fail(of + "missing");
        const char c = s_[at_];
        if (c == '-' || (c >= '0' && c <= '9'))
            return fail(of + "a number; values are strings in double quotes");
        if (s_.substr(at_, 4) == "null")
            return fail(of + "null; an empty value is \"\"");
        if (s_.substr(at_, 4) == "true" || s_.substr(at_, 5) == "false")
            return fail(of + "true or false; values are strings in double quotes");
        if (c == '{' || c == '[')
            return fail(of + (c == '{' ? "an object" : "an array") + "; values are strings in double quotes");
        return fail(of + "not JSON (column " + column() + ")");
    }

    bool hex4(std::uint32_t& cp)
    {
        // at_ moves past the four digits only when all are hex, in either case; on failure it
        // stays where it was.
        if (at_ + 4 > s_.size())
            return false;
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[at_ + static_cast<std::size_t>(k)];
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                cp |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                cp |= static_cast<std::uint32_t>(h - 'A' + 10);
            else
                return false;
        }
        at_ += 4;
        return true;
    }

    static void appendUtf8(std::string& out, std::uint32_t cp)
    {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    bool readString(std::string& out)
    {
        const std::size_t start = at_;
        ++at_; // the opening quote
        out.clear();
        for (;;) {
            std::size_t run = at_;
            // Plain bytes are appended a run at a time. The run stops at a quote, a backslash, a
            // control byte or a byte from 0x80, each handled below.
            while (run < s_.size() && kByteClass[static_cast<unsigned char>(s_[run])] == 0)
                ++run;
            out.append(s_.data() + at_, run - at_);
            at_ = run;
            if (at_ >= s_.size())
                return fail("a string that begins at column " + std::to_string(start + 1) + " does not end");
            const unsigned char c = static_cast<unsigned char>(s_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            // Raw bytes from 0x80 must form well-formed UTF-8 and are kept as they are, so a
            // Windows-1252 byte that is written raw instead of escaped fails the line.
            if (c >= 0x80) {
                const std::size_t len =
                    utf8Length(reinterpret_cast<const unsigned char*>(s_.data()) + at_, s_.size() - at_);
                if (len == 0)
                    return fail("the byte " + shown(at_) + " at column " + column() + " is not UTF-8");
                out.append(s_.data() + at_, len);
                at_ += len;
                continue;
            }
            if (c != '\\')
                return fail("the control character " + shown(at_) + " at column " + column() +
                            " must be escaped");
            const std::size_t escape = at_;
            ++at_;
            if (at_ >= s_.size())
                return fail("an escape at column " + std::to_string(escape + 1) + " does not end");
            const char e = s_[at_++];
            switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!hex4(cp))
                    return fail("\\u at column " + std::to_string(escape + 1) + " needs four hex digits");
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return fail("a lone low surrogate at column " + std::to_string(escape + 1));
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (!(at_ + 1 < s_.size() && s_[at_] == '\\' && s_[at_ + 1] == 'u'))
                        return fail("a high surrogate without its low half at column " + std::to_string(escape + 1));
                    at_ += 2;
                    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return fail("a high surrogate without its low half at column " + std::to_string(escape + 1));
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                // An escaped character that Windows-1252 has stands for its byte: the writer
                // escapes exactly the bytes that are not UTF-8 that way.
                const int byte = cp1252Byte(cp);
                if (byte >= 0)
                    out.push_back(static_cast<char>(byte));
                else
                    appendUtf8(out, cp);
                break;
            }
            default:
                return fail("the escape \\" + std::string(1, e) + " at column " + std::to_string(escape + 1) +
                            " is not JSON");
            }
        }
    }

    std::string_view s_;
    std::vector<JsonMember>& members_;
    std::string& error_;
    std::size_t at_ = 0;
};

} // namespace

// Each line gets a fresh reader, so no position carries over from one line to the next.
bool readJsonObjectLine(std::string_view line, std::vector<JsonMember>& members, std::string& error)
{
    return LineReader(line, members, error).read();
}

} // namespace parser
