/*
 * Writes the X12 interchanges found in a byte buffer as JSON. The Document layout produces one
 * document nesting interchanges, groups, sets and HL loops, while SetLines writes one JSON line
 * per transaction set that carries its ISA and GS headers. StructureWriter scans segment by
 * segment and tracks the open envelopes in inInterchange_, inGroup_ and inSet_. Before opening or
 * ending an outer envelope it closes the inner ones, so a missing trailer still yields balanced
 * JSON with a null trailer. Text accumulates in buf_ and reaches the sink once it holds 64 KiB and
 * again at the end.
 */
#include "parser/structure_json.h"

#include "parser/json_text.h"
#include "x12/reader.h"

#include <string>
#include <vector>

namespace parser {

namespace {

bool segmentIs(std::string_view id, const char* name)
{
    // Exact, case-sensitive comparison.
    return id == name;
}

// Where each segment of a set goes among its loops. HL segments open a loop under the open
// loop their HL02 names (closing the loops below it); a parent that is not open puts the
// loop at the top of the set. Every other segment joins the innermost open loop.
// This is the one place that knows how loops nest.
struct LoopDecision {
    // Counted from the innermost loop outward.
    std::size_t close = 0; // how many open loops end before the segment
    bool opens = false;    // the segment starts a loop
};

struct OpenLoop {
    std::string id;
    // False until the first child HL of this loop, which closes the loop's own segments array.
    bool childrenOpened = false; // its "loops" array has begun
};

// Non-HL segments neither close nor open loops. An HL searches the open stack from its innermost
// end for a loop whose id equals HL02 (e[2], since e[0] is the segment ID) and closes every loop
// above it. For example, with open ids 1, 2 and 3, "HL*4*2" closes loop 3 and opens loop 4 under
// loop 2. An empty or unknown parent closes all open loops.
LoopDecision placeSegment(std::string_view id, const x12::ElementList& e, const std::vector<OpenLoop>& open)
{
    LoopDecision d;
    if (!segmentIs(id, "HL"))
        return d;
    d.opens = true;
    const std::string_view parent = e.size() > 2 ? e[2] : std::string_view();
    std::size_t keep = open.size();
    while (keep > 0 && (parent.empty() || open[keep - 1].id != parent))
        --keep;
    d.close = open.size() - keep;
    return d;
}

class StructureWriter {
public:
    // The sink is held by reference and must outlive the writer.
    StructureWriter(base::TextSink& out, StructureLayout layout) : out_(out), layout_(layout) {}

    void run(std::string_view bytes)
    {
        if (layout_ == StructureLayout::Document)
            buf_ += "{\"interchanges\":[";
        std::size_t pos = 0;
        bool seenIsa = false;
        while (pos < bytes.size() && !out_.failed()) {
            // Whitespace and NUL bytes between segments are skipped, so line breaks after
            // terminators never start a segment.
            while (pos < bytes.size() && (bytes[pos] == '\r' || bytes[pos] == '\n' || bytes[pos] == ' ' ||
                                          bytes[pos] == '\t' || bytes[pos] == '\0'))
                ++pos;
            if (pos >= bytes.size())
                break;
            // Each interchange states its own delimiters.
            const std::string_view rest = bytes.substr(pos);
            // Delimiters are re-read at every ISA, so consecutive interchanges with different
            // delimiters each parse with their own.
            if (rest.size() >= 3 && (rest.substr(0, 3) == "ISA" || rest.substr(0, 3) == "isa")) {
                d_ = x12::detectDelimiters(rest).delimiters;
                seenIsa = true;
            } else if (!seenIsa) {
                // Bytes in front of the first interchange (a byte-order mark, a mail header).
                const std::size_t isa = bytes.find("ISA", pos);
                // The search is for upper-case "ISA"; with none found, only the empty document
                // wrapper is written.
                if (isa == std::string_view::npos)
                    break;
                pos = isa;
                continue;
            }
            // A segment runs to the next terminator, or to the end of the buffer for a final
            // unterminated segment.
            std::size_t end = bytes.find(d_.segment, pos);
            if (end == std::string_view::npos)
                end = bytes.size();
            std::string_view segment = bytes.substr(pos, end - pos);
            // Strips a CR or LF left before the terminator, e.g. a CR when the terminator is LF.
            while (!segment.empty() && (segment.back() == '\r' || segment.back() == '\n'))
                segment.remove_suffix(1);
            // When no terminator was found, pos passes the buffer's size and the loop ends.
            pos = end + 1;
            if (!segment.empty())
                handle(segment);
            flushIfLarge();
        }
        // Closes anything still open, with null trailers.
        endInterchange(nullptr);
        if (layout_ == StructureLayout::Document)
            buf_ += "]}\n";
        out_.write(buf_);
        buf_.clear();
    }

    StructureSummary summary;

private:
    // Appends the segment as JSON to text.
    void appendSegment(std::string& text, std::string_view segment)
    {
        // elements_ is shared scratch: each split overwrites it, so its views are valid only until
        // the next split.
        elements_.split(segment, d_.element);
        text += "{\"id\":";
        appendJsonString(text, elements_[0]);
        text += ",\"elements\":[";
        // ISA16 is the component separator itself, not a composite.
        const bool components = d_.component != d_.element && !segmentIs(elements_[0], "ISA");
        for (std::size_t i = 1; i < elements_.size(); ++i) {
            if (i > 1)
                text += ',';
            const std::string_view element = elements_[i];
            // An element without a component separator stays a string; one with it becomes an
            // array, e.g. "A:B" gives ["A","B"] and "A:" gives ["A",""].
            if (!components || element.find(d_.component) == std::string_view::npos) {
                appendJsonString(text, element);
                continue;
            }
            text += '[';
            std::size_t from = 0;
            for (bool first = true;; first = false) {
                const std::size_t cut = element.find(d_.component, from);
                if (!first)
                    text += ',';
                // With no further separator, an npos length takes the rest of the element.
                appendJsonString(text, element.substr(from, cut == std::string_view::npos ? cut : cut - from));
                if (cut == std::string_view::npos)
                    break;
                from = cut + 1;
            }
            text += ']';
        }
        text += "]}";
    }

    std::string segmentJson(std::string_view segment)
    {
        std::string text;
        appendSegment(text, segment);
        return text;
    }

    void comma(bool& first)
    {
        // Each list keeps its own first flag, so a comma is written before every entry except the
        // first.
        if (!first)
            buf_ += ',';
        first = false;
    }

    void handle(std::string_view segment)
    {
        // Counted first and taken back below for segments outside any interchange.
        ++summary.segments;
        const std::size_t sep = segment.find(d_.element);
        std::string id(segment.substr(0, sep));
        // Blanks in front of the ID (indented files) are not part of it.
        while (!id.empty() && (id.front() == ' ' || id.front() == '\t'))
            id.erase(id.begin());
        // Only an all-lower-case "isa" is normalised; other IDs keep their case.
        if (id == "isa")
            id = "ISA";
        if (id == "ISA") {
            // A new ISA first closes any open interchange with a null trailer.
            endInterchange(nullptr);
            startInterchange(segment);
        } else if (!inInterchange_) {
            // Outside any interchange: nothing to hang it on.
            --summary.segments;
        } else if (id == "IEA") {
            endInterchange(&segment);
        } else if (id == "GS") {
            endGroup(nullptr);
            startGroup(segment);
        } else if (id == "GE" && inGroup_) {
            endGroup(&segment);
        } else if (id == "ST") {
            endSet(nullptr);
            startSet(segment);
        } else if (id == "SE" && inSet_) {
            endSet(&segment);
        } else if (inSet_) {
            setSegment(id, segment);
        } else {
            straySegment(segment);
        }
    }

    void startInterchange(std::string_view isa)
    {
        // Resets the group state so that headers and groups from an earlier interchange are not
        // carried over.
        ++summary.interchanges;
        inInterchange_ = true;
        isaJson_ = segmentJson(isa);
        gsJson_.clear();
        groupsOpened_ = false;
        if (layout_ == StructureLayout::Document) {
            comma(firstInterchange_);
            buf_ += "{\"header\":" + isaJson_ + ",\"segments\":[";
            firstInInterchange_ = true;
        }
    }

    void endInterchange(const std::string_view* iea)
    {
        if (!inInterchange_)
            return;
        endGroup(nullptr);
        if (layout_ == StructureLayout::Document) {
            // An interchange with no group still gets an empty "groups" array, so every
            // interchange object has the same keys.
            buf_ += groupsOpened_ ? "]" : "],\"groups\":[]";
            buf_ += ",\"trailer\":";
            trailer(iea);
            buf_ += '}';
        }
        inInterchange_ = false;
    }

    void openGroups()
    {
        if (!groupsOpened_) {
            // Closes the interchange's own segments list and starts its groups array, at most once
            // per interchange.
            buf_ += "],\"groups\":[";
            groupsOpened_ = true;
            firstGroup_ = true;
        }
    }

    void startGroup(std::string_view gs)
    {
        inGroup_ = true;
        // The GS JSON is kept for SetLines lines as well as for the document header.
        gsJson_ = segmentJson(gs);
        if (layout_ == StructureLayout::Document) {
            openGroups();
            comma(firstGroup_);
            buf_ += "{\"header\":" + gsJson_ + ",\"sets\":[";
            firstSet_ = true;
        }
    }

    void endGroup(const std::string_view* ge)
    {
        if (!inGroup_)
            return;
        endSet(nullptr);
        if (layout_ == StructureLayout::Document) {
            // Ending a group first closes any set inside it.
            buf_ += "],\"trailer\":";
            trailer(ge);
            buf_ += '}';
        }
        inGroup_ = false;
        gsJson_.clear();
    }

    void trailer(const std::string_view* segment)
    {
        // A null trailer marks an envelope closed by a following header or by the end of the
        // input.
        if (segment)
            appendSegment(buf_, *segment);
        else
            buf_ += "null";
    }

    // A segment outside a set: in the interchange's own list before its first group, and
    // otherwise as an entry of segments alone where the groups or sets are listed.
    void straySegment(std::string_view segment)
    {
        // In SetLines a stray segment gets its own line with the current ISA header and the GS
        // header, or null for GS.
        if (layout_ == StructureLayout::SetLines) {
            buf_ += "{\"interchange\":" + isaJson_ + ",\"group\":" + (gsJson_.empty() ? "null" : gsJson_) +
                    ",\"segments\":[";
            appendSegment(buf_, segment);
            buf_ += "]}\n";
            return;
        }
        // Before the first group, the segment joins the interchange's own segments list.
        if (!inGroup_ && !groupsOpened_) {
            comma(firstInInterchange_);
            appendSegment(buf_, segment);
            return;
        }
        // Inside a group it becomes an entry of the sets list, and between groups an entry of the
        // groups list.
        if (inGroup_)
            comma(firstSet_);
        else
            comma(firstGroup_);
        buf_ += "{\"segments\":[";
        appendSegment(buf_, segment);
        buf_ += "]}";
    }

    void startSet(std::string_view st)
    {
        ++summary.sets;
        // A set with no open group gets a group entry with a null header, and inGroup_ is set so
        // the set later closes like any other group.
        if (!inGroup_ && layout_ == StructureLayout::Document) {
            // A set without its group still goes where groups go.
            openGroups();
            comma(firstGroup_);
            buf_ += "{\"header\":null,\"sets\":[";
            firstSet_ = true;
            inGroup_ = true;
        }
        inSet_ = true;
        if (layout_ == StructureLayout::SetLines)
            buf_ += "{\"interchange\":" + isaJson_ + ",\"group\":" + (gsJson_.empty() ? "null" : gsJson_) + ",\"set\":";
        else
            comma(firstSet_);
        elements_.split(st, d_.element);
        buf_ += "{\"type\":";
        // The set's type is ST01, or empty when ST has no elements.
        appendJsonString(buf_, elements_.size() > 1 ? elements_[1] : std::string_view());
        buf_ += ",\"header\":";
        appendSegment(buf_, st);
        buf_ += ",\"segments\":[";
        firstInList_ = true;
        // Loop state is per set.
        loops_.clear();
        setLoopsOpened_ = false;
    }

    void closeLoop()
    {
        // A loop without child loops still gets an empty "loops" array.
        buf_ += loops_.back().childrenOpened ? "]}" : "],\"loops\":[]}";
        loops_.pop_back();
    }

    void setSegment(const std::string& id, std::string_view segment)
    {
        elements_.split(segment, d_.element);
        const LoopDecision d = placeSegment(id, elements_, loops_);
        for (std::size_t k = 0; k < d.close; ++k)
            closeLoop();
        if (d.opens) {
            // The first top-level HL closes the set's own segments list and opens its loops array;
            // later ones only add a comma.
            if (loops_.empty()) {
                buf_ += setLoopsOpened_ ? "," : "],\"loops\":[";
                setLoopsOpened_ = true;
            } else if (!loops_.back().childrenOpened) {
                buf_ += "],\"loops\":[";
                loops_.back().childrenOpened = true;
            } else {
                buf_ += ',';
            }
            // Missing HL elements become empty strings.
            auto e = [&](std::size_t i) { return i < elements_.size() ? elements_[i] : std::string_view(); };
            buf_ += "{\"loop\":";
            appendJsonString(buf_, id);
            buf_ += ",\"id\":";
            appendJsonString(buf_, e(1));
            buf_ += ",\"parent\":";
            appendJsonString(buf_, e(2));
            buf_ += ",\"level\":";
            appendJsonString(buf_, e(3));
            buf_ += ",\"segments\":[";
            // HL01 is pushed so that later HL02 values can find this loop as a parent.
            loops_.push_back({std::string(e(1)), false});
            firstInList_ = true;
        }
        // The HL itself is the first segment of its new loop; other segments join the innermost
        // open list.
        comma(firstInList_);
        appendSegment(buf_, segment);
    }

    void endSet(const std::string_view* se)
    {
        if (!inSet_)
            return;
        while (!loops_.empty())
            closeLoop();
        // A set without loops still gets an empty "loops" array.
        buf_ += setLoopsOpened_ ? "]" : "],\"loops\":[]";
        buf_ += ",\"trailer\":";
        trailer(se);
        buf_ += '}';
        // Closes the SetLines wrapper object and ends the line.
        if (layout_ == StructureLayout::SetLines)
            buf_ += "}\n";
        inSet_ = false;
    }

    void flushIfLarge()
    {
        // Flushes once the buffer reaches 65536 bytes, so memory stays bounded on large inputs.
        if (buf_.size() >= (1u << 16)) {
            out_.write(buf_);
            buf_.clear();
        }
    }

    base::TextSink& out_;
    StructureLayout layout_;
    std::string buf_;
    x12::Delimiters d_;
    x12::ElementList elements_;
    // Kept as JSON text so each SetLines line can repeat its envelope headers.
    std::string isaJson_, gsJson_;
    bool inInterchange_ = false, inGroup_ = false, inSet_ = false;
    bool groupsOpened_ = false, setLoopsOpened_ = false;
    bool firstInterchange_ = true, firstInInterchange_ = true, firstGroup_ = true, firstSet_ = true;
    bool firstInList_ = true;
    // Open HL loops, innermost last.
    std::vector<OpenLoop> loops_;
};

} // namespace

StructureSummary writeStructureJson(std::string_view bytes, base::TextSink& out, StructureLayout layout)
{
    // The summary counts interchanges, sets and segments once the whole buffer has been written.
    StructureWriter w(out, layout);
    w.run(bytes);
    return w.summary;
}

} // namespace parser
