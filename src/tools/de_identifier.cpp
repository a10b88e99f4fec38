#include "tools/de_identifier.h"

#include "base/byte_scan.h"
#include "base/output_file.h"

#include <array>
#include <functional>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tools {

namespace {

constexpr const char* kTitle = "X12 File De-Identifier";

// The elements that name, locate or number a person. Besides names, identifiers,
// addresses and phones, the birth date (DMG02), the group or policy number (SBR03), the
// second and third contact numbers (PER06, PER08) and both claim numbers of a remittance
// (CLP01 echoes the masked CLM01 and would join claim and remittance again; CLP07 is the
// payer's own number) go too.
struct MaskRule {
    std::string_view code;
    std::uint64_t elements; // bit n: element n
    bool every;
};

constexpr std::uint64_t bits(std::initializer_list<int> ns)
{
    std::uint64_t b = 0;
    for (int n : ns)
        b |= std::uint64_t{1} << n;
    return b;
}

constexpr std::array<MaskRule, 9> kRules{{
    {"NM1", bits({3, 4, 5, 9}), false},
    {"N3", 0, true},
    {"N4", 0, true},
    {"REF", bits({2}), false},
    {"PER", bits({2, 4, 6, 8}), false},
    {"SBR", bits({3, 4}), false},
    {"CLM", bits({1}), false},
    {"CLP", bits({1, 6, 7}), false},
    {"DMG", bits({2}), false},
}};

constexpr std::uint32_t packed(std::string_view s)
{
    std::uint32_t c = 0;
    for (char ch : s)
        c = (c << 8) | static_cast<unsigned char>(ch);
    return c;
}

static_assert(kRules[0].code == "NM1" && kRules[1].code == "N3" && kRules[2].code == "N4" && kRules[3].code == "REF" &&
              kRules[4].code == "PER" && kRules[5].code == "SBR" && kRules[6].code == "CLM" &&
              kRules[7].code == "CLP" && kRules[8].code == "DMG");

const MaskRule* ruleFor(std::string_view id)
{
    while (!id.empty() && (id.front() == ' ' || id.front() == '\t' || id.front() == '\r' || id.front() == '\n'))
        id.remove_prefix(1);
    // Runs once per segment, so the ID's first bytes are compared as one number. A code
    // matches an ID that begins with it; no code begins another, so at most one matches.
    if (id.size() >= 3) {
        switch (packed(id.substr(0, 3))) {
        case packed("NM1"): return &kRules[0];
        case packed("REF"): return &kRules[3];
        case packed("PER"): return &kRules[4];
        case packed("SBR"): return &kRules[5];
        case packed("CLM"): return &kRules[6];
        case packed("CLP"): return &kRules[7];
        case packed("DMG"): return &kRules[8];
        default: break;
        }
    }
    if (id.size() >= 2) {
        switch (packed(id.substr(0, 2))) {
        case packed("N3"): return &kRules[1];
        case packed("N4"): return &kRules[2];
        default: break;
        }
    }
    return nullptr;
}

bool masks(const MaskRule* r, std::size_t n) { return r && (r->every || (n < 64 && (r->elements >> n) & 1)); }

char maskChar(char c)
{
    if (c >= '0' && c <= '9')
        return '0';
    if (c >= 'A' && c <= 'Z')
        return 'X';
    if (c >= 'a' && c <= 'z')
        return 'x';
    return c;
}

// Offset just past the last terminator: the bytes after it are not copied, and knowing
// where it is lets the copy stream without holding back an unfinished segment.
std::uint64_t copyEnd(ByteReader& reader, char terminator)
{
    std::vector<char> block(1 << 16);
    std::uint64_t end = reader.size();
    while (end > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end));
        if (reader.readAt(end - n, block.data(), n) != n)
            return 0;
        for (std::size_t i = n; i-- > 0;)
            if (block[i] == terminator)
                return end - n + i + 1;
        end -= n;
    }
    return 0;
}

// Masks a stream of bytes in place, block by block; the state carries across blocks. Runs
// of bytes between separators are crossed in tight loops over a class table, so the copy
// keeps up with reading.
class Masker {
public:
    explicit Masker(const x12::Delimiters& d) : d_(d)
    {
        for (int c = 0; c < 256; ++c)
            mask_[c] = maskChar(static_cast<char>(c));
        // The terminator goes in last: where the two separators are one byte, it is a
        // terminator, as the cutting looks for the terminator first.
        kind_[static_cast<unsigned char>(d.element)] = kElement;
        kind_[static_cast<unsigned char>(d.segment)] = kTerminator;
    }

    void run(char* p, std::size_t n)
    {
        std::size_t i = 0;
        while (i < n) {
            std::size_t run;
            if (first_ || (element_ > 0 && !rule_)) {
                // Nothing more of this segment is masked (most segments): on to its terminator.
                const void* t = std::memchr(p + i, d_.segment, n - i);
                run = t ? static_cast<std::size_t>(static_cast<const char*>(t) - p) : n;
            } else {
                // Cross the run up to the next separator or terminator.
                run = i + base::findEither(p + i, n - i, d_.element, d_.segment);
            }
            if (element_ == 0 && !first_) {
                for (; i < run; ++i)
                    takeIdByte(p[i]);
            } else if (masking_) {
                for (; i < run; ++i)
                    p[i] = static_cast<char>(mask_[static_cast<unsigned char>(p[i])]);
            }
            i = run;
            if (i == n)
                return;
            if (kind_[static_cast<unsigned char>(p[i])] == kTerminator) {
                first_ = false;
                element_ = 0;
                idLength_ = 0;
                masking_ = false;
                rule_ = nullptr;
            } else if (!first_) {
                if (element_ == 0)
                    rule_ = ruleFor(std::string_view(id_, idLength_));
                ++element_;
                masking_ = masks(rule_, element_);
            }
            ++i;
        }
    }

private:
    enum : unsigned char { kPlain = 0, kElement = 1, kTerminator = 2 };

    void takeIdByte(char c)
    {
        // Only the ID's first letters decide; the codes are at most three long.
        if (idLength_ == 0 && (c == ' ' || c == '\t' || c == '\r' || c == '\n'))
            return;
        if (idLength_ < sizeof id_)
            id_[idLength_++] = c;
    }

    x12::Delimiters d_;
    unsigned char kind_[256] = {};
    unsigned char mask_[256];
    bool first_ = true; // the first segment (normally ISA) is copied as it is
    std::size_t element_ = 0;
    bool masking_ = false;
    char id_[8];
    std::size_t idLength_ = 0;
    const MaskRule* rule_ = nullptr;
};

// Every byte before `end`, masked, in blocks; false when the input or the sink failed.
bool copyMasked(ByteReader& reader, std::uint64_t end, const x12::Delimiters& d, std::size_t blockSize,
                base::TextSink& sink, ParsingMeter* meter, const std::function<bool()>& sinkFailed)
{
    Masker masker(d);
    std::vector<char> block(std::max<std::size_t>(blockSize, 1));
    std::uint64_t done = 0;
    while (done < end) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end - done));
        const std::size_t n = reader.read(block.data(), want);
        if (n == 0)
            break;
        masker.run(block.data(), n);
        sink.write(std::string_view(block.data(), n));
        done += n;
        if (meter)
            meter->at(done);
        if (sinkFailed())
            return false;
    }
    return done == end && !reader.failed();
}

x12::Delimiters headDelimiters(ByteReader& reader)
{
    char head[109];
    const std::size_t headSize = reader.readAt(0, head, sizeof head);
    return delimitersAtStart(std::string_view(head, headSize));
}

} // namespace

std::string deIdentifyBytes(std::string_view bytes, std::size_t block)
{
    X12Input input{"", &bytes, block, kLongestSegment};
    ByteReader reader;
    reader.open(input);
    const x12::Delimiters d = headDelimiters(reader);
    base::StringSink sink;
    copyMasked(reader, copyEnd(reader, d.segment), d, block, sink, nullptr, [] { return false; });
    return sink.text();
}

std::string deIdentifiedPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "DI_" + path;
    return path.substr(0, slash + 1) + "DI_" + path.substr(slash + 1);
}

bool isMaskedElement(std::string_view segmentId, std::size_t n) { return masks(ruleFor(segmentId), n); }

std::string maskText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = maskChar(c);
    return out;
}

DeIdentifyRun deIdentify(const X12Input& input, const std::string& output, platform::Ui* ui)
{
    DeIdentifyRun run;
    auto say = [ui](const std::string& text) {
        if (ui)
            ui->message(kTitle, text);
    };
    ByteReader reader;
    if (!reader.open(input)) {
        say("Cfile <ERROR> FC-Open Read #" + errorCode2(reader.errorCode()));
        return run;
    }
    const x12::Delimiters d = headDelimiters(reader);
    const std::uint64_t end = copyEnd(reader, d.segment);
    if (reader.failed()) {
        say("Cfile <ERROR> FC-Fread #" + errorCode2(reader.errorCode()));
        return run;
    }

    base::OutputFile out;
    if (!out.open(output, base::OutputFile::Mode::Create)) {
        say(output + " <ERROR> FC-Create Write #" + errorCode2(errno));
        return run;
    }
    ParsingMeter meter(ui, input.path, end);
    if (!copyMasked(reader, end, d, input.block, out, &meter, [&out] { return out.failed(); })) {
        const bool writing = out.failed();
        out.abandon();
        if (writing)
            say(output + " <ERROR> FC-Create Write #" + errorCode2(errno));
        else
            say("Cfile <ERROR> FC-Fread #" + errorCode2(reader.failed() ? reader.errorCode() : EIO));
        return run;
    }
    const bool committed = out.commit();
    if (!committed) {
        say(output + " <ERROR> FC-Create Write #" + errorCode2(errno));
        return run;
    }
    run.written = true;
    run.bytesWritten = end;
    return run;
}

} // namespace tools
