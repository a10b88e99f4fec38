/*
 * Tests the decisions behind the parser dialog without widgets: how the conversion type is built
 * from the source-format and output choosers, how a path with blanks is refused, and how the
 * returned texts are padded to 255-character fields and trimmed again. typeChoice chains the
 * helpers as one press of "-" does, and a chooser closed without a choice shows as std::nullopt.
 */
#include "parser/dialog_logic.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using parser::afterOutputType;
using parser::afterSourceFormat;
using parser::asksOutputType;
using parser::withX12Output;

// One press of "-": source format chooser, then the output chooser or ",X12".
std::string typeChoice(const std::string& type, std::optional<std::string> format, std::optional<std::string> output)
{
    // The source format is applied first; only a type that asksOutputType accepts goes on to the
    // output chooser, the others get ",X12" from withX12Output.
    std::string t = afterSourceFormat(type, format);
    return asksOutputType(t) ? afterOutputType(t, output) : withX12Output(t);
}

TEST(ParserDialogLogic, TypeChoice)
{
    struct Case {
        const char* start;
        std::optional<std::string> format, output;
        const char* expected;
    };
    // A new source format replaces the whole earlier type, so "X12,XML" then CSV gives "CSV,X12";
    // a closed source chooser keeps the earlier type and the output choice is added after it, and
    // a closed output chooser leaves the type without an output part.
    const Case cases[] = {
        {"", "X12", "CSV", "X12,CSV"},
        {"", "X12", "XML", "X12,XML"},
        {"", "CSV", std::nullopt, "CSV,X12"},
        {"", "XML", std::nullopt, "XML,X12"},
        {"X12,XML", "CSV", std::nullopt, "CSV,X12"},
        // Output chooser closed: the type has no output part.
        {"", "X12", std::nullopt, "X12"},
        // Source chooser closed after "X12,CSV", then "CSV": the run reads it as X12,CSV.
        {"X12,CSV", std::nullopt, "CSV", "X12,CSV,CSV"},
        // Both closed on a blank type: nothing to build on.
        {"", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + std::string(" -> ") + c.expected);
        EXPECT_EQ(typeChoice(c.start, c.format, c.output), c.expected);
    }
}

// A path with a blank is refused and the field cleared, while a cancelled prompt (nullopt) clears
// the field with no refusal.
TEST(ParserDialogLogic, BlankCheck)
{
    EXPECT_EQ(parser::blankCheck(std::string("/data/in")).field, "/data/in");
    EXPECT_FALSE(parser::blankCheck(std::string("/data/in")).refused);
    const auto spaced = parser::blankCheck(std::string("/My Files"));
    EXPECT_EQ(spaced.field, "");
    EXPECT_TRUE(spaced.refused);
    const auto cancelled = parser::blankCheck(std::nullopt);
    EXPECT_EQ(cancelled.field, "");
    EXPECT_FALSE(cancelled.refused);
}

// Source, destination and options are padded with blanks to 255 characters, the type is not, and a
// longer value is kept whole: "/My Files/a.x12" has 15 characters and gets 240 blanks, the
// 300-character path stays 300.
TEST(ParserDialogLogic, ReturnedTextsArePaddedToTheFieldWidth)
{
    const auto v = parser::returnedValues("X12,CSV", "/My Files/a.x12", "/out", "");
    EXPECT_EQ(v.type, "X12,CSV");
    EXPECT_EQ(v.source, "/My Files/a.x12" + std::string(255 - 15, ' '));
    EXPECT_EQ(v.destination.size(), 255u);
    EXPECT_EQ(v.options, std::string(255, ' '));
    const std::string longPath(300, 'p');
    EXPECT_EQ(parser::returnedValues("X12,CSV", longPath, "", "").source, longPath);

    // exitValues leaves the type empty, and entryText strips the padding again, turning an
    // all-blank field into an empty one.
    const auto e = parser::exitValues("/in", "/out", "HO");
    EXPECT_EQ(e.type, "");
    EXPECT_EQ(parser::entryText(e.options), "HO");
    EXPECT_EQ(parser::entryText(std::string(255, ' ')), "");
}

} // namespace
