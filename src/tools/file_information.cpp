#include "tools/file_information.h"

#include "base/byte_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tools {

namespace {

// A segment ID of up to three bytes as one number; longer IDs match none of the codes.
constexpr std::uint32_t segmentCode(std::string_view id)
{
    if (id.size() > 3)
        return 0xFFFFFFFFu;
    std::uint32_t c = 0;
    for (char ch : id)
        c = (c << 8) | static_cast<unsigned char>(ch);
    return c | static_cast<std::uint32_t>(id.size()) << 24; // "\0HL" is not "HL"
}

constexpr std::uint32_t kCLM = segmentCode("CLM"), kCLP = segmentCode("CLP"), kHL = segmentCode("HL"),
                        kIEA = segmentCode("IEA"), kISA = segmentCode("ISA"), kSBR = segmentCode("SBR"),
                        kSE = segmentCode("SE"), kST = segmentCode("ST"), kSV1 = segmentCode("SV1"),
                        kSV2 = segmentCode("SV2"), kSV3 = segmentCode("SV3"), kSVC = segmentCode("SVC");

// The nodes a later segment can hang under. The tree is sent as it grows, so a node may
// only join the current path; taking a new node of one kind closes every deeper one
// (an 835 remittance closes the subscriber of an 837 in the same set and the other way
// round). A segment whose node has no parent of its kind on the path goes under the
// deepest one that remains: the set, else the interchange, else the file.
enum class Kind { File, Interchange, Set, Subscriber, Remittance };

class Tree {
public:
    explicit Tree(InformationSink& sink) : sink_(sink) {}

    void root(const std::string& path)
    {
        sink_.node(0, path);
        path_ = {Kind::File};
    }
    // The depth under which children of the deepest open node of `kind` go, cutting the
    // path back to it; without one, the nearest shallower kind that is open.
    int under(Kind kind)
    {
        // Subscriber and remittance are siblings: neither stands in for the other.
        const int shallower = std::min(static_cast<int>(kind), static_cast<int>(Kind::Set) + 1) - 1;
        if (cut(kind))
            return static_cast<int>(path_.size());
        for (int k = shallower; k >= 0; --k)
            if (cut(static_cast<Kind>(k)))
                return static_cast<int>(path_.size());
        return 1;
    }
    void add(int depth, std::string_view text) { sink_.node(depth, text); }
    void open(Kind k) { path_.push_back(k); }

private:
    bool cut(Kind k)
    {
        for (std::size_t i = path_.size(); i-- > 0;)
            if (path_[i] == k) {
                path_.resize(i + 1);
                return true;
            }
        return false;
    }

    InformationSink& sink_;
    std::vector<Kind> path_;
};

std::string rightAligned10(std::uint64_t n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%10llu", static_cast<unsigned long long>(n));
    return text;
}

} // namespace

std::vector<std::pair<std::string, std::string>> informationLabels(const InformationResults& r)
{
    return {{"Batches: ", std::to_string(r.batches)},
            {"Claims: ", std::to_string(r.claims)},
            {"Claims Total: ", r.claimsTotal.text()},
            {"Remittances: ", std::to_string(r.remittances)},
            {"Remittance Total: ", r.remittanceTotal.text()},
            {"Service Line Count: ", std::to_string(r.serviceLines)},
            {"Service Line Total: ", r.serviceLineTotal.text()}};
}

std::string controlCharacterLine(unsigned code, std::uint64_t offset)
{
    return "Character(" + std::to_string(code) + "):Position(" + std::to_string(offset) + ")";
}

InformationRun analyseFile(const X12Input& input, InformationSink& sink, platform::Ui* ui)
{
    InformationRun run;
    Tree tree(sink);
    tree.root(input.path);

    SegmentStream stream;
    stream.observe([&sink](std::string_view bytes, std::uint64_t offset) {
        base::forEachControlByte(bytes.data(), bytes.size(), [&](std::size_t i) {
            sink.controlCharacter(static_cast<unsigned char>(bytes[i]), offset + i);
        });
    });
    if (!stream.open(input)) {
        if (ui)
            ui->message("X12 File Information", openFailure(input.path, stream.errorCode()));
        return run;
    }
    run.read = true;
    ParsingMeter meter(ui, input.path, stream.size());
    InformationResults& r = run.results;
    const char sep = stream.delimiters().element;
    x12::ElementList fields;
    bool isaOpen = false, ieaSinceIsa = false, stOpen = false, sbrSinceHl = false;
    std::uint64_t interchanges = 0;
    RawSegment seg;
    while (stream.next(seg)) {
        meter.at(stream.position());
        const std::string_view id = trimmed(seg.text.substr(0, seg.text.find(sep)));
        // Every segment is asked for its ID a dozen times: as a number, each question is one
        // comparison instead of a call to compare bytes.
        const std::uint32_t code = segmentCode(id);
        // Most segments only move the structure; the elements are cut for the ones counted.
        if (code == kCLM || code == kCLP || code == kSVC || code == kSV1 || code == kSV2 || code == kSV3)
            fields.split(seg.text, sep);
        auto field = [&](std::size_t f) { return f <= fields.size() ? fields[f - 1] : std::string_view(); };
        if (code == kHL) {
            sbrSinceHl = false;
        } else if (code == kCLM) {
            ++r.claims;
            r.claimsTotal.add(field(3));
            const int d = tree.under(Kind::Subscriber);
            tree.add(d, "CLM CLM");
            for (std::size_t f = 2; f <= fields.size(); ++f)
                tree.add(d, "CLM " + std::string(fields[f - 1]));
            tree.add(d, field(3));
        } else if (code == kSV1 || code == kSV2 || code == kSV3) {
            ++r.serviceLines;
            r.serviceLineTotal.add(field(code == kSV2 ? 4 : 3));
        } else if (code == kSVC) {
            ++r.serviceLines;
            r.serviceLineTotal.add(field(3));
            tree.add(tree.under(Kind::Remittance), "SVC " + std::string(field(3)));
        } else if (code == kCLP) {
            ++r.remittances;
            r.remittanceTotal.add(field(4));
            const int d = tree.under(Kind::Set);
            tree.add(d, "CLP  " + std::string(field(4)));
            tree.open(Kind::Remittance);
            tree.add(d + 1, "CLP CLP");
            for (std::size_t f = 2; f <= fields.size(); ++f)
                tree.add(d + 1, "CLP " + std::string(fields[f - 1]));
        } else if (code == kISA) {
            if (!isaOpen) {
                isaOpen = true;
                ieaSinceIsa = false;
                ++interchanges;
                const int d = tree.under(Kind::File);
                tree.add(d, "INTERCHANGE CONTROL HEADER " + rightAligned10(interchanges));
                tree.add(d, "ISA");
                tree.open(Kind::Interchange);
            }
        } else if (code == kST) {
            if (!stOpen) {
                stOpen = true;
                ++r.batches;
                const int d = tree.under(Kind::Interchange);
                tree.add(d, "Batch");
                tree.add(d, "ST_" + rightAligned10(r.batches));
                tree.open(Kind::Set);
            }
        } else if (code == kSBR) {
            if (!sbrSinceHl) {
                sbrSinceHl = true;
                const int d = tree.under(Kind::Set);
                tree.add(d, "Subscriber");
                tree.add(d, "SBR");
                tree.open(Kind::Subscriber);
            }
        } else if (code == kSE) {
            if (stOpen) {
                stOpen = false;
                tree.add(tree.under(Kind::Interchange), "SE");
            }
        } else if (code == kIEA) {
            if (!ieaSinceIsa) {
                ieaSinceIsa = true;
                isaOpen = false;
                tree.add(tree.under(Kind::File), "IEA");
            }
        }
    }
    if (stream.readFailed() && ui)
        ui->message("X12 File Information", "Cfile <ERROR> FC-Fread #" + errorCode2(stream.errorCode()));
    return run;
}

} // namespace tools
