/*
 * Scans XML text with plain string searches rather than a parser. A byte-by-byte state machine
 * turns each CLAIM element into a record of flat name/value pairs, while tag walks find the BATCH
 * content, the first value of a tag and the largest service-line count. forEachTag passes each tag
 * name and the offset after it to a callback, which stops the walk by returning false.
 * decodeXmlText turns the five predefined entities back into characters in every stored or found
 * value. Tag names are compared exactly in the record reader and the line counters, but
 * upper-cased in batchElement and firstTagValue.
 */
#include "parser/xml_input.h"

#include "base/text.h"


namespace parser {

namespace {

struct Entity {
    std::string_view name;
    char c;
};
// Tried in this order at each "&"; a match consumes the whole entity, so "&amp;lt;" decodes once
// to "&lt;" and is not decoded again.
constexpr Entity kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

// True when a, with its ASCII lower-case letters raised, equals upper; upper must already be upper
// case, so "Batch" matches "BATCH".
bool equalUpper(std::string_view a, std::string_view upper)
{
    if (a.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

// Walks the tags of a text: name (without "<" and ">") and the offset after the ">".
template <typename F>
void forEachTag(std::string_view text, F&& f)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos)
            return;
        std::size_t gt = text.find('>', lt + 1);
        // A "<" with no ">" after it ends the walk, as does a false return from f.
        if (gt == std::string_view::npos)
            return;
        if (!f(text.substr(lt + 1, gt - lt - 1), gt + 1))
            return;
        pos = gt + 1;
    }
}

} // namespace

std::string decodeXmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            bool done = false;
            for (const Entity& e : kEntities) {
                if (text.compare(i, e.name.size(), e.name) == 0) {
                    out.push_back(e.c);
                    i += e.name.size();
                    done = true;
                    break;
                }
            }
            // An "&" that starts none of the entities falls through and is copied as it stands.
            if (done)
                continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

bool XmlRecords::read(const Store& store, const EndRecord& endRecord, const std::function<void(std::size_t)>& progress)
{
    enum State { Outside, TagName, Value, AfterLt, Closing };
    State state = Outside;
    std::string name, value;
    bool inClaim = false;
    opened_ = closed_ = 0;
    error_.clear();
    // Progress is reported about once per MiB of input, with the offset reached.
    const std::size_t step = 1 << 20;
    std::size_t nextReport = step;

    // The whole text is read, the first byte included: a declaration or comment is passed
    // over by its name, so a byte-order mark in front of "<?xml" does no harm.
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        const char c = bytes_[i];
        if (progress && i >= nextReport) {
            progress(i);
            nextReport += step;
        }
        // Line breaks are dropped in every state, values included: "a\r\nb" between tags is stored
        // as "ab".
        if (c == '\r' || c == '\n')
            continue;
        switch (state) {
        case Outside:
            if (c == '<') {
                name.clear();
                state = TagName;
            }
            break;
        case TagName:
            if (c != '>') {
                name.push_back(c);
                break;
            }
            // Record tags are compared case-sensitively; a CLAIM opened inside another fails the
            // read as the outer one not being closed.
            if (name == "CLAIM") {
                if (inClaim) {
                    error_ = "CLAIM element " + std::to_string(opened_) + " is not closed";
                    return false;
                }
                inClaim = true;
                ++opened_;
                name.clear();
                state = Outside;
            } else if (name == "EXPORTDATA" || name == "LINELEVEL") {
                name.clear();
                // Container tags are passed over so that the flat elements inside them are read as
                // values.
                state = Outside;
            } else if (name == "/CLAIM") {
                // The record ends at its own closing tag: waiting for the next "<" would lose
                // the last record of a file that ends right after it.
                if (!inClaim) {
                    error_ = "closing CLAIM tag without an opening one after CLAIM element " +
                             std::to_string(opened_);
                    return false;
                }
                inClaim = false;
                ++closed_;
                endRecord();
                value.clear();
                name.clear();
                state = Outside;
            } else if (!name.empty() && (name[0] == '/' || name[0] == '?' || name[0] == '!')) {
                // Closing tags of containers, the declaration and comments hold no value; read
                // as a value they would swallow the opening of the element after them.
                name.clear();
                state = Outside;
            } else {
                // Any other tag opens a flat element; its name keeps everything between "<" and
                // ">", attributes included.
                value.clear();
                state = Value;
            }
            break;
        case Value:
            // The value ends at the next "<"; the bytes from there up to a "/" are not kept, and
            // the element is stored at the following ">" whatever name the closing tag has.
            if (c == '<')
                state = AfterLt;
            else
                value.push_back(c);
            break;
        case AfterLt:
            if (c == '/')
                state = Closing;
            break;
        case Closing:
            if (c == '>') {
                store(name, decodeXmlText(value));
                value.clear();
                name.clear();
                state = Outside;
            }
            break;
        }
    }
    // Text that ends inside a CLAIM fails the read after every earlier record has already been
    // stored and ended.
    if (inClaim) {
        error_ = "CLAIM element " + std::to_string(opened_) + " is not closed";
        return false;
    }
    return true;
}

std::optional<std::string_view> batchElement(std::string_view bytes)
{
    std::optional<std::size_t> start;
    std::size_t end = bytes.size();
    forEachTag(bytes, [&](std::string_view name, std::size_t after) {
        // Tags before the first BATCH are skipped; after it, the walk stops at the first /BATCH.
        if (!start) {
            if (equalUpper(name, "BATCH"))
                start = after;
            return true;
        }
        if (equalUpper(name, "/BATCH")) {
            // after is past ">", so subtracting the name and its two brackets gives the offset of
            // "<": for "<BATCH>x</BATCH>" start is 7, after is 16, end is 16 - 6 - 2 = 8 and the
            // content is "x".
            end = after - name.size() - 2;
            return false;
        }
        return true;
    });
    if (!start)
        return std::nullopt;
    return bytes.substr(*start, end - *start);
}

std::optional<std::string> firstTagValue(std::string_view text, std::initializer_list<std::string_view> names)
{
    std::optional<std::string> found;
    forEachTag(text, [&](std::string_view name, std::size_t after) {
        for (std::string_view n : names) {
            // Blanks around the tag name are trimmed first; the first matching tag stops the walk
            // even when its value is empty.
            if (equalUpper(base::trimBlanks(name), n)) {
                std::size_t lt = text.find('<', after);
                found = decodeXmlText(text.substr(after, lt == std::string_view::npos ? std::string_view::npos
                                                                                      : lt - after));
                return false;
            }
        }
        return true;
    });
    return found;
}

std::optional<long> lineLevelMaximum(std::string_view bytes)
{
    std::optional<long> best;
    bool inside = false;
    std::string stem;
    bool haveStem = false;
    long lines = 0;
    forEachTag(bytes, [&](std::string_view name, std::size_t) {
        // Names are compared exactly here, and inner closing tags are never counted.
        if (name == "LINELEVEL") {
            inside = true;
            haveStem = false;
            lines = 0;
        } else if (name == "/LINELEVEL") {
            if (inside && (!best || lines > *best))
                best = lines;
            // A closing LINELEVEL without an opening one still makes the result 0 instead of
            // nothing.
            if (!best)
                best = 0;
            inside = false;
        } else if (inside && !name.empty() && name[0] != '/') {
            // For <LINELEVEL><REV1>..</REV1><REV2>..</REV2></LINELEVEL> the stem is "REV" and both
            // inner tags count, giving 2.
            if (!haveStem) {
                stem = std::string(name.substr(0, name.size() - 1));
                haveStem = true;
            }
            if (name.substr(0, stem.size()) == stem)
                ++lines;
        }
        return true;
    });
    // A LINELEVEL left open at the end of the text still counts.
    if (inside && (!best || lines > *best))
        best = lines;
    return best;
}

long numberedTagMaximum(std::string_view bytes, std::string_view stem)
{
    long best = 0;
    // An empty stem would match every tag, so it yields 0 at once.
    if (stem.empty())
        return 0;
    forEachTag(bytes, [&](std::string_view name, std::size_t) {
        if (name.size() > stem.size() && name.substr(0, stem.size()) == stem) {
            std::string_view digits = name.substr(stem.size());
            // At most six digits keep std::stol within the range of long; "IREVCODE12" gives 12,
            // while "IREVCODEX" is passed over.
            if (digits.size() <= 6 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
                long k = std::stol(std::string(digits));
                if (k > best)
                    best = k;
            }
        }
        return true;
    });
    return best;
}

} // namespace parser
