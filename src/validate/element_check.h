#pragma once
// The checks of one segment's elements against its rule: usage, type, length, characters,
// codes, dates and times, repetitions, components and the syntax notes.

#include "validate/guide.h"
#include "x12/reader.h"

#include <functional>
#include <string>
#include <string_view>

namespace validate {

struct ElementProblem {
    int element = 0, component = 0, repetition = 0;
    const ElementRule* rule = nullptr; // null for an element the segment does not define
    std::string code;                  // IK403
    std::string value;                 // the bad value, cut to 99 bytes
    std::string text;
    bool rejects = true;
};

struct SeparatorSet {
    char element = '*';
    char component = ':';
    char repetition = 0; // 0: the interchange has none
};

// Calls report once per problem, in element order. externalCodes counts the values whose
// code list lies outside the guide and so is not checked.
void checkSegmentElements(const SegmentRule& rule, const x12::ElementList& elements, const SeparatorSet& separators,
                          const std::function<void(ElementProblem&&)>& report, std::size_t& externalCodes);

// "Diagnosis Code (HI01-2)": how texts name an element.
std::string elementLabel(const ElementRule& rule);

// Whether a value is a valid date (CCYYMMDD or YYMMDD) or time (HHMM, HHMMSS, HHMMSSd..).
bool validDate(std::string_view value);
bool validTime(std::string_view value);

} // namespace validate
