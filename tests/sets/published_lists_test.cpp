// The built-in code lists against the published lists they were made from
// (src/sets/codes/codelists/*.tsv, copies of the published lists): the same codes in the same
// order and the published texts, in Windows-1252, with the older wording of the
// *_pre2010_overrides.tsv files laid over them. A built-in text may differ from that only
// where a *_builtin_overrides.tsv file lists the code with the text the program shows
// instead. Every other difference is reported, one line each.

#include "sets/codes/code_list_data.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each list's .tsv sits here, with optional _pre2010_overrides and _builtin_overrides files of the
// same base name.
const std::string kListFolder = std::string(X12_SOURCE_DIR) + "/src/sets/codes/codelists/";

using Pairs = std::vector<std::pair<std::string, std::string>>;

// UTF-8 text as Windows-1252 bytes; a character the code page lacks becomes "?" so that it
// shows up as a difference.
std::string toWindows1252(const std::string& utf8)
{
    // Index k stands for byte 0x80 + k; a zero entry is a byte with no character and never
    // matches, since only code points from 0x80 up reach the search.
    static const char32_t k80to9F[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        std::size_t n = 1;
        // The lead byte sets the sequence length and its own payload bits, and each continuation
        // byte adds six bits; for é, C3 A9, 0x03 << 6 | 0x29 gives 0xE9.
        if (b >= 0xF0)
            cp = b & 0x07, n = 4;
        else if (b >= 0xE0)
            cp = b & 0x0F, n = 3;
        else if (b >= 0xC0)
            cp = b & 0x1F, n = 2;
        // A sequence cut short by the end of the text stops early, and i still moves past the end,
        // which ends the loop.
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        // ASCII and 0xA0 to 0xFF keep the same byte in Windows-1252, so they are copied;
        // everything else goes to the table.
        if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) {
            out += static_cast<char>(cp);
            continue;
        }
        // Anything the table does not hold, four-byte characters included, becomes '?'.
        char c = '?';
        for (int k = 0; k < 32; ++k)
            if (k80to9F[k] == cp && cp != 0)
                c = static_cast<char>(0x80 + k);
        out += c;
    }
    return out;
}

// code<TAB>text lines; an absent file is an empty list.
Pairs readList(const std::string& path)
{
    Pairs out;
    std::istringstream in(testing_support::readFile(path));
    // Blank lines are skipped, and a line without a tab adds a test failure and is left out; only
    // the text is converted, while the code stays as read.
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        const std::size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << path << ": " << line;
        if (tab != std::string::npos)
            out.emplace_back(line.substr(0, tab), toWindows1252(line.substr(tab + 1)));
    }
    return out;
}

// One built-in list and the base file name of its published copy; count points to the list's
// length.
struct ListCase {
    const char* file;
    const sets::CodeText* builtin;
    const std::size_t* count;
};

const ListCase kLists[] = {
    {"carc", sets::data::kReasonCodes, &sets::data::kReasonCodesCount},
    {"rarc", sets::data::kRemarkCodes, &sets::data::kRemarkCodesCount},
    {"service_type", sets::data::kServiceTypes, &sets::data::kServiceTypesCount},
    {"insurance_type", sets::data::kInsuranceTypes, &sets::data::kInsuranceTypesCount},
    {"entity_identifier", sets::data::kEntityIdentifiers, &sets::data::kEntityIdentifiersCount},
};

// The differences between a built-in list and its published list, one line each.
std::vector<std::string> differences(const ListCase& c)
{
    // Pre-2010 texts replace the published ones by code before comparing, while the builtin
    // override texts are consulted only when a text differs.
    const std::string base = kListFolder + c.file;
    Pairs published = readList(base + ".tsv");
    std::map<std::string, std::string> older, builtinText;
    for (const auto& [code, text] : readList(base + "_pre2010_overrides.tsv"))
        older[code] = text;
    for (const auto& [code, text] : readList(base + "_builtin_overrides.tsv"))
        builtinText[code] = text;
    for (auto& [code, text] : published)
        if (older.count(code))
            text = older[code];

    std::vector<std::string> out;
    const std::size_t n = *c.count;
    // A length difference gives one line, and entries are still compared up to the shorter length:
    // 3 built-in against 4 published gives that line and checks entries 1 to 3.
    if (n != published.size())
        out.push_back("built-in list has " + std::to_string(n) + " codes, published " +
                      std::to_string(published.size()));
    for (std::size_t i = 0; i < std::min(n, published.size()); ++i) {
        const std::string code = c.builtin[i].code, text = c.builtin[i].text;
        const auto& [pubCode, pubText] = published[i];
        // Codes are compared by position, so one inserted or dropped code makes every later entry
        // differ; its text is then not compared.
        if (code != pubCode) {
            out.push_back("entry " + std::to_string(i + 1) + ": code " + code + ", published " + pubCode);
            continue;
        }
        if (text == pubText)
            continue;
        // A differing text passes only when the builtin overrides list the code with exactly the
        // built-in text.
        auto listed = builtinText.find(code);
        if (listed == builtinText.end())
            out.push_back(code + ": \"" + text + "\", published \"" + pubText + "\"");
        else if (text != listed->second)
            out.push_back(code + ": \"" + text + "\", listed override \"" + listed->second + "\"");
    }
    // An override naming a code the built-in list does not hold is reported as well, so stale
    // overrides show up.
    for (const auto& [code, text] : builtinText) {
        bool known = false;
        for (std::size_t i = 0; i < n; ++i)
            known |= code == c.builtin[i].code;
        if (!known)
            out.push_back("override for " + code + ", which the list does not hold");
    }
    return out;
}

class PublishedList : public testing::TestWithParam<ListCase> {};

TEST_P(PublishedList, BuiltInTextsAreThePublishedOnesOrListedOverrides)
{
    const std::vector<std::string> diffs = differences(GetParam());
    std::string report;
    // All differences go into one failure message, one indented line each.
    for (const std::string& d : diffs)
        report += "\n  " + d;
    EXPECT_TRUE(diffs.empty()) << GetParam().file << ":" << report;
}

// Each instance is named after its list file.
INSTANTIATE_TEST_SUITE_P(CodeLists, PublishedList, testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.file); });

TEST(PublishedList, RepositoryCopiesEqualThePublishedFolder)
{
    const std::string published = std::string(X12_SHARED_DIR) + "/codelists/";
    // Without the shared folder the comparison cannot run, so the test is skipped rather than
    // failed.
    if (!fs::is_directory(published))
        GTEST_SKIP() << "no published folder at " << published;
    int compared = 0;
    for (const auto& e : fs::directory_iterator(kListFolder)) {
        const std::string name = e.path().filename().string();
        // Builtin overrides are compared with nothing; every other .tsv, pre-2010 overrides
        // included, must match the published file of the same name.
        if (e.path().extension() != ".tsv" || name.find("_builtin_overrides") != std::string::npos)
            continue;
        ++compared;
        std::istringstream ours(testing_support::readFile(e.path().string()));
        std::istringstream theirs(testing_support::readFile(published + name));
        for (int line = 1;; ++line) {
            std::string a, b;
            const bool inOurs = static_cast<bool>(std::getline(ours, a));
            const bool inTheirs = static_cast<bool>(std::getline(theirs, b));
            if (!inOurs && !inTheirs)
                break;
            // The first differing line, or one file ending before the other, gives one failure for
            // that file and stops its comparison.
            if (inOurs != inTheirs || a != b) {
                ADD_FAILURE() << name << " line " << line << ": \"" << (inOurs ? a : "(end)") << "\", published \""
                              << (inTheirs ? b : "(end)") << "\"";
                break;
            }
        }
    }
    // The folder must hold exactly seven compared files, so adding or removing a list means
    // changing this count.
    EXPECT_EQ(compared, 7);
}

// The short lists the program carries in its own wording: their codes come from the
// published lists, so a code that is not there is a typing fault.
TEST(PublishedList, CarriedShortListsUsePublishedCodes)
{
    const std::string published = std::string(X12_SHARED_DIR) + "/codelists/";
    if (!fs::is_directory(published))
        GTEST_SKIP() << "no published folder at " << published;
    const ListCase carried[] = {
        {"eb01", sets::data::kEb01Benefit, &sets::data::kEb01BenefitCount},
        {"eb02", sets::data::kEb02CoverageLevel, &sets::data::kEb02CoverageLevelCount},
        {"eb06", sets::data::kEb06TimePeriod, &sets::data::kEb06TimePeriodCount},
        {"aaa03", sets::data::kAaa03RejectReason, &sets::data::kAaa03RejectReasonCount},
        {"claim_status_category", sets::data::kStatusCategory, &sets::data::kStatusCategoryCount},
        {"claim_status", sets::data::kStatusCodes, &sets::data::kStatusCodesCount},
    };
    for (const ListCase& c : carried) {
        // Only the published codes matter here; texts are not compared, because these lists carry
        // their own wording.
        std::map<std::string, bool> codes;
        for (const auto& [code, text] : readList(published + c.file + ".tsv"))
            codes[code] = true;
        // An empty published list stops the test here instead of failing once for every built-in
        // code.
        ASSERT_FALSE(codes.empty()) << c.file;
        for (std::size_t i = 0; i < *c.count; ++i)
            EXPECT_TRUE(codes.count(c.builtin[i].code)) << c.file << ": " << c.builtin[i].code;
    }
}

} // namespace
