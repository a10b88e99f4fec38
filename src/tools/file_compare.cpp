/*
 * Compares two X12 inputs by walking their segment streams in step, pairing segments by position.
 * It optionally first lists each file as a tree of segments, elements and sub-elements. Each
 * differing pair, element count mismatch or unmatched segment becomes a report line, and
 * optionally nodes of a comparison tree, all sent to the CompareSink. Values and segment ids match
 * by a trimmed prefix rule rather than exact equality. The listing opens and reports each file
 * before the comparison reopens them, which is why the comparison then opens them silently.
 */
#include "tools/file_compare.h"

#include <string>

namespace tools {

namespace {

constexpr const char* kTitle = "X12 File Compare";

// Only a failed open of a chosen input shows a message, and only when a Ui is given.
bool openOrSay(SegmentStream& stream, const X12Input& input, platform::Ui* ui)
{
    // No file chosen: nothing to list and nothing to say.
    if (input.path.empty() && !input.memory)
        return false;
    if (stream.open(input))
        return true;
    if (ui)
        ui->message(kTitle, openFailure(input.path, stream.errorCode()));
    return false;
}

// next returns false both at the end and on a read error, so readFailed tells the two apart once
// the loop is over.
void sayReadFailure(const SegmentStream& stream, platform::Ui* ui)
{
    if (stream.readFailed() && ui)
        ui->message(kTitle, "Cfile <ERROR> FC-Fread #" + errorCode2(stream.errorCode()));
}

// One file's segments with their elements and components under its root.
bool listFile(const X12Input& input, const char* rootLabel, CompareSink& sink, platform::Ui* ui)
{
    // The root node is added before opening, so even a missing file appears under its label.
    sink.listingNode(0, rootLabel + input.path);
    SegmentStream stream;
    if (!openOrSay(stream, input, ui))
        return false;
    ParsingMeter meter(ui, input.path, stream.size());
    const x12::Delimiters d = stream.delimiters();
    x12::ElementList elements;
    RawSegment seg;
    std::string text;
    while (stream.next(seg)) {
        meter.at(stream.position());
        elements.split(seg.text, d.element);
        // Element 0 is the segment id: "NM1*85*2" with "*" gives nodes "Element NM11 Value=85" and
        // "Element NM12 Value=2".
        const std::string id(trimmed(elements[0]));
        sink.listingNode(1, "Segment " + id);
        for (std::size_t e = 1; e < elements.size(); ++e) {
            const std::string_view value = elements[e];
            const std::string name = id + std::to_string(e);
            if (value.find(d.component) == std::string_view::npos) {
                text.assign("Element ").append(name).append(" Value=").append(value);
                sink.listingNode(2, text);
                continue;
            }
            sink.listingNode(2, "Element " + name);
            // For example, "HC:99213" in SV1 element 1 with ":" gives "Sub Element SV11-1
            // Value=HC" and "SV11-2 Value=99213". Empty parts are kept, so "A::B" gives three
            // nodes.
            std::size_t k = 1, start = 0;
            for (;;) {
                const std::size_t end = value.find(d.component, start);
                // When no separator remains, end is npos and substr takes the rest of the value.
                const std::string_view part = value.substr(start, end == std::string_view::npos ? end : end - start);
                text.assign("Sub Element ").append(name).append("-").append(std::to_string(k)).append(" Value=");
                text.append(part);
                sink.listingNode(3, text);
                if (end == std::string_view::npos)
                    break;
                start = end + 1;
                ++k;
            }
        }
    }
    sayReadFailure(stream, ui);
    return true;
}

} // namespace

// After trimming, other must be a prefix of base: ("NM1", "NM") matches, ("NM", "NM1") does not,
// and an empty other matches anything.
bool valuesMatch(std::string_view base, std::string_view other)
{
    base = trimmed(base);
    other = trimmed(other);
    return base.substr(0, other.size()) == other;
}

CompareRun compareFiles(const X12Input& base, const X12Input& other, CompareSink& sink, platform::Ui* ui,
                        CompareParts parts)
{
    CompareRun run;
    const bool tree = parts.comparisonTree;
    if (parts.listing) {
        listFile(base, "Base File:", sink, ui);
        listFile(other, "Compare File:", sink, ui);
    }
    if (tree) {
        sink.comparisonNode(0, "File Segment Comparison");
        sink.comparisonNode(1, "Segment Data");
    }
    auto report = [&](const std::string& line) {
        sink.reportLine(line);
        ++run.reportLines;
    };

    // A missing file contributes no segments; its message was shown with its listing.
    SegmentStream a, b;
    // With a listing, each file's open failure was already shown by listFile, so the files are
    // reopened here without a message.
    run.baseRead = parts.listing ? a.open(base) : openOrSay(a, base, ui);
    run.otherRead = parts.listing ? b.open(other) : openOrSay(b, other, ui);
    ParsingMeter meter(ui, base.path, a.size());
    x12::ElementList fa, fb;
    RawSegment sa, sb;
    // A file that failed to open yields no segments, so every segment of the other file is
    // reported as extra.
    bool moreA = run.baseRead && a.next(sa);
    bool moreB = run.otherRead && b.next(sb);
    std::string line;
    // Only the element separators are compared; the component separator does not affect this
    // shortcut.
    const bool sameSeparators = a.delimiters().element == b.delimiters().element;
    while (moreA && moreB) {
        meter.at(a.position());
        // Most segments of two versions of a file are the same bytes; with the same
        // separators such a pair cannot give a report line.
        if (!tree && sa.text == sb.text && sameSeparators) {
            moreA = a.next(sa);
            moreB = b.next(sb);
            continue;
        }
        // Each file is split by its own separator, so files using different separators still line
        // up element by element.
        fa.split(sa.text, a.delimiters().element);
        fb.split(sb.text, b.delimiters().element);
        const std::string idA(trimmed(fa[0]));
        const std::string_view idB = trimmed(fb[0]);
        if (valuesMatch(idA, idB)) {
            if (tree) {
                sink.comparisonNode(2, "Segment " + idA);
                sink.comparisonNode(3, "Element");
            }
            if (fa.size() == fb.size()) {
                // Index f - 1 starts at the segment id, so the number in each line is one above
                // the element's X12 position: "CLM*A1*100" against "CLM*A1*90" gives "CLM3 Source
                // 100 Comparison 90".
                for (std::size_t f = 1; f <= fa.size(); ++f) {
                    const std::string_view va = trimmed(fa[f - 1]);
                    const std::string_view vb = trimmed(fb[f - 1]);
                    // This uses the same prefix rule as valuesMatch, so a base of "100" matches a
                    // compared "10", while "10" against "100" is reported.
                    const bool match = va.substr(0, vb.size()) == vb;
                    if (match && !tree)
                        continue;
                    line.assign(idA).append(std::to_string(f));
                    if (match) {
                        line.append(" Match ").append(va);
                        sink.comparisonNode(4, line);
                        continue;
                    }
                    line.append(" Source ").append(va);
                    if (tree) {
                        sink.comparisonNode(4, line);
                        sink.comparisonNode(5, "Comparison " + std::string(vb));
                    }
                    line.append(" Comparison ").append(vb);
                    report(line);
                }
            } else {
                // When the counts differ, the elements are not compared and a single line stands
                // for the whole pair.
                if (tree)
                    sink.comparisonNode(4, "Element Counts Off");
                report(idA + " Element Count is Off - Source:" + std::to_string(fa.size()) +
                       " - Comparison:" + std::to_string(fb.size()));
            }
        } else {
            // Both streams still advance by one segment after a mismatch, so pairing stays by
            // position.
            line.assign("Missing Segment ").append(idA).append(" - ").append(idB);
            if (tree)
                sink.comparisonNode(2, line);
            report(line);
        }
        moreA = a.next(sa);
        moreB = b.next(sb);
    }
    // Segments past the end of the shorter file are differences too: without these lines a
    // file cut short would compare as equal to the whole.
    auto extras = [&](SegmentStream& s, RawSegment& seg, bool more, const char* label, const std::string& path) {
        while (more) {
            meter.at(a.position());
            // The id is the trimmed text before the first element separator, so "SE*12*0001" gives
            // "Extra Segment SE - Base File:" followed by the path.
            line.assign("Extra Segment ").append(trimmed(seg.text.substr(0, seg.text.find(s.delimiters().element))));
            line.append(" - ").append(label).append(path);
            if (tree)
                sink.comparisonNode(2, line);
            report(line);
            more = s.next(seg);
        }
    };
    // The main loop stops only when one side is exhausted, so at most one of these calls produces
    // lines.
    extras(a, sa, moreA, "Base File:", base.path);
    extras(b, sb, moreB, "Compare File:", other.path);
    // Read failures are reported after all report lines, once per file.
    sayReadFailure(a, ui);
    sayReadFailure(b, ui);
    return run;
}

} // namespace tools
