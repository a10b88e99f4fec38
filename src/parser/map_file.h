#pragma once
// The map file: which values a conversion takes from which segments, how they group into
// records, and the segment patterns that build X12 from records.

#include "parser/field_value.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parser {

inline constexpr std::size_t kFieldPositions = 19;
inline constexpr std::size_t kSegmentItems = 30;
// Service lines a map may name: far beyond any real claim (837I allows 999), and a bound
// that keeps a mistyped number from sizing tables by the billion.
inline constexpr long kMaxServiceLine = 9999;

// Positions of a FIELD= line, 0-based.
enum FieldPosition : std::size_t {
    kName = 0,
    kWidth,
    kSegment,
    kQualifier,
    kQualifierPosition,
    kElementPosition,
    kSubelementPosition,
    kConditionField,
    kOccurrence,
    kLevel,
    kServiceLine,
    kDescription,
    kDataStart,
    kDataLength,
    kFunction,
    kPreviousSegment,
    kPreviousQualifier,
    kPreviousQualifierPosition,
    kToggleOff,
};

struct Field {
    // Run state and the numbers read from the positions come first: the engine and the
    // writers touch these for every segment and record, the texts below far less often.
    FieldValue value;
    long counter = 0;
    long level = 0;
    long serviceLine = 0;
    long elementPosition = 0;
    long subelementPosition = 0;
    long qualifierPosition = 0;
    long occurrence = 0;
    long previousQualifierPosition = 0;
    bool hasServiceLine = false; // position 11 not empty
    bool hasQualifier = false;   // position 4 not blank
    bool hasFunction = false;    // position 15 not empty
    bool hasPreviousSegment = false; // position 16 not empty
    std::vector<std::string> qualifierCodes;
    std::string condition; // position 8 with blanks removed

    std::array<std::string, kFieldPositions> pos;
    std::size_t positionsPresent = 0; // how many positions the line gave

    const std::string& name() const { return pos[kName]; }
    const std::string& segment() const { return pos[kSegment]; }
    void derive();
};

using SegmentPattern = std::array<std::string, kSegmentItems>;

struct KeyList {
    std::vector<std::string> items; // item 1 is a segment ID; empty items are placeholders
    bool present() const { return !items.empty(); }
};

struct MapLine {
    std::size_t number = 0;
    std::string text;
};

struct MapFile {
    std::string path;
    std::size_t fileSize = 0;
    std::size_t lineCount = 0;
    std::string transactionType;
    std::string version;
    KeyList keyField, keyHeader, keyLine, keyTrailer, keyDoc;
    std::vector<Field> fields;
    std::vector<SegmentPattern> segments;
    std::vector<std::vector<std::string>> screens;
    std::vector<std::string> rawLines;  // the map as cut into lines, for the map log
    std::vector<std::string> warnings;  // lines outside the format, said in the parse log
    std::string text;                   // the whole file, for the envelope keys
};

// Reads a map from its text.
MapFile parseMap(std::string_view text);
// Reads a map file; nothing when no file of that name can be read.
std::optional<MapFile> loadMap(const std::string& path);

// The text after "key" on the first line that starts with it, exactly as written.
std::string envelopeValue(std::string_view mapText, std::string_view key);

// Parses one FIELD= value (the text after "FIELD="); positions past the last one a field
// has are ignored.
Field parseField(std::string_view value);
// How many comma-separated positions a FIELD= value gives.
std::size_t fieldPositionCount(std::string_view value);

} // namespace parser
