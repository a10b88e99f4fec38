#pragma once
// An interchange as JSON without a map: interchanges, groups, sets, loops, segments,
// elements and components, written as the segments are read, so memory stays bounded by
// the depth of the nesting, not by the size of the file.
//
// A segment is {"id":"NM1","elements":["85","2",...]}; an element holding components is an
// array of them. A set is {"type":ST01,"header":ST,"segments":[...],"loops":[...],
// "trailer":SE}; its segments before the first loop are in "segments". Loops follow the HL
// hierarchy: {"loop":"HL","id":HL01,"parent":HL02,"level":HL03,"segments":[the HL and what
// follows it],"loops":[its children]}. A group is {"header":GS,"sets":[...],"trailer":GE},
// an interchange {"header":ISA,"segments":[segments outside any group],"groups":[...],
// "trailer":IEA}. A trailer missing at the end of the bytes is null.

#include "base/output_file.h"

#include <string_view>

namespace parser {

enum class StructureLayout {
    Document, // one JSON document: {"interchanges":[...]}
    SetLines, // one line per set: {"interchange":ISA,"group":GS,"set":{...}}
};

struct StructureSummary {
    long interchanges = 0;
    long sets = 0;
    long segments = 0;
};

// Writes the interchanges found in bytes to out. Bytes before the first ISA and segments
// outside any interchange are passed over.
StructureSummary writeStructureJson(std::string_view bytes, base::TextSink& out, StructureLayout layout);

} // namespace parser
