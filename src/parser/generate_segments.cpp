/*
 * Turns the map's segment pattern lines into Patterns of typed items, resolving field names to
 * indexes once, and then writes each record's segments from the current field values. buildRecord
 * writes level 1 patterns only for the first record, level 4 only for the last, level 2 for every
 * record and level 3 once per service line, where references look up numbered field names. The HL
 * counter runs across records, while LX restarts with each record. Delimiters in values are
 * blanked and counted, and elements longer than 264 characters are tallied for the summary.
 */
#include "parser/generate_segments.h"

#include "parser/generate_envelope.h"
#include "base/text.h"
#include "parser/writers.h"

namespace parser {

namespace {

// The longest element any X12 health-care segment defines (MSG01, for example).
constexpr std::size_t kLongestStandardElement = 264;

// Drops a leading '$' or '!' from a condition reference.
std::string_view withoutSigil(std::string_view ref)
{
    if (!ref.empty() && (ref[0] == '$' || ref[0] == '!'))
        ref.remove_prefix(1);
    return ref;
}

} // namespace

SegmentBuilder::SegmentBuilder(const std::vector<Field>& fields, const std::vector<SegmentPattern>& patterns,
                               bool crlf, char repetition)
    : fields_(fields), crlf_(crlf), repetition_(repetition)
{
    // emplace keeps the first of fields with the same upper-case name.
    for (std::size_t i = 0; i < fields.size(); ++i)
        byName_.emplace(base::upperCase(base::trimBlanks(fields[i].name())), static_cast<long>(i));

    long number = 0;
    for (const SegmentPattern& sp : patterns) {
        ++number;
        Pattern p;
        // Column 0 gives the level and column 1 the segment ID, optionally followed by
        // ":condition", so "NM1:$NAME" gives the ID NM1 written only when NAME is not blank.
        p.level = base::leadingNumber(sp[0]);
        std::string_view second = sp[1];
        std::size_t colon = second.find(':');
        p.id = base::trimBlanks(second.substr(0, colon));
        if (colon != std::string_view::npos) {
            p.hasCondition = true;
            p.condition = makeRef(withoutSigil(second.substr(colon + 1)));
        }
        if (p.id.empty()) {
            warnings_.push_back(" - Segment line " + std::to_string(number) +
                                " has no segment ID and is not written.");
            continue;
        }
        if (p.level < 1 || p.level > 4) {
            warnings_.push_back(" - Segment line " + std::to_string(number) + " (" + p.id + ") has level " +
                                sp[0] + ", not 1 to 4, and is not written.");
            continue;
        }
        // Empty columns at the end of the line give no items.
        std::size_t last = sp.size();
        while (last > 2 && sp[last - 1].empty())
            --last;
        for (std::size_t i = 2; i < last; ++i) {
            Item item;
            std::string_view text = sp[i];
            std::size_t c = text.find(':');
            // An item with a colon is written only when the field named after it is not blank; the
            // text before the colon, with '%' removed, is also kept as parts to join.
            if (c != std::string_view::npos) {
                item.conditional = true;
                item.condition = makeRef(withoutSigil(text.substr(c + 1)));
                std::string before;
                for (char ch : text.substr(0, c))
                    if (ch != '%')
                        before.push_back(ch);
                item.joinedParts = makeParts(before);
                text = text.substr(0, c);
            }
            if (text.empty()) {
                item.kind = Kind::Empty;
            } else if (text[0] == '$') {
                item.kind = Kind::FieldValue;
                item.ref = makeRef(text.substr(1));
            } else if (text[0] == '%') {
                item.kind = Kind::Composite;
                item.parts = makeParts(text.substr(1));
            } else if (text[0] == '&') {
                // Only &HL and &LX count; any other & item gives an empty element.
                item.kind = text == "&HL" ? Kind::HlCounter : text == "&LX" ? Kind::LxCounter : Kind::OtherCounter;
            } else if (text[0] == '!') {
                item.kind = Kind::Required;
                item.ref = makeRef(text.substr(1));
            } else {
                item.kind = Kind::Literal;
                item.literal = std::string(text);
            }
            p.items.push_back(std::move(item));
        }
        patterns_.push_back(std::move(p));
    }
}

SegmentBuilder::Ref SegmentBuilder::makeRef(std::string_view name) const
{
    Ref r;
    r.name = base::upperCase(base::trimBlanks(name));
    // A name that matches no field gets the index -1, which reads as empty.
    auto it = byName_.find(r.name);
    r.index = it == byName_.end() ? -1 : it->second;
    return r;
}

long SegmentBuilder::resolve(const Ref& ref, long line) const
{
    if (line <= 0)
        return ref.index;
    const std::size_t at = static_cast<std::size_t>(line - 1);
    if (ref.byLine.size() <= at) {
        const std::size_t from = ref.byLine.size();
        ref.byLine.resize(at + 1);
        for (std::size_t k = from; k <= at; ++k) {
            auto it = byName_.find(ref.name + std::to_string(k + 1));
            ref.byLine[k] = it == byName_.end() ? -1 : it->second;
        }
    }
    return ref.byLine[at];
}

std::string SegmentBuilder::valueOf(const Ref& ref, long line) const
{
    const long i = resolve(ref, line);
    // A field that cannot be found reads as empty.
    return i < 0 ? std::string() : fields_[static_cast<std::size_t>(i)].value.str();
}

// A value as it goes into an element: the output's own delimiters inside data would cut
// the element or the segment in two, so they are written as blanks.
std::string SegmentBuilder::fieldText(const Ref& ref, long line, bool inComposite)
{
    std::string v = valueOf(ref, line);
    // The component separator is blanked only inside composites, where it separates the parts.
    replaced_ += blankDelimiters(v, inComposite, repetition_);
    return v;
}

std::vector<SegmentBuilder::Part> SegmentBuilder::makeParts(std::string_view text) const
{
    std::vector<Part> parts;
    // Parts are split at ';'; those starting with '$' are field references and the rest are
    // literal text.
    for (const std::string& t : base::splitAt(text, ';')) {
        Part part;
        if (!t.empty() && t[0] == '$') {
            part.isField = true;
            part.ref = makeRef(std::string_view(t).substr(1));
        } else {
            part.text = t;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

std::string SegmentBuilder::joinParts(const std::vector<Part>& parts, long line, bool upToLastNonBlank)
{
    std::vector<std::string> texts;
    texts.reserve(parts.size());
    // keep marks the end of the last non-blank part. With upToLastNonBlank the parts "A", "", "B",
    // "" give "A::B"; without it they give "A::B:".
    std::size_t keep = 0;
    for (const Part& part : parts) {
        texts.push_back(part.isField ? base::trimBlanks(fieldText(part.ref, line, true)) : part.text);
        if (!base::isBlank(texts.back()))
            keep = texts.size();
    }
    if (!upToLastNonBlank)
        keep = texts.size();
    std::string out;
    for (std::size_t i = 0; i < keep; ++i) {
        if (i)
            out += ':';
        out += texts[i];
    }
    return out;
}

bool SegmentBuilder::evaluate(const Item& item, long line, long& lx, std::string& out)
{
    switch (item.kind) {
    case Kind::Empty: out.clear(); break;
    case Kind::FieldValue: out = fieldText(item.ref, line, false); break;
    case Kind::Composite: out = joinParts(item.parts, line, true); break;
    case Kind::HlCounter: out = std::to_string(++hl_); break;
    case Kind::LxCounter: out = std::to_string(++lx); break;
    case Kind::OtherCounter: out.clear(); break;
    // A blank required field is the only case that returns false, which makes buildPattern drop
    // the whole segment.
    case Kind::Required:
        out = fieldText(item.ref, line, false);
        if (base::isBlank(out))
            return false;
        break;
    case Kind::Literal: out = item.literal; break;
    }
    return true;
}

void SegmentBuilder::buildPattern(const Pattern& p, long line, long& lx, std::string& out)
{
    // A segment condition that reads blank skips the segment before any counter moves.
    if (p.hasCondition && base::isBlank(valueOf(p.condition, line)))
        return;
    // Counters move only for segments that are written: a skipped HL must not leave a gap
    // in the numbering that the parent references rely on.
    const long hlBefore = hl_, lxBefore = lx;
    elements_.clear();
    std::string value;
    for (const Item& item : p.items) {
        if (!evaluate(item, line, lx, value)) {
            hl_ = hlBefore;
            lx = lxBefore;
            return;
        }
        if (item.conditional) {
            // The item's condition is always read by its plain name, not per line. When it is
            // blank, the element is left empty and the remaining items of the pattern are not
            // read.
            if (base::isBlank(valueOf(item.condition, 0))) {
                elements_.emplace_back();
                break;
            }
            value = base::trimBlanks(value);
            const std::string joined = joinParts(item.joinedParts, line, false);
            // The joined text replaces the value when it begins with it: the value "AB" with
            // joined "AB:CD" becomes "AB:CD".
            if (joined.compare(0, value.size(), value) == 0)
                value += joined.substr(value.size());
        }
        elements_.push_back(base::trimBlanks(value));
    }
    // Empty elements at the end are left out; a segment with none left is not written, and the
    // counters go back as they are for a skipped segment.
    std::size_t last = elements_.size();
    while (last > 0 && elements_[last - 1].empty())
        --last;
    if (last == 0) {
        hl_ = hlBefore;
        lx = lxBefore;
        return;
    }
    out += p.id;
    for (std::size_t i = 0; i < last; ++i) {
        out += '*';
        out += elements_[i];
        // Long elements are still written; they are only counted for the summary.
        if (elements_[i].size() > kLongestStandardElement) {
            ++longElements_;
            if (elements_[i].size() > longest_)
                longest_ = elements_[i].size();
        }
    }
    out += '~';
    if (crlf_)
        out += "\r\n";
    ++segments_;
}

void SegmentBuilder::buildRecord(long r, long total, std::string& out)
{
    long lx = 0;
    // The line group count sets how many passes the level 3 patterns get; at least one pass is
    // made even with no line groups.
    const long lines = lineGroupCount(fields_);
    for (long level = 1; level <= 4; ++level) {
        // Level 1 goes only with the first record and level 4 only with the record whose number
        // equals the total.
        if ((level == 1 && r != 1) || (level == 4 && r != total))
            continue;
        const long passes = level == 3 ? std::max(1L, lines) : 1;
        for (long n = 1; n <= passes; ++n)
            for (const Pattern& p : patterns_)
                if (p.level == level)
                    buildPattern(p, level == 3 ? n : 0, lx, out);
    }
}

} // namespace parser
