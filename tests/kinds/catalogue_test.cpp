// The catalogue of kinds is read by the parser, the Mapping Tool, the templates and the viewer;
// these checks hold its rows to what each of them takes for granted.

#include "kinds/kinds.h"
#include "mapping/default_maps.h"
#include "mapping/generator.h"
#include "mapping/templates.h"
#include "parser/options.h"
#include "sets/codes/segment_dictionary.h"
#include "viewer/viewer_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

using kinds::Kind;
using kinds::KindRow;
using kinds::MapVersion;

namespace {

// Template sources are looked up in this folder as the template name plus ".cpp".
const std::string kTemplateFolder = std::string(X12_SOURCE_DIR) + "/src/mapping/templates/";

// Label for failure messages: the kind's number and its set type.
std::string name(const KindRow& k)
{
    return "kind " + std::to_string(kinds::number(k.kind)) + " (" + k.setType + ")";
}

} // namespace

TEST(KindCatalogue, OneRowPerKindInTheOrderOfTheirNumbers)
{
    const auto rows = kinds::catalogue();
    // The row count equals the number of AdditionalInformation275, so that kind is last and, as
    // the loop checks, numbers run from 1 without gaps.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kinds::number(Kind::AdditionalInformation275)));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(kinds::number(rows[i].kind), static_cast<int>(i + 1)) << i;
    // The Mapping Tool shows twelve buttons numbered 1 to 12; the kinds only the viewer knows
    // must never turn up there.
    EXPECT_EQ(kinds::mapKindCount(), 12);
    for (const KindRow& k : rows) {
        const int n = kinds::number(k.kind);
        // Kinds 1 to mapKindCount() have maps and later ones none. The address comparisons hold
        // only if catalogue() gives a view of the very rows that mapKind and row return, not a
        // copy.
        EXPECT_EQ(kinds::hasMaps(k), n <= kinds::mapKindCount()) << name(k);
        EXPECT_EQ(mapping::mapKind(n), kinds::hasMaps(k) ? &k : nullptr) << name(k);
        EXPECT_EQ(&kinds::row(k.kind), &k) << name(k);
        // These fields are C strings; dereferencing tests that the first character is not the
        // terminator, that is, that the text is not empty.
        EXPECT_TRUE(*k.setType) << name(k);
        if (kinds::hasMaps(k)) {
            EXPECT_TRUE(*k.guide4010 && *k.guide5010 && *k.transactionType && *k.button) << name(k);
        } else {
            EXPECT_FALSE(*k.guide4010 || *k.guide5010 || k.defaultMap) << name(k);
        }
    }
    // Numbers start at 1, so 0 names no map kind.
    EXPECT_EQ(mapping::mapKind(0), nullptr);
}

TEST(KindCatalogue, EveryKindWithMapsHasItsTemplateFile)
{
    // Each kind with maps needs a template name no other kind uses, a source file for it,
    // non-empty template text, and a byTemplateName lookup leading back to the same row.
    std::set<std::string> names;
    for (const KindRow& k : kinds::catalogue()) {
        const std::string_view text = mapping::templateText(k.kind);
        if (!kinds::hasMaps(k)) {
            EXPECT_STREQ(k.templateName, "") << name(k);
            EXPECT_TRUE(text.empty()) << name(k);
            continue;
        }
        EXPECT_TRUE(names.insert(k.templateName).second) << "template named twice: " << k.templateName;
        EXPECT_TRUE(std::filesystem::is_regular_file(kTemplateFolder + k.templateName + ".cpp")) << k.templateName;
        EXPECT_FALSE(text.empty()) << name(k);
        EXPECT_EQ(kinds::byTemplateName(k.templateName), &k) << name(k);
    }
}

// A misspelt kind in an #if line would silently never hold.
TEST(KindCatalogue, EveryIfTokenOfTheTemplatesIsKnown)
{
    // Words an #if line may use besides the kinds' template names.
    const std::set<std::string> answers = {"4010",    "5010",     "tb",    "billing", "batch",
                                           "subscriber", "patient", "coverage", "sprov", "provadj"};
    int tokens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kTemplateFolder)) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            // rfind at position 0 can only match at the start, so only lines beginning with "#if "
            // are read.
            if (line.rfind("#if ", 0) != 0)
                continue;
            std::istringstream words(line.substr(4));
            std::string token;
            while (words >> token) {
                // A leading '!' negates the word; the word itself must still be known.
                if (token[0] == '!')
                    token.erase(0, 1);
                ++tokens;
                EXPECT_TRUE(answers.count(token) || kinds::byTemplateName(token))
                    << entry.path().filename() << ": " << line;
            }
        }
    }
    // Guards against a wrong folder, or templates with no #if lines, letting the test pass without
    // checking anything.
    EXPECT_GT(tokens, 0);
}

TEST(KindCatalogue, GuideCodesDetectTheirKind)
{
    for (const KindRow& k : kinds::catalogue()) {
        if (!*k.guide4010)
            continue;
        // BHT02 handed to detection: "11" for the 278 response kind, "13" for every other kind.
        const char* bht02 = k.kind == Kind::ReviewResponse278 ? "11" : "13";
        for (const bool is5010 : {false, true}) {
            // Checked once with the 4010 code and once with the 5010 code. The detected flag must
            // say which of the two matched.
            const std::string code = is5010 ? k.guide5010 : k.guide4010;
            // The code itself, and a code of the same guide with another addendum, which only
            // the set type (and for 278 BHT02) tells apart from its sibling.
            for (const std::string& gs08 : {code, code.substr(0, 10) + "Z9"}) {
                // The variant keeps the code's first ten characters and ends in "Z9", so detection
                // must go by that leading part with the set type and BHT02, not by the whole code.
                const auto [row, detected5010] = parser::detectGuideRow(gs08, k.setType, bht02);
                ASSERT_NE(row, nullptr) << name(k) << " " << gs08;
                EXPECT_EQ(row->kind, k.kind) << name(k) << " " << gs08;
                EXPECT_STREQ(row->mapName, k.transactionMap) << name(k);
                EXPECT_EQ(detected5010, is5010) << name(k) << " " << gs08;
            }
        }
    }
}

TEST(KindCatalogue, DefaultMapsOnlyForTheKindsThatHaveThem)
{
    for (const KindRow& k : kinds::catalogue()) {
        for (MapVersion v : {MapVersion::V4010, MapVersion::V5010}) {
            // mapName gives the name a map of this kind and version has. defaultMapCandidate names
            // the kind whose default map serves it, or 0 for none.
            const std::string asked = kinds::mapName(k, v);
            const mapping::DefaultMapCandidate c = mapping::defaultMapCandidate(asked);
            if (!k.defaultMap) {
                EXPECT_EQ(c.kind, 0) << name(k) << " " << asked;
                continue;
            }
            // A response gets the map of the request that shares its guide number.
            ASSERT_NE(c.kind, 0) << name(k) << " " << asked;
            EXPECT_EQ(c.version, v) << name(k);
            EXPECT_EQ(c.name.substr(0, 10), asked.substr(0, 10)) << name(k);
            // The serving kind is this one or an earlier-numbered one, and its map name shares the
            // first ten characters.
            EXPECT_LE(c.kind, kinds::number(k.kind)) << name(k);
        }
    }
}

TEST(KindCatalogue, EachSetTypeLeadsToOneView)
{
    const auto rows = kinds::catalogue();
    for (const KindRow& a : rows) {
        // viewForSetType must give the row's view both for its set type and, when present, for its
        // alsoViewed set type.
        EXPECT_EQ(viewer::viewForSetType(a.setType), a.view) << name(a);
        if (*a.alsoViewed) {
            EXPECT_EQ(viewer::viewForSetType(a.alsoViewed), a.view) << name(a);
        }
        for (const KindRow& b : rows) {
            if (&a == &b)
                continue;
            // Every ordered pair of rows is checked. Equal set types must agree on view, item
            // field and dictionary table; different ones must not begin with the other's set type
            // or alsoViewed text.
            const std::string_view sa = a.setType, sb = b.setType;
            if (sa == sb) {
                EXPECT_EQ(a.view, b.view) << name(a) << " and " << name(b);
                EXPECT_EQ(a.itemField, b.itemField) << name(a) << " and " << name(b);
                EXPECT_EQ(a.dictionaryTable, b.dictionaryTable) << name(a) << " and " << name(b);
            } else {
                // The dispatch compares by prefix; a set type that began with another's would
                // make the answer depend on the rows' order.
                EXPECT_FALSE(sa.starts_with(sb)) << name(a) << " and " << name(b);
                if (*b.alsoViewed) {
                    EXPECT_FALSE(sa.starts_with(b.alsoViewed)) << name(a) << " and " << name(b);
                }
            }
        }
    }
    // An empty set type, and one no row names, both fall back to SegmentView.
    EXPECT_EQ(viewer::viewForSetType(""), viewer::ViewKind::SegmentView);
    EXPECT_EQ(viewer::viewForSetType("TA1"), viewer::ViewKind::SegmentView);
}

TEST(KindCatalogue, DictionaryTablesExist)
{
    for (const KindRow& k : kinds::catalogue()) {
        // Rows naming no dictionary table are skipped. Each named table must exist and have a
        // non-empty present list.
        if (!k.dictionaryTable)
            continue;
        const sets::DictionaryTable* t = sets::dictionaryTable(k.dictionaryTable);
        ASSERT_NE(t, nullptr) << name(k);
        EXPECT_FALSE(t->present.empty()) << name(k);
    }
}

namespace {

// Hashes the text byte by byte: XOR the byte in, then multiply, with 64-bit unsigned wraparound.
std::uint64_t fnv1a(const std::string& s)
{
    std::uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3u;
    }
    return h;
}

// One column's figures: hash and length of the generated map, then of the default map.
struct MapPrint {
    std::uint64_t generatedHash;
    std::size_t generatedSize;
    std::uint64_t defaultHash;
    std::size_t defaultSize;
};

} // namespace

// The maps the catalogue and the templates make, fingerprinted per kind and version column
// (None, 4010, 5010, transaction based): generated with the banner and the preset answers, and
// as default maps. A deliberate change to a template changes its figures here in the same commit.
TEST(KindCatalogue, GeneratedMapsOfEveryKindUnchanged)
{
    const struct {
        int kind;
        MapPrint prints[4];
    } expected[] = {
        {1, {{0x10a9db3d34f66d16u, 34316u, 0x026fddc6d83d0841u, 33971u}, {0x2ea2de22e486c45cu, 31987u, 0xc4fddaf1d4fdf9a6u, 31598u}, {0xde9f580e49754df2u, 34643u, 0xda9aaeea8040fef5u, 34254u}, {0x6561f562ef5e89dfu, 34324u, 0x026fddc6d83d0841u, 33971u}}},
        {2, {{0x59b0bf55009dcd4du, 39084u, 0x4214e9243861c765u, 38740u}, {0x586126edcecea1fcu, 39142u, 0x7250dafafbed6890u, 38754u}, {0x7bb4cd1785f7b846u, 39140u, 0x3869c9b59dbe5ab5u, 38754u}, {0xf8e9f0e9cce413d9u, 39091u, 0x4214e9243861c765u, 38740u}}},
        {3, {{0xa8fe267827d7ead2u, 2985u, 0xec72f50336e382b2u, 2636u}, {0xb7acecec4ab4a406u, 3044u, 0xe1231f75923b74b7u, 2650u}, {0x53cfcfde5d06d0eau, 3042u, 0xadc1bf8cad041526u, 2650u}, {0x2d0f1322ad0918d3u, 2992u, 0xec72f50336e382b2u, 2636u}}},
        {4, {{0xaf9680ba810fbaa6u, 5466u, 0x1ecbeb20f9098ebfu, 5117u}, {0xfc5adb2d9a98ce03u, 5525u, 0x8a8241af0d7fc99cu, 5131u}, {0x7b3d308e41d55f57u, 5523u, 0x52c7964fae780b2fu, 5131u}, {0x49e383523db92d82u, 5473u, 0x1ecbeb20f9098ebfu, 5117u}}},
        {5, {{0xfed8ae342a46d17cu, 3920u, 0x169db24be14774a9u, 3573u}, {0xfa6cbb3f08823291u, 3979u, 0xa9d4eeec0e2a29c6u, 3587u}, {0xcb0cdbc0d4a02e5du, 3977u, 0xe50893ad683a221du, 3587u}, {0x8090fe95e1f241fdu, 3927u, 0x169db24be14774a9u, 3573u}}},
        {6, {{0x185ef17a31364df1u, 21494u, 0xa6c60f93957de60bu, 21146u}, {0xbbd82df9509aa8c3u, 21553u, 0x359aacc90eb78966u, 21160u}, {0x6e1730ef718cfa59u, 21551u, 0x4581bbb94f3f9f2bu, 21160u}, {0x27c4543dc18e536bu, 21501u, 0xa6c60f93957de60bu, 21146u}}},
        {7, {{0x969b25917ce35b60u, 2866u, 0x0cfef097fc6a4f8bu, 2503u}, {0x4a9650dc4bc715c3u, 2925u, 0xb92de3c84b554ac0u, 2517u}, {0xd50e81b945c1a4fdu, 2923u, 0x86bca7865ec3325fu, 2517u}, {0x2dd6f6b67542e6c8u, 2874u, 0x0cfef097fc6a4f8bu, 2503u}}},
        {8, {{0xc901bf71e6311a3fu, 2749u, 0x0cfef097fc6a4f8bu, 2503u}, {0x7fd23f615d0de7afu, 2808u, 0xb92de3c84b554ac0u, 2517u}, {0x7f953920c85deb0bu, 2806u, 0x86bca7865ec3325fu, 2517u}, {0x1282952327cb1bc8u, 2757u, 0x0cfef097fc6a4f8bu, 2503u}}},
        {9, {{0x375e4ceb520d0875u, 9378u, 0xb390d50c9175caf1u, 9030u}, {0xf563052af9cb54d0u, 9436u, 0x26f498910f01f73cu, 9044u}, {0x515c3f914a6fc8a9u, 9434u, 0xdd860ad2ca8f6585u, 9044u}, {0xc713191bba05c0bau, 9385u, 0xb390d50c9175caf1u, 9030u}}},
        {10, {{0x9c5d2ac1f8e81546u, 18768u, 0xbc5a07f1056bea0eu, 18423u}, {0x854148c64e7cd1f5u, 17490u, 0x5ccd226562123b0eu, 17101u}, {0x0964c56bb98b36f3u, 18826u, 0xe264471a733de736u, 18437u}, {0x45ef321daeede084u, 18776u, 0xbc5a07f1056bea0eu, 18423u}}},
        {11, {{0xe9633fe8252f9c23u, 12736u, 0xaa9641053a4f100fu, 12391u}, {0x9245fe9ed5e4c40cu, 12794u, 0xb437e433b002ac2eu, 12405u}, {0x420c530f7c255669u, 13198u, 0xd7c2869f8645368au, 12809u}, {0xc4d52b53f96cfaedu, 12744u, 0xaa9641053a4f100fu, 12391u}}},
        {12, {{0x4a224a54f2d29d91u, 17286u, 0x3359b64a007a0037u, 16973u}, {0x8ce16d1d74574a3cu, 17416u, 0x2017354d4baf612du, 17059u}, {0x8699dd71946642ccu, 19570u, 0x5079e679edd54c3du, 19215u}, {0xf061f0c01581a4ddu, 17316u, 0x0a9c143b60868235u, 16996u}}},
    };
    // One expected entry per map kind, so a new kind with maps fails here until its figures are
    // added.
    ASSERT_EQ(std::size(expected), static_cast<std::size_t>(kinds::mapKindCount()));
    // The order of each entry's four prints: None, V4010, V5010, TransactionBased.
    const MapVersion versions[] = {MapVersion::None, MapVersion::V4010, MapVersion::V5010,
                                   MapVersion::TransactionBased};
    for (const auto& e : expected) {
        for (std::size_t v = 0; v < std::size(versions); ++v) {
            // Empty answers, the true flag and a constant stamp string are the same on every run,
            // so an unchanged template gives the same text and hash.
            const std::string generated = mapping::buildMapText(e.kind, versions[v], {}, true, "01/02/26 03:04:05");
            const std::string byDefault = mapping::defaultMapText(e.kind, versions[v]);
            const MapPrint& want = e.prints[v];
            // got prints the current figures in the layout of the expected table, so after a
            // deliberate change they can be copied from the failure message into the table.
            std::ostringstream got;
            got << std::hex << std::setfill('0') << "{0x" << std::setw(16) << fnv1a(generated) << "u, " << std::dec
                << generated.size() << "u, 0x" << std::hex << std::setw(16) << fnv1a(byDefault) << "u, " << std::dec
                << byDefault.size() << "u}";
            const std::string what = "kind " + std::to_string(e.kind) + " column " + std::to_string(v) + ": now " +
                                     got.str();
            EXPECT_EQ(generated.size(), want.generatedSize) << what;
            EXPECT_EQ(fnv1a(generated), want.generatedHash) << what;
            EXPECT_EQ(byDefault.size(), want.defaultSize) << what;
            EXPECT_EQ(fnv1a(byDefault), want.defaultHash) << what;
        }
    }
}
