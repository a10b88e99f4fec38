// An interchange's structure as JSON, compared as the bytes --json and --json-lines write.

#include "parser/structure_json.h"
#include "support/interchange.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Layout defaults to Document, one JSON document for the whole text.
std::string structure(const std::string& x12, parser::StructureLayout layout = parser::StructureLayout::Document)
{
    base::StringSink out;
    parser::writeStructureJson(x12, out, layout);
    return out.text();
}

// The JSON of a segment of plain elements, for building expectations.
std::string seg(const std::string& id, const std::vector<std::string>& elements)
{
    // Elements go in as given, without escaping or components, which suits the plain values these
    // tests expect.
    std::string s = "{\"id\":\"" + id + "\",\"elements\":[";
    for (std::size_t i = 0; i < elements.size(); ++i)
        s += (i ? ",\"" : "\"") + elements[i] + "\"";
    return s + "]}";
}

// ISA elements keep their padding blanks, and ISA16 stays a plain string.
const std::string kIsaJson = seg("ISA", {"00", "          ", "00", "          ", "ZZ", "SENDER         ", "ZZ",
                                         "RECEIVER       ", "240101", "1200", "^", "00501", "000000001", "0", "P", ":"});
const std::string kGsJson = seg("GS", {"HC", "S", "R", "20240101", "1200", "1", "X", "005010X222A1"});
const std::string kStJson = seg("ST", {"837", "0001", "005010X222A1"});

} // namespace

// Loops nest by HL02: a child inside its parent, a sibling beside it, a return to a level
// further up closes the loops below it.
TEST(StructureJson, LoopsFollowTheHlHierarchy)
{
    // HL*2*1 nests under 1 and HL*3*2 under 2. HL*4*1 closes loop 3 and 2 and sits beside 2, and
    // HL*5 with no parent starts a new top-level loop. BHT, before any HL, stays in the set's own
    // segments.
    const std::string x12 = x12test::interchange({x12test::set(
        "837", "0001",
        {"BHT*0019*00*1", "HL*1**20*1", "NM1*85*2*CLINIC", "HL*2*1*22*1", "SBR*P", "HL*3*2*23*0", "PAT*19",
         "CLM*A1*10", "HL*4*1*22*0", "SBR*S", "HL*5**20*1"})});
    auto loop = [](const std::string& id, const std::string& parent, const std::string& level,
                   const std::vector<std::string>& segments, const std::string& children) {
        std::string s = "{\"loop\":\"HL\",\"id\":\"" + id + "\",\"parent\":\"" + parent + "\",\"level\":\"" + level +
                        "\",\"segments\":[";
        for (std::size_t i = 0; i < segments.size(); ++i)
            s += (i ? "," : "") + segments[i];
        return s + "],\"loops\":[" + children + "]}";
    };
    const std::string loops =
        loop("1", "", "20", {seg("HL", {"1", "", "20", "1"}), seg("NM1", {"85", "2", "CLINIC"})},
             loop("2", "1", "22", {seg("HL", {"2", "1", "22", "1"}), seg("SBR", {"P"})},
                  loop("3", "2", "23",
                       {seg("HL", {"3", "2", "23", "0"}), seg("PAT", {"19"}), seg("CLM", {"A1", "10"})}, "")) +
                 "," + loop("4", "1", "22", {seg("HL", {"4", "1", "22", "0"}), seg("SBR", {"S"})}, "")) +
        "," + loop("5", "", "20", {seg("HL", {"5", "", "20", "1"})}, "");
    // SE01 is 13: ST, the 11 body segments and SE. The document ends with one newline.
    const std::string expected = "{\"interchanges\":[{\"header\":" + kIsaJson + ",\"segments\":[],\"groups\":[{\"header\":" +
                                 kGsJson + ",\"sets\":[{\"type\":\"837\",\"header\":" + kStJson + ",\"segments\":[" +
                                 seg("BHT", {"0019", "00", "1"}) + "],\"loops\":[" + loops + "],\"trailer\":" +
                                 seg("SE", {"13", "0001"}) + "}],\"trailer\":" + seg("GE", {"1", "1"}) +
                                 "}],\"trailer\":" + seg("IEA", {"1", "000000001"}) + "}]}\n";
    EXPECT_EQ(structure(x12), expected);
}

TEST(StructureJson, ComponentsAreArraysAndValuesAreEscaped)
{
    // SV1's first element has components. The NTE holds a quote, a backslash and byte 0x92, and
    // REF ends in an empty element.
    const std::string x12 = x12test::interchange(
        {x12test::set("837", "0001", {"SV1*HC:99213:25*100", "NTE*ADD*SAY \"HI\" \\ O\x92" "BRIEN", "REF*EA*"})});
    const std::string out = structure(x12);
    EXPECT_NE(out.find("{\"id\":\"SV1\",\"elements\":[[\"HC\",\"99213\",\"25\"],\"100\"]}"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"id\":\"NTE\",\"elements\":[\"ADD\",\"SAY \\\"HI\\\" \\\\ O\\u2019BRIEN\"]}"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("{\"id\":\"REF\",\"elements\":[\"EA\",\"\"]}"), std::string::npos) << out;
    // ISA16 is the component separator, not a composite of two empty components.
    EXPECT_NE(out.find("\"P\",\":\"]}"), std::string::npos) << out;
}

// One line per set, each carrying the ISA and GS that enclose it; segments outside any set
// get lines of their own.
TEST(StructureJson, SetLinesCarryTheirEnvelope)
{
    // TA1 sits between ISA and GS, outside any set.
    const std::string x12 = x12test::isa() + "TA1*000000100*030809*0823*A*000~" +
                            "GS*HC*S*R*20240101*1200*1*X*005010X222A1~" +
                            x12test::set("837", "0001", {"BHT*0019"}) + x12test::set("837", "0002", {"HL*1**20*1"}) +
                            "GE*2*1~IEA*1*000000001~";
    const std::string out = structure(x12, parser::StructureLayout::SetLines);
    // The TA1 line has group null, and each set line repeats the ISA and GS JSON in full.
    const std::string expected =
        "{\"interchange\":" + kIsaJson + ",\"group\":null,\"segments\":[" +
        seg("TA1", {"000000100", "030809", "0823", "A", "000"}) + "]}\n" + "{\"interchange\":" + kIsaJson +
        ",\"group\":" + kGsJson + ",\"set\":{\"type\":\"837\",\"header\":" + kStJson + ",\"segments\":[" +
        seg("BHT", {"0019"}) + "],\"loops\":[],\"trailer\":" + seg("SE", {"3", "0001"}) + "}}\n" +
        "{\"interchange\":" + kIsaJson + ",\"group\":" + kGsJson + ",\"set\":{\"type\":\"837\",\"header\":" +
        seg("ST", {"837", "0002", "005010X222A1"}) +
        ",\"segments\":[],\"loops\":[{\"loop\":\"HL\",\"id\":\"1\",\"parent\":\"\",\"level\":\"20\",\"segments\":[" +
        seg("HL", {"1", "", "20", "1"}) + "],\"loops\":[]}],\"trailer\":" + seg("SE", {"3", "0002"}) + "}}\n";
    EXPECT_EQ(out, expected);
}

// A file cut off in the middle still gives a whole document: what is missing is null.
TEST(StructureJson, MissingTrailersAreNullAndEachInterchangeHasItsOwnDelimiters)
{
    // The set has no SE, and neither GE nor IEA follows. The last segment has no terminator.
    const std::string cut = x12test::isa() + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~ST*837*0001~HL*1**20*1~NM1*85";
    const std::string out = structure(cut);
    // Set, group and interchange each close with a null trailer.
    EXPECT_NE(out.find("],\"loops\":[]}],\"trailer\":null}],\"trailer\":null}],\"trailer\":null}]}\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(seg("NM1", {"85"})), std::string::npos) << out;

    // The second interchange uses '|' between elements, '^' between components and a newline
    // between segments. Only its own ISA tells the writer so.
    const std::string two = x12test::interchange({x12test::set("837", "0001", {"REF*EA*1"})}) + "\r\n" +
                            x12test::isaWithSeparators('|', '^', '\n') + "GS|HC|S\nST|999|0002\nAK1|HC^X|1\n";
    const std::string both = structure(two);
    EXPECT_NE(both.find("{\"id\":\"AK1\",\"elements\":[[\"HC\",\"X\"],\"1\"]}"), std::string::npos) << both;
    EXPECT_NE(both.find("{\"id\":\"REF\",\"elements\":[\"EA\",\"1\"]}"), std::string::npos) << both;
}

namespace {
// Records the size of every write, to see the text go out as it is made.
class CountingSink : public base::TextSink {
public:
    void write(std::string_view text) override
    {
        // total sums the bytes, largest keeps the biggest single write and writes counts the
        // calls.
        total += text.size();
        largest = std::max(largest, text.size());
        ++writes;
    }
    std::size_t total = 0, largest = 0, writes = 0;
};
} // namespace

TEST(StructureJson, LargeSetsAreWrittenAsTheyAreRead)
{
    std::vector<std::string> body;
    // 40,000 HL and NM1 pairs make one set whose JSON passes 4 MiB.
    for (int i = 1; i <= 40000; ++i) {
        body.push_back("HL*" + std::to_string(i) + "**20*1");
        body.push_back("NM1*85*2*PROVIDER NUMBER " + std::to_string(i) + "*****XX*1234567893");
    }
    const std::string x12 = x12test::interchange({x12test::set("837", "0001", body)});
    for (auto layout : {parser::StructureLayout::Document, parser::StructureLayout::SetLines}) {
        CountingSink sink;
        parser::writeStructureJson(x12, sink, layout);
        EXPECT_GT(sink.total, 4u << 20);
        // No single write reaches 256 KiB, so the output cannot have been one buffer for the set.
        EXPECT_LT(sink.largest, 256u << 10) << "the whole set was held before it was written";
    }
}
