#include "tools/de_identifier.h"

#include "base/byte_scan.h"
#include "base/output_file.h"
#include "tools/masking.h"

#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tools {

namespace {

constexpr const char* kTitle = "X12 File De-Identifier";
// The interchange header with whatever may stand before it; an ISA longer than this is no ISA.
constexpr std::size_t kHeadBytes = 1 << 16;
// Shorter values are too common to tell a leak from a coincidence.
constexpr std::size_t kShortestIdentity = 4;
constexpr std::size_t kLongestIdentity = 80;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool alphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where the interchange starts and its delimiters, found as the reader finds them (past a
// byte-order mark, through an ISA whose fields are not padded); a reason when the bytes are
// no interchange, since masking them with guessed separators would hide nothing.
struct Head {
    x12::Delimiters delimiters;
    std::string problem;
};

Head readHead(ByteReader& reader)
{
    Head h;
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(reader.size(), kHeadBytes)), '\0');
    head.resize(reader.readAt(0, head.data(), head.size()));
    std::size_t at = x12::bomLength(head);
    while (at < head.size() && blank(head[at]))
        ++at;
    const std::string_view from = std::string_view(head).substr(at);
    if (!x12::startsWithIsa(from) || x12::bomLength(from) != 0) {
        h.problem = "it does not begin with an ISA segment";
        return h;
    }
    const x12::DelimiterReading reading = x12::detectDelimiters(from);
    // The reader falls back to the fixed positions when it cannot count sixteen separators:
    // an ISA cut short. Its terminator must follow the component separator.
    const char sep = from.size() > 3 ? from[3] : ' ';
    std::size_t count = 0, i = 3;
    for (; i < from.size() && count < 16; ++i)
        count += from[i] == sep;
    if (count < 16 || i + 1 >= from.size() || reading.delimiters.element != sep ||
        reading.delimiters.component != from[i] || reading.delimiters.segment != from[i + 1]) {
        h.problem = "its ISA segment is incomplete";
        return h;
    }
    const x12::Delimiters& d = reading.delimiters;
    if (alphanumeric(d.element) || alphanumeric(d.segment) || d.element == ' ' || d.segment == ' ' ||
        d.element == d.segment) {
        h.problem = "its ISA segment names no usable separators";
        return h;
    }
    h.delimiters = d;
    return h;
}

// Offset just past the last terminator, or the file's end when a last segment follows it
// without one (a file cut after its IEA's last letter is still an interchange). Line
// breaks and blanks after the last terminator are not copied.
std::uint64_t copyEnd(ByteReader& reader, char terminator)
{
    std::vector<char> block(1 << 16);
    std::uint64_t end = reader.size();
    while (end > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end));
        if (reader.readAt(end - n, block.data(), n) != n)
            return 0;
        for (std::size_t i = n; i-- > 0;) {
            if (block[i] == terminator)
                return end - n + i + 1;
            if (!blank(block[i]))
                return reader.size();
        }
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
    }

    void run(char* p, std::size_t n)
    {
        std::size_t i = 0;
        while (i < n) {
            std::size_t run;
            if (first_ || tracker_.idle()) {
                // Nothing more of this segment is masked (most segments): on to its terminator.
                const void* t = std::memchr(p + i, d_.segment, n - i);
                run = t ? static_cast<std::size_t>(static_cast<const char*>(t) - p) : n;
            } else {
                // Cross the run up to the next separator or terminator.
                run = i + base::findEither(p + i, n - i, d_.element, d_.segment);
            }
            if (!first_ && tracker_.element() == 0) {
                for (; i < run; ++i)
                    tracker_.idByte(p[i]);
            } else if (!first_) {
                if (tracker_.wantsBytes())
                    for (std::size_t k = i; k < run; ++k)
                        tracker_.leadByte(p[k]);
                if (tracker_.masking())
                    for (; i < run; ++i)
                        p[i] = static_cast<char>(mask_[static_cast<unsigned char>(p[i])]);
            }
            i = run;
            if (i == n)
                return;
            // The terminator wins where the two separators are one byte.
            if (p[i] == d_.segment) {
                first_ = false;
                tracker_.terminator();
            } else if (!first_) {
                tracker_.separator();
            }
            ++i;
        }
    }

private:
    x12::Delimiters d_;
    unsigned char mask_[256];
    bool first_ = true; // the first segment (normally ISA) is copied as it is
    ElementTracker tracker_;
};

// Reads the source beside its masked copy, byte for byte, by its own walk: the copy must
// have every separator and terminator where the source has them, every masked element
// masked byte by byte and every other byte as it was; and no element left readable may
// hold a person's name or number that is masked elsewhere (an SSN repeated in an element
// no rule names). With no copy it only gathers those names and numbers.
class CopyCheck {
public:
    CopyCheck(const x12::Delimiters& d, std::unordered_set<std::size_t>& identities)
        : d_(d), identities_(identities)
    {
    }

    void feed(const char* source, const char* copy, std::size_t n)
    {
        // Runs between separators are crossed whole. Outside the masked elements the copy
        // must be the source byte for byte, separators and terminators included, which one
        // comparison per stretch between two masked elements settles.
        std::size_t i = 0, same = 0;
        while (i < n && problem_.empty()) {
            std::size_t end;
            if (first_) {
                const void* t = std::memchr(source + i, d_.segment, n - i);
                end = t ? static_cast<std::size_t>(static_cast<const char*>(t) - source) : n;
            } else {
                end = i + base::findEither(source + i, n - i, d_.element, d_.segment);
            }
            const std::size_t length = end - i;
            if (first_) {
                // Copied as it is; the stretch comparison covers it.
            } else if (tracker_.element() == 0) {
                for (std::size_t k = i; k < end; ++k)
                    tracker_.idByte(source[k]);
            } else {
                if (tracker_.wantsBytes())
                    for (std::size_t k = i; k < end; ++k)
                        tracker_.leadByte(source[k]);
                const bool masked = tracker_.masking();
                if (copy && masked) {
                    if (std::memcmp(copy + same, source + same, i - same) != 0) {
                        fail("its segments and elements no longer match those of the source");
                        return;
                    }
                    // Masking never makes a separator: it changes letters and digits only.
                    for (std::size_t k = i; k < end; ++k)
                        if (copy[k] != maskChar(source[k])) {
                            fail("a masked element still shows its value");
                            return;
                        }
                    same = end;
                }
                const bool keep = copy ? !masked : tracker_.personValue();
                if (keep && value_.size() <= kLongestIdentity)
                    value_.append(source + i, std::min(length, kLongestIdentity + 1 - value_.size()));
            }
            if (end == n)
                break;
            endElement();
            if (source[end] == d_.segment) {
                first_ = false;
                tracker_.terminator();
            } else if (!first_) {
                tracker_.separator();
            }
            i = end + 1;
        }
        if (copy && problem_.empty() && std::memcmp(copy + same, source + same, n - same) != 0)
            fail("its segments and elements no longer match those of the source");
    }

    // The first fault found, or empty.
    const std::string& problem() const { return problem_; }

private:
    void endElement()
    {
        const std::size_t n = value_.size();
        if (n >= kShortestIdentity && n <= kLongestIdentity &&
            std::any_of(value_.begin(), value_.end(), alphanumeric)) {
            const std::size_t h = std::hash<std::string_view>{}(value_);
            if (!checking_)
                identities_.insert(h);
            else if (identities_.count(h))
                fail(std::string(tracker_.id()) + (tracker_.element() < 10 ? "0" : "") +
                     std::to_string(tracker_.element()) + " of segment " + std::to_string(tracker_.segments() + 1) +
                     " still shows a name or number that is masked elsewhere");
        }
        value_.clear();
    }

    void fail(const std::string& what)
    {
        if (problem_.empty())
            problem_ = what;
    }

public:
    bool checking_ = false;

private:
    x12::Delimiters d_;
    std::unordered_set<std::size_t>& identities_;
    ElementTracker tracker_;
    bool first_ = true;
    std::string value_;
    std::string problem_;
};

// The names and numbers of persons the masked elements hold, read from the source.
std::unordered_set<std::size_t> gatherIdentities(ByteReader& reader, std::uint64_t end, const x12::Delimiters& d,
                                                 std::size_t blockSize)
{
    std::unordered_set<std::size_t> identities;
    CopyCheck gather(d, identities);
    std::vector<char> block(std::max<std::size_t>(blockSize, 1));
    for (std::uint64_t at = 0; at < end;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end - at));
        const std::size_t n = reader.readAt(at, block.data(), want);
        if (n == 0)
            break;
        gather.feed(block.data(), nullptr, n);
        at += n;
    }
    return identities;
}

struct CopyOutcome {
    bool read = false;
    std::string problem; // the check refused the copy
};

// Every byte before `end`, masked and checked, in blocks.
CopyOutcome copyMasked(ByteReader& reader, std::uint64_t end, const x12::Delimiters& d, std::size_t blockSize,
                       base::TextSink& sink, ParsingMeter* meter, const std::function<bool()>& sinkFailed)
{
    CopyOutcome outcome;
    std::unordered_set<std::size_t> identities = gatherIdentities(reader, end, d, blockSize);
    if (reader.failed())
        return outcome;
    Masker masker(d);
    CopyCheck check(d, identities);
    check.checking_ = true;
    std::vector<char> block(std::max<std::size_t>(blockSize, 1));
    std::vector<char> source(block.size());
    std::uint64_t done = 0;
    while (done < end) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), end - done));
        const std::size_t n = reader.read(block.data(), want);
        if (n == 0)
            break;
        std::memcpy(source.data(), block.data(), n);
        masker.run(block.data(), n);
        check.feed(source.data(), block.data(), n);
        if (!check.problem().empty()) {
            outcome.read = true;
            outcome.problem = check.problem();
            return outcome;
        }
        sink.write(std::string_view(block.data(), n));
        done += n;
        if (meter)
            meter->at(done);
        if (sinkFailed())
            return outcome;
    }
    outcome.read = done == end && !reader.failed();
    return outcome;
}

std::string refusal(const std::string& path, const std::string& problem)
{
    return path + " is not an X12 file: " + problem + ". Nothing was written.";
}

} // namespace

std::string deIdentifyBytes(std::string_view bytes, std::size_t block)
{
    X12Input input{"", &bytes, block, kLongestSegment};
    ByteReader reader;
    reader.open(input);
    const Head head = readHead(reader);
    if (!head.problem.empty())
        return {};
    base::StringSink sink;
    const CopyOutcome outcome = copyMasked(reader, copyEnd(reader, head.delimiters.segment), head.delimiters, block,
                                           sink, nullptr, [] { return false; });
    return outcome.problem.empty() ? sink.text() : std::string();
}

std::string deIdentifiedPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "DI_" + path;
    return path.substr(0, slash + 1) + "DI_" + path.substr(slash + 1);
}

bool isMaskedElement(std::string_view segmentId, std::size_t n, std::string_view first)
{
    const MaskRule* r = maskRuleFor(segmentId);
    return r && (r->every || (n < 64 && ((maskedElements(r, first) >> n) & 1)));
}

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
    const Head head = readHead(reader);
    if (reader.failed()) {
        say("Cfile <ERROR> FC-Fread #" + errorCode2(reader.errorCode()));
        return run;
    }
    if (!head.problem.empty()) {
        run.refused = refusal(input.path, head.problem);
        say(run.refused);
        return run;
    }
    const x12::Delimiters& d = head.delimiters;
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
    const CopyOutcome outcome = copyMasked(reader, end, d, input.block, out, &meter, [&out] { return out.failed(); });
    if (!outcome.problem.empty()) {
        out.abandon();
        run.refused = "The masked copy of " + input.path + " was not written: " + outcome.problem + ".";
        say(run.refused);
        return run;
    }
    if (!outcome.read) {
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
