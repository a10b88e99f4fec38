#pragma once
// Small 835 remittances for the remittance tests, loaded as the viewer loads them.

#include "sets/remittance/remit_fields.h"
#include "support/interchange.h"
#include "table/segment_table.h"

#include <string>
#include <vector>

namespace remittest {

// The header every small remittance starts with.
inline std::vector<std::string> header()
{
    return {"BPR*I*945.00*C*ACH*CCP*01*888999777*DA*24681012*1935665544**01*111333555*DA*144444*20240110",
            "TRN*1*7170066655*1935665544",
            "REF*EV*RECEIVER1",
            "DTM*405*20240109",
            "N1*PR*RUSHMORE LIFE",
            "N3*10 SOUTH AVENUE",
            "N4*RAPID CITY*SD*55111",
            "N1*PE*ACME MEDICAL CENTER*XX*5544667733",
            "N3*1 CLINIC ROAD",
            "N4*TOWN*NY*10001",
            "REF*TJ*777667755"};
}

// One 835 set in one interchange: the header, then the given segments.
inline std::string remittance(const std::vector<std::string>& body, bool withHeader = true)
{
    std::vector<std::string> all = withHeader ? header() : std::vector<std::string>{};
    all.insert(all.end(), body.begin(), body.end());
    return x12test::interchange({x12test::set("835", "1001", all)});
}

inline viewer::SegmentTable load(const std::string& text)
{
    return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
}

// A table with the field lookup over it (the table outlives the lookup).
struct Loaded {
    viewer::SegmentTable table;
    sets::RemitFields fields;
    explicit Loaded(const std::string& text)
        : table(load(text)), fields(table, viewer::buildItemIndex(table, viewer::ItemField::Set))
    {
    }
    Loaded(const Loaded&) = delete;
};

} // namespace remittest
