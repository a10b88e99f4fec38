#pragma once
// Turns one record's field values into X12 segments through the map's SEGMENT= patterns.

#include "parser/map_file.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parser {

class SegmentBuilder {
public:
    // fields is the table the records are read into; it must outlive the builder and keep
    // its size. crlf puts CR LF after every segment; repetition is the interchange's repetition
    // separator (0 when it has none), which values may not carry either.
    SegmentBuilder(const std::vector<Field>& fields, const std::vector<SegmentPattern>& patterns, bool crlf,
                   char repetition = 0);

    // Appends the segments of record r of total to out.
    void buildRecord(long r, long total, std::string& out);

    long segmentsWritten() const { return segments_; }
    // Delimiter characters found in field values and written as blanks.
    long delimitersReplaced() const { return replaced_; }
    // Elements longer than the longest element the X12 standards define, and the longest.
    long longElements() const { return longElements_; }
    std::size_t longestElement() const { return longest_; }
    // Texts for the parse log about patterns that can never be written.
    const std::vector<std::string>& patternWarnings() const { return warnings_; }

private:
    struct Ref {
        std::string name;                 // upper-cased, blanks removed at both ends
        long index = -1;                  // the field without a line number
        mutable std::vector<long> byLine; // index of name + n, filled as lines are met
    };
    struct Part {
        bool isField = false;
        std::string text;
        Ref ref;
    };
    enum class Kind { Empty, FieldValue, Composite, HlCounter, LxCounter, OtherCounter, Required, Literal };
    struct Item {
        Kind kind = Kind::Empty;
        std::string literal;
        Ref ref;
        std::vector<Part> parts;
        bool conditional = false;
        Ref condition;                 // looked up as written, never with a line number
        std::vector<Part> joinedParts; // the text before ":" split at ";"
    };
    struct Pattern {
        long level = 0;
        std::string id;
        bool hasCondition = false;
        Ref condition;
        std::vector<Item> items;
    };

    Ref makeRef(std::string_view name) const;
    long resolve(const Ref& ref, long line) const;
    std::string valueOf(const Ref& ref, long line) const;
    std::string fieldText(const Ref& ref, long line, bool inComposite);
    std::vector<Part> makeParts(std::string_view text) const;
    std::string joinParts(const std::vector<Part>& parts, long line, bool upToLastNonBlank);
    // Evaluates an item; false when a required value is blank.
    bool evaluate(const Item& item, long line, long& lx, std::string& out);
    void buildPattern(const Pattern& p, long line, long& lx, std::string& out);

    const std::vector<Field>& fields_;
    std::unordered_map<std::string, long> byName_;
    std::vector<Pattern> patterns_;
    bool crlf_;
    char repetition_;
    long hl_ = 0;
    long segments_ = 0;
    long replaced_ = 0;
    long longElements_ = 0;
    std::size_t longest_ = 0;
    std::vector<std::string> warnings_;
    std::vector<std::string> elements_;
};

} // namespace parser
