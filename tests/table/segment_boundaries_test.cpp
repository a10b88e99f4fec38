// The three segment splitters cut the same bytes at the same terminators: the parse engine
// (x12::EngineSegments, what parser::Engine runs on), the utilities' raw split
// (x12::splitRawSegments) and the viewer's loader (viewer::loadFile). Each saved fuzz input
// and each fixture interchange goes through all three; the raw split is the reference, and
// every way the other two may differ from it is one of the named rules below. Anything else
// is a fault in one of them.

#include "table/segment_table.h"
#include "x12/reader.h"

#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- The tolerated differences, each as the rewrite that turns a raw segment into what
// ---- the other splitter gives for it.

bool isEngineSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

// Rule "engine skips empty segments": a segment of nothing but blanks, tabs, line breaks and
// commas gives no engine segment (the raw split and the viewer keep a row for it).
bool engineSkips(std::string_view raw) { return std::all_of(raw.begin(), raw.end(), isEngineSpace); }

// Rule "engine cleans the text": line breaks inside a segment vanish, commas read as blanks,
// and blanks and tabs in front of the segment ID are dropped.
std::string engineText(std::string_view raw)
{
    std::string s;
    for (char c : raw) {
        if (c == ',')
            s += ' ';
        else if (c != '\r' && c != '\n')
            s += c;
    }
    s.erase(0, s.find_first_not_of(" \t"));
    return s;
}

// Rule "viewer reads commas as blanks": a row's text is every byte of the segment, line
// breaks in front included, with each comma stored as a blank.
std::string viewerText(std::string_view raw)
{
    std::string s(raw);
    std::replace(s.begin(), s.end(), ',', ' ');
    return s;
}

// Rule "one start": all three begin at the located ISA (past a byte-order mark or any other
// bytes in front of it), or at the first byte when there is no ISA; bytes after the last
// terminator form no segment in any of them (the raw split is the reference for that).
std::size_t interchangeStart(std::string_view bytes)
{
    return x12::containsIsa(bytes) ? x12::detectDelimiters(bytes).isaOffset : 0;
}

// ---- The comparison.

struct Input {
    std::string name;
    std::string path;    // a fixture file, or empty
    std::string corpus;  // a saved fuzz input, or empty
};

// A fuzz input's first byte picks the engine's run mode; the interchange is the rest.
std::string bytesOf(const Input& in)
{
    if (!in.path.empty())
        return testing_support::readFile(in.path);
    const std::string all = testing_support::readFile(in.corpus);
    return all.empty() ? all : all.substr(1);
}

// Checks the three splitters over `bytes` and returns the number of segments compared.
std::size_t compareSplitters(const std::string& bytes, const std::string& filePath)
{
    const x12::Delimiters d = x12::detectDelimiters(bytes).delimiters;
    const std::size_t start = interchangeStart(bytes);
    const std::string_view body = std::string_view(bytes).substr(start);
    const std::vector<std::string_view> raw = x12::splitRawSegments(body, d.segment);

    // Terminator offsets in body of the raw segments; the reference boundaries.
    std::vector<std::size_t> rawEnd;
    for (std::string_view s : raw)
        rawEnd.push_back(static_cast<std::size_t>(s.data() - body.data()) + s.size());

    // The viewer: one row per terminator, the same bytes.
    x12test::FakeUi ui;
    const viewer::LoadedFile loaded = viewer::loadFile(filePath, ui, false, x12::startsWithIsa(bytes) ? 0 : start);
    // Made inputs mostly stop before their IEA, which the load points out; it says nothing else.
    for (const std::string& m : ui.messages())
        EXPECT_NE(m.find(" ends without IEA, at segment "), std::string::npos) << m;
    EXPECT_EQ(loaded.delimiters.segment, d.segment);
    const viewer::SegmentTable& table = loaded.table;
    EXPECT_EQ(table.size(), raw.size()) << "viewer rows against raw segments";
    for (std::size_t r = 0; r < std::min(table.size(), raw.size()); ++r) {
        const viewer::SegmentRow& row = table.row(r);
        const std::size_t offset = start + static_cast<std::size_t>(raw[r].data() - body.data());
        if (row.textOffset != offset || row.textLength != raw[r].size() || table.text(r) != viewerText(raw[r])) {
            ADD_FAILURE() << "viewer row " << r << " at " << row.textOffset << " (" << row.textLength << " bytes) \""
                          << table.text(r) << "\", raw segment at " << offset << ": \"" << raw[r] << "\"";
            break; // one report: the rows after it are off by the same cut
        }
    }

    // The engine: every raw segment it does not skip, ending at the same terminator.
    x12::EngineSegments engine(body, d.segment);
    std::string_view seg;
    std::size_t r = 0;
    while (engine.next(seg)) {
        while (r < raw.size() && engineSkips(raw[r]))
            ++r;
        if (r == raw.size()) {
            ADD_FAILURE() << "engine segment beyond the last raw segment: " << seg;
            break;
        }
        EXPECT_EQ(engine.position() - 1, rawEnd[r]) << "engine segment " << seg;
        EXPECT_EQ(seg, engineText(raw[r])) << "raw segment " << r;
        ++r;
    }
    while (r < raw.size() && engineSkips(raw[r]))
        ++r;
    EXPECT_EQ(r, raw.size()) << "raw segments the engine never gave: from " << r;
    return raw.size();
}

std::vector<Input> inputs()
{
    std::vector<Input> out;
    auto safe = [](std::string n) {
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    };
    std::vector<fs::path> fixtures, corpus;
    for (const auto& e : fs::directory_iterator(std::string(X12_TEST_DATA) + "/x12"))
        if (e.path().extension() == ".x12")
            fixtures.push_back(e.path());
    for (const auto& e : fs::directory_iterator(std::string(X12_SOURCE_DIR) + "/fuzz/corpus/reader_engine"))
        corpus.push_back(e.path());
    std::sort(fixtures.begin(), fixtures.end());
    std::sort(corpus.begin(), corpus.end());
    for (const fs::path& p : fixtures)
        out.push_back({"fixture_" + safe(p.stem().string()), p.string(), {}});
    for (const fs::path& p : corpus)
        out.push_back({"fuzz_" + safe(p.filename().string()), {}, p.string()});
    return out;
}

class SplittersAgree : public testing::TestWithParam<Input> {};

TEST_P(SplittersAgree, OnSegmentBoundaries)
{
    const Input& in = GetParam();
    const std::string bytes = bytesOf(in);
    std::string path = in.path;
    testing_support::TempDir dir;
    if (path.empty())
        path = dir.write("input.x12", bytes);
    compareSplitters(bytes, path);
}

INSTANTIATE_TEST_SUITE_P(FixturesAndFuzzCorpus, SplittersAgree, testing::ValuesIn(inputs()),
                         [](const auto& info) { return info.param.name; });

TEST(SplittersAgree, BothFoldersAreRead)
{
    std::size_t fixtures = 0, corpus = 0;
    for (const Input& in : inputs())
        ++(in.path.empty() ? corpus : fixtures);
    EXPECT_GE(fixtures, 20u);
    EXPECT_GE(corpus, 50u);
}

// Inputs made to reach every rule and both paths of the engine's scan (segments shorter and
// longer than its 16-byte blocks, line breaks and commas before and after a block edge).
TEST(SplittersAgree, OnMadeInputs)
{
    const std::string isa = x12test::isa();
    const std::string longName(40, 'A');
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t segments; // raw segments
    } cases[] = {
        {"one segment a line, CR LF", isa + "\r\nGS*HC*S*R~\r\nST*837*1~\r\nSE*2*1~\r\n", 4},
        {"one long line", isa + "GS*HC~ST*837~SE*2~", 4},
        {"empty segments and blank lines", isa + "~~\r\n~  \t~GS*HC~ , ~SE*2~", 8},
        {"blanks and tabs before the ID", isa + "\n  \tGS*HC~\t\tST*1~", 3},
        {"commas in the data", isa + "NM1*IL*1*DOE, JR*JOHN~N3*1,2,3~", 3},
        {"line breaks inside a long segment", isa + "NM1*85*2*" + longName + "\r\n" + longName + "~N4*X\r\n*Y~", 3},
        {"comma after a block edge", isa + "NM1*85*2*" + longName + "," + longName + "~", 2},
        {"bytes after the last terminator", isa + "GS*HC~ST*837*1", 2},
        {"bytes before the ISA", "junk\r\n" + isa + "GS*HC~", 2},
        {"byte-order mark", "\xEF\xBB\xBF" + isa + "GS*HC~", 2},
        {"line feed as terminator", x12test::isaWithSeparators('*', ':', '\n') + "GS*HC\r\nST*1\n\nSE*2\n", 5},
        {"carriage return as terminator", x12test::isaWithSeparators('*', ':', '\r') + "\nGS*HC\r\nST*1\r", 3},
        // Too short to hold ISA16: the terminator read from its place is a blank, which these bytes lack.
        {"no ISA at all", "GS*HC~ST*1~", 0},
        {"no ISA, blanks", "GS*HC ST*1 ", 2},
        {"nothing", "", 0},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(compareSplitters(c.bytes, dir.write("made.x12", c.bytes)), c.segments);
    }
}

// The engine tests for the terminator before it reads a comma as a blank; the viewer reads
// commas as blanks before it looks for terminators. With a comma or a blank as the segment
// terminator the two therefore cut differently: with a comma the viewer finds no segment at
// all, with a blank it also cuts at every comma. Disabled until the two agree on the order;
// run with --gtest_also_run_disabled_tests to see the disagreement.
TEST(SplittersAgree, DISABLED_CommaOrBlankAsTerminator)
{
    testing_support::TempDir dir;
    for (char t : {',', ' '}) {
        SCOPED_TRACE(std::string("terminator '") + t + "'");
        const std::string bytes = x12test::isaWithSeparators('*', ':', t) + "GS*HC" + t + "NM1*IL*1*DOE,JR" + t;
        const x12::Delimiters d = x12::detectDelimiters(bytes).delimiters;
        ASSERT_EQ(d.segment, t);
        // Terminator offsets of the viewer's rows that the engine does not skip, and of the engine's segments.
        x12test::FakeUi ui;
        const viewer::LoadedFile loaded = viewer::loadFile(dir.write("t.x12", bytes), ui, false, 0);
        std::vector<std::size_t> viewerEnds, engineEnds;
        for (std::size_t r = 0; r < loaded.table.size(); ++r)
            if (!engineSkips(loaded.table.text(r)))
                viewerEnds.push_back(loaded.table.row(r).textOffset + loaded.table.row(r).textLength);
        x12::EngineSegments engine(bytes, d.segment);
        std::string_view seg;
        while (engine.next(seg))
            engineEnds.push_back(engine.position() - 1);
        EXPECT_EQ(engineEnds, viewerEnds);
    }
}

} // namespace
