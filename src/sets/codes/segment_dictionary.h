#pragma once
// The small built-in segment dictionary: per transaction type the segments and elements
// the views translate, with their code lists. Not an implementation guide.

#include "sets/codes/code_tables.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sets {

struct DictionaryElement {
    int element = 0;
    int component = 0; // 0 when the entry is the whole element
    std::string kind;  // "E" for an element with a code list
    std::string name;
    std::string requirement;
    sets::CodeList codes;
    std::string single; // the single value of an element without a list
};

struct DictionaryRow {
    int row = 0;
    std::string id, description, area, position, loop, requirement, maxUse;
    std::vector<DictionaryElement> elements;
};

struct DictionaryTable {
    int rows = 0; // the array's size
    std::vector<DictionaryRow> present;
};

// Tables 1 to 7; anything else gives nullptr.
const DictionaryTable* dictionaryTable(int table);
const DictionaryRow* dictionaryRow(int table, int row);

// The query of the dictionary. Kind 1: with row and element, 1 for a code-list element (0
// otherwise); with element 0, the number of elements of the row; with row 0, the number of
// rows of the table. Kind 2: the number of codes. Absent rows, elements or lists give nothing.
std::optional<int> dictionaryQuery(int row, int element, int component, int table, int kind);
// Kind 3: the list as pairs of code and text; empty when absent.
std::vector<std::pair<std::string, std::string>> dictionaryCodes(int row, int element, int component, int table);

// A code's text in a list of the dictionary, by the whole-code rule; "" when not listed.
std::string dictionaryCodeText(int table, int row, int element, int component, std::string_view code);
// The 277 entity identifier (table 7, row 14, STC01-3): exact comparison, "" when not listed.
std::string entityText(std::string_view code);

} // namespace sets
