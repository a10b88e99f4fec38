// JSON Lines through a map: every built-in map over every fixture, in the record layout and
// with SL and ML, must write in each object exactly the values of the matching CSV row, and
// the JSON read back must generate the X12 the CSV generates. Bad JSON sources are refused
// line by line.
//
// With X12_JSON_DUMP_DIR set, the outputs are also written there, for a reader outside
// this program to check (tests/cli/json_lines_check.sh).

#include "fixture_maps.h"
#include "base/text.h"
#include "parser/driver.h"
#include "parser/generate.h"
#include "parser/json_input.h"
#include "parser/json_text.h"
#include "parser_helpers.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Lines are split at LF only, so a CR before it stays in the line. A final LF adds no empty line,
// but LFs in a row do: "a\n\nb\n" gives {"a", "", "b"}.
std::vector<std::string> jsonLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The options arrive as an option string, the output is named after the source, and the written
// bytes come back in output.
parser::GenerationOutcome generateFrom(const TempDir& dir, const std::string& type, const std::string& name,
                                       const std::string& text, const std::string& mapPath, std::string& output,
                                       const std::string& options = "")
{
    // o must outlive the generation call because r.options points to it.
    parser::Options o = parser::parseOptions(options);
    parser::GenerationRequest r;
    r.type = type;
    r.source = dir.write(name, text);
    r.output = dir / (name + ".x12");
    r.mapPath = mapPath;
    r.options = &o;
    parser::GenerationOutcome g = parser::generateX12At(r, 1700000000);
    output = parser_test::readBytes(r.output);
    return g;
}

} // namespace

TEST(JsonConversion, EveryMapAndFixtureHoldsTheCsvValuesAndGeneratesWhatTheCsvGenerates)
{
    const auto maps = parser_test::builtInMaps();
    const auto files = parser_test::fixtureInterchanges();
    // These lower bounds keep the loops from passing vacuously when maps or fixtures cannot be
    // found.
    ASSERT_GE(maps.size(), 12u);
    ASSERT_GE(files.size(), 20u);
    // When this is set, each JSON output is also saved under the fixture's stem, the map's index
    // and the layout.
    const char* dump = std::getenv("X12_JSON_DUMP_DIR");
    TempDir dir;
    long objects = 0, generated = 0;
    for (const fs::path& file : files) {
        const std::string x12 = parser_test::readBytes(file);
        for (const parser_test::NamedMap& m : maps) {
            const std::string mapPath = dir.write("m.cfg", m.text);
            // The emptiness check comes first, so fields[0] is only read when the map has fields.
            const bool firstUnnamed = !parser::parseMap(m.text).fields.empty() &&
                                      parser::parseMap(m.text).fields[0].name().empty();
            // "" is the record layout; SL and ML are the line layouts.
            for (const char* layout : {"", "SL", "ML"}) {
                const std::string where = m.name + " " + file.filename().string() + " [" + layout + "]";
                const auto csv = parser_test::convert(x12, m.text, layout, parser::ConversionType::X12ToCsv);
                const auto json = parser_test::convert(x12, m.text, layout, parser::ConversionType::X12ToJson);
                if (dump) {
                    std::ofstream out(std::string(dump) + "/" + file.stem().string() + "." +
                                          std::to_string(&m - maps.data()) + layout + ".json",
                                      std::ios::binary);
                    out << json.text;
                }
                const auto rows = parser_test::rows(csv.text);
                const auto lines = jsonLines(json.text);
                // Each CSV row must become exactly one JSON line.
                ASSERT_EQ(lines.size(), rows.size()) << where;
                // Every object line, the last included, ends in LF; an empty output is allowed.
                ASSERT_TRUE(json.text.empty() || json.text.back() == '\n') << where;
                std::vector<std::string> headerKeys;
                // The expected keys are the trimmed names of named fields. In the line layouts,
                // only fields with serviceLine 0 or 1 are counted.
                for (const parser::Field& f : json.fields)
                    if (!f.name().empty() && (!*layout || f.serviceLine == 0 || f.serviceLine == 1))
                        headerKeys.push_back(base::trimBlanks(f.name()));
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    std::vector<parser::JsonMember> members;
                    std::string error;
                    // Each line must parse on its own as one object.
                    ASSERT_TRUE(parser::readJsonObjectLine(lines[i], members, error)) << where << ": " << error;
                    std::vector<std::string> values, keys;
                    for (const auto& mem : members) {
                        values.push_back(mem.value);
                        keys.push_back(mem.key);
                    }
                    std::vector<std::string> cells = rows[i];
                    // A row whose map begins with an unnamed field starts with a comma.
                    if (firstUnnamed && !cells.empty() && cells[0].empty())
                        cells.erase(cells.begin());
                    // The values must match the CSV cells one for one and in order, after dropping
                    // the empty leading cell of an unnamed first field.
                    ASSERT_EQ(values, cells) << where << " line " << i + 1;
                    // The keys are the field names; in the line layouts those of the CSV header's
                    // columns, and a row longer than the header (a map whose lines differ) names
                    // its extra columns after their own fields.
                    for (std::size_t q = 0; q < keys.size() && q < headerKeys.size(); ++q) {
                        ASSERT_EQ(keys[q], headerKeys[q]) << where << " line " << i + 1 << " key " << q + 1;
                    }
                    // In the record layout there are exactly as many keys as named fields.
                    if (!*layout) {
                        ASSERT_EQ(keys.size(), headerKeys.size()) << where;
                    }
                    ++objects;
                }
                // Generation is compared in the record layout only.
                if (*layout)
                    continue;
                std::string fromCsv, fromJson;
                // Both sources go through the same map file and the same fixed time, so their
                // outputs can be compared byte for byte.
                const auto c = generateFrom(dir, "CSV,X12", "r.csv", csv.text, mapPath, fromCsv);
                const auto j = generateFrom(dir, "JSON,X12", "r.json", json.text, mapPath, fromJson);
                ASSERT_TRUE(c.written && j.written) << where;
                ASSERT_EQ(j.rejectedRecords, 0) << where;
                ASSERT_EQ(fromJson, fromCsv) << where;
                // Outputs over 200 bytes count as having generated segments, so the final check
                // can tell whether the comparisons covered real content.
                generated += fromJson.size() > 200 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(objects, 1000);
    EXPECT_GT(generated, 100) << "too few round trips generated segments for the comparison to mean much";
}

// Values are bytes: UTF-8 passes, other bytes become their Windows-1252 characters, and
// reading gives back the very bytes.
TEST(JsonText, EscapesAndReadsBackEveryByte)
{
    struct C {
        std::string value;
        std::string json;
    } cases[] = {
        {"80.", "\"80.\""},
        {"00123", "\"00123\""},
        {"say \"hi\" \\ /", "\"say \\\"hi\\\" \\\\ /\""},
        {std::string("a\x01\x1f\t\r\n\b\f", 8), "\"a\\u0001\\u001f\\t\\r\\n\\b\\f\""},
        {std::string("\0", 1), "\"\\u0000\""},
        {"O\x92" "Brien \x80 \x81 \x9f", "\"O\\u2019Brien \\u20ac \\u0081 \\u0178\""},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
        {"caf\xe9 \xc3(", "\"caf\\u00e9 \\u00c3(\""},
        {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u20ac\""}, // an encoded surrogate is no UTF-8
        {"\x7f", "\"\x7f\""},
    };
    for (const C& c : cases) {
        std::string out;
        parser::appendJsonString(out, c.value);
        EXPECT_EQ(out, c.json);
        std::vector<parser::JsonMember> members;
        std::string error;
        ASSERT_TRUE(parser::readJsonObjectLine("{\"K\":" + out + "}", members, error)) << error;
        ASSERT_EQ(members.size(), 1u);
        EXPECT_EQ(members[0].value, c.value) << c.json;
    }
    // Escapes a writer elsewhere may use: upper-case hex, surrogate pairs, "\/".
    std::vector<parser::JsonMember> members;
    std::string error;
    ASSERT_TRUE(parser::readJsonObjectLine(R"( { "A" : "\u00C9\ud83d\ude00\/" , "B":"" } )", members, error)) << error;
    EXPECT_EQ(members[0].value, "\xc9\xf0\x9f\x98\x80/");
    EXPECT_EQ(members[1].value, "");
}

namespace {
const char* kMap = "X12TRANSACTIONTYPE=837\r\nVERSION=5010\r\nFIELD=ID\r\nFIELD=NOTE\r\n"
                   "SEGMENT=2,REF,EA,$ID\r\nSEGMENT=2,NTE,ADD,$NOTE\r\n";
}

TEST(JsonSource, BadLinesAreNamedAndGenerateNothing)
{
    struct C {
        std::string line;
        std::string says;
    } cases[] = {
        {R"({"ID":"2"})", "the key \"NOTE\" is missing"},
        {R"({"ID":"2","NOTE":"x","EXTRA":"y"})", "the key \"EXTRA\" names no field of the map"},
        {R"({"ID":"2","NOTE":"x","ID":"3"})", "the key \"ID\" is given more often"},
        {R"({"ID":2,"NOTE":"x"})", "the value of \"ID\" is a number"},
        {R"({"ID":"2","NOTE":null})", "the value of \"NOTE\" is null"},
        {R"({"ID":"2","NOTE":true})", "the value of \"NOTE\" is true or false"},
        {R"({"ID":["2"],"NOTE":"x"})", "the value of \"ID\" is an array"},
        {"ID,NOTE", "not a JSON object"},
        {R"(["2","x"])", "not a JSON object"},
        {R"({"ID":"2","NOTE":"x"} {})", "text after the end of the object"},
        {R"({"ID":"2","NOTE":"x)", "does not end"},
        {R"({"ID":"2","NOTE":"x",})", "a key in double quotes expected"},
        {R"({"ID":"2" "NOTE":"x"})", "\",\" or \"}\" expected"},
        {R"({ID:"2","NOTE":"x"})", "a key in double quotes expected"},
        {"{\"ID\":\"2\",\"NOTE\":\"a\tb\"}", "the control character 0x09"},
        {"{\"ID\":\"2\",\"NOTE\":\"\x92\"}", "the byte 0x92 at column 19 is not UTF-8"},
        {R"({"ID":"2","NOTE":"\x"})", "the escape \\x"},
        {R"({"ID":"2","NOTE":"\u12"})", "needs four hex digits"},
        {R"({"ID":"2","NOTE":"\udc00"})", "a lone low surrogate"},
        {"{\"ID\":\"2\",\"NOTE\":\"x\"}\r", "ends with a carriage return (CR LF)"},
    };
    for (const C& c : cases) {
        TempDir dir;
        const std::string source = "{\"ID\":\"1\",\"NOTE\":\"a\"}\n" + c.line + "\n{\"ID\":\"3\",\"NOTE\":\"c\"}\n";
        std::string out;
        const auto g = generateFrom(dir, "JSON,X12", "in.json", source, dir.write("m.cfg", kMap), out);
        ASSERT_TRUE(g.written) << c.line;
        // Exactly one record is rejected, and the file is still written.
        EXPECT_EQ(g.rejectedRecords, 1) << c.line;
        bool named = false;
        // A log line matches when it equals the expected message, or when it starts with the
        // line-2 prefix and contains the expected words.
        for (const std::string& l : g.log)
            named = named || l == " <ERROR> JSON line 2 not generated: " + c.says ||
                    (l.rfind(" <ERROR> JSON line 2 not generated: ", 0) == 0 && l.find(c.says) != std::string::npos);
        EXPECT_TRUE(named) << c.line << "\n" << ::testing::PrintToString(g.log);
        // The good records on either side are generated, the bad one is not.
        EXPECT_NE(out.find("REF*EA*1~NTE*ADD*a~REF*EA*3~NTE*ADD*c~SE*6~"), std::string::npos) << out;
    }
}

TEST(JsonSource, AByteOrderMarkIsRefusedOnTheFirstLine)
{
    TempDir dir;
    std::string out;
    const auto g = generateFrom(dir, "JSON,X12", "in.json",
                                "\xEF\xBB\xBF{\"ID\":\"1\",\"NOTE\":\"a\"}\n{\"ID\":\"2\",\"NOTE\":\"b\"}\n",
                                dir.write("m.cfg", kMap), out);
    EXPECT_EQ(g.rejectedRecords, 1);
    EXPECT_NE(std::find(g.log.begin(), g.log.end(),
                        " <ERROR> JSON line 1 not generated: the file begins with a byte-order mark; JSON Lines "
                        "files have none"),
              g.log.end());
    // SE*4 counts ST, the one REF and NTE, and SE.
    EXPECT_NE(out.find("ST*837~REF*EA*2~NTE*ADD*b~SE*4~"), std::string::npos) << out;
}

TEST(JsonSource, EmptyLinesAndAMissingLastLineFeedAreFine)
{
    TempDir dir;
    std::string out;
    // Blank lines are skipped and not counted as records. The last line needs no LF, keys may come
    // in any order, and values may be empty.
    const auto g = generateFrom(dir, "JSON,X12", "in.json",
                                "\n{\"ID\":\"1\",\"NOTE\":\"\"}\n\n{\"NOTE\":\"b\",\"ID\":\"\"}", dir.write("m.cfg", kMap),
                                out);
    EXPECT_EQ(g.rejectedRecords, 0);
    // Empty values leave trailing elements off, giving "NTE*ADD" and "REF*EA", and SE*6 shows that
    // two records were generated.
    EXPECT_NE(out.find("REF*EA*1~NTE*ADD~REF*EA~NTE*ADD*b~SE*6~"), std::string::npos) << out;
}

// A run over a bad source ends with status 1, logs the line, and keeps the good records.
TEST(JsonSource, ARunWithABadLineFailsAndSaysWhichLine)
{
    TempDir dir(true);
    dir.write("m.cfg", kMap);
    dir.write("in.json", "{\"ID\":\"1\",\"NOTE\":\"a\"}\n{\"ID\":1,\"NOTE\":\"a\"}\n");
    parser::RunParameters p;
    p.type = "JSON,X12";
    p.source = "in.json";
    p.destination = "out.x12";
    p.options = "MAP=m.cfg,DS";
    parser::RunServices s;
    s.generator = parser::generateX12;
    s.progress = false;
    const parser::RunResult r = parser::runParser(p, s);
    // One rejected line makes the run's status 1, even though the good record is written.
    EXPECT_EQ(r.exitStatus(), 1);
    EXPECT_TRUE(fs::exists(dir / "in.json")) << "DS must keep a source whose records were not all generated";
    EXPECT_NE(r.log.find(" - Parse JSON to X12.\r\n"), std::string::npos);
    EXPECT_NE(r.log.find(" <ERROR> JSON line 2 not generated: the value of \"ID\" is a number; values are strings in "
                         "double quotes\r\n"),
              std::string::npos)
        << r.log;
    EXPECT_NE(parser_test::readBytes(dir / "out.x12").find("REF*EA*1~"), std::string::npos);
}

// The options act on JSON as on CSV: OUTFILE= and MF gather the records of a folder in one
// file, CE names the output .json, HO adds nothing (the keys name every value).
TEST(JsonConversion, FolderRunsMergeAndNameJsonOutputsAsCsvOnes)
{
    TempDir dir(true);
    const std::string map = "X12TRANSACTIONTYPE=837\r\nKEYFIELD=CLM\r\nFIELD=CLAIMID,,CLM,,,1\r\n"
                            "FIELD=AMOUNT,,CLM,,,2\r\n";
    dir.write("m.cfg", map);
    const std::string a = parser_test::readBytes(std::string(X12_TEST_DATA) + "/x12/837p-uhin-5010-x222a1-simple.x12");
    const std::string b =
        parser_test::readBytes(std::string(X12_TEST_DATA) + "/x12/837i-lfh-5010-x223a3-out-of-network-repriced.x12");
    dir.write("in/a.x12", a);
    dir.write("in/b.x12", b);
    fs::create_directories(dir / "out");
    parser::RunParameters p;
    p.type = "x12,json";
    p.source = "in";
    p.destination = "out";
    // With MF and OUTFILE, both sources' objects go into one file; even with JOBS=2, the expected
    // content has a's objects before b's.
    p.options = "MAP=m.cfg,HO,MF,OUTFILE=out/all.json,JOBS=2";
    parser::RunServices s;
    s.progress = false;
    parser::RunResult r = parser::runParser(p, s);
    ASSERT_EQ(r.exitStatus(), 0) << r.log;
    EXPECT_NE(r.log.find(" - Parse X12 to JSON.\r\n"), std::string::npos);
    const auto single = [&](const std::string& x12) {
        return parser_test::convert(x12, map, "", parser::ConversionType::X12ToJson).text;
    };
    // The merged file must equal the two single conversions joined, with a first.
    EXPECT_EQ(parser_test::readBytes(dir / "out/all.json"), single(a) + single(b));
    // The first key of each object is the map's first field, CLAIMID.
    EXPECT_EQ(single(a).rfind("{\"CLAIMID\":\"", 0), 0u) << single(a);

    // A single source run with CE must be written as out/a.json, holding exactly its single
    // conversion.
    p.source = "in/a.x12";
    p.options = "MAP=m.cfg,CE,RE";
    r = parser::runParser(p, s);
    ASSERT_EQ(r.exitStatus(), 0) << r.log;
    EXPECT_EQ(parser_test::readBytes(dir / "out/a.json"), single(a));
}
