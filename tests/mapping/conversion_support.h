#pragma once
// Converting a fixture with a generated map, and reading the same fixture independently,
// so the columns a map fills can be checked against the segments they name.

#include "mapping/generator.h"

#include <map>
#include <string>
#include <vector>

namespace maptest {

// An interchange split the plain way: terminator, element and component separators from
// the fixed ISA positions.
struct Segments {
    std::vector<std::vector<std::string>> segs;
    char component = ':';

    // Index of the first segment at or after `from` with this ID and, when given, element
    // `qualElement` equal to `qual`; -1 when there is none.
    int find(const std::string& id, int from = 0, int qualElement = 0, const std::string& qual = {}) const;
    // Element e of segment i (empty when absent); component c of it when c > 0.
    std::string el(int i, int e, int c = 0) const;
};
Segments readSegments(const std::string& path);

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // The value of the first column with that name; fails the test when the column is absent.
    std::string at(std::size_t row, const std::string& column) const;
};

// Runs "X12,CSV" over a fixture of tests/data/x12 with the map text, header row on.
CsvTable convert(const std::string& fixture, const std::string& mapText);

std::string fixturePath(const std::string& name);

// A generated map with the generator's defaults (every optional group, ten service lines).
std::string generatedMap(int kind, mapping::MapVersion version, const mapping::TemplateAnswers& a = {});

} // namespace maptest
