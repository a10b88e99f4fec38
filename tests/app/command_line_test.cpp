// What the program makes of its arguments before anything runs.
#include "app/command_line.h"

#include <gtest/gtest.h>

using app::Command;
using Action = app::Command::Action;

// Each case checks three results of parseArguments: the action, the arguments kept for a batch
// run, and the window flag. Type pairs such as "X12,CSV" and a bare folder stay positional under
// Action::Start. Options naming a view, print, tool or JSON output leave positional empty.
// "--window" only sets window and is taken off the list, so "X12,XML" becomes the first positional
// argument. A file-taking option with no file, or a second file for "--json-lines", makes the
// command Invalid.
TEST(CommandLine, ActionsAndTheirArguments)
{
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> positional;
        bool window;
    } cases[] = {
        {{}, Action::Start, {}, false},
        {{"X12,CSV", "in.x12", "out", "MAP=m.cfg,HO"}, Action::Start, {"X12,CSV", "in.x12", "out", "MAP=m.cfg,HO"}, false},
        {{"--window", "X12,XML", "in", "out"}, Action::Start, {"X12,XML", "in", "out"}, true},
        {{"/data"}, Action::Start, {"/data"}, false},
        {{"--help"}, Action::Help, {}, false},
        {{"X12,CSV", "-h"}, Action::Help, {"X12,CSV"}, false},
        {{"--version"}, Action::Version, {}, false},
        {{"--view", "a.x12"}, Action::View, {}, false},
        {{"--print", "segments", "a.x12"}, Action::Print, {}, false},
        {{"--print-segments", "a.x12"}, Action::Print, {}, false},
        {{"--info", "a.x12"}, Action::Tool, {}, false},
        {{"--compare", "a.x12", "b.x12"}, Action::Tool, {}, false},
        {{"--deidentify", "a.x12", "--force"}, Action::Tool, {}, false},
        {{"--frobnicate"}, Action::Invalid, {}, false},
        {{"--view"}, Action::Invalid, {}, false},
        {{"--json", "a.x12"}, Action::Json, {}, false},
        {{"--json-lines", "-"}, Action::Json, {}, false},
        {{"--json"}, Action::Invalid, {}, false},
        {{"--json-lines", "a.x12", "b.x12"}, Action::Invalid, {}, false},
        {{"JSON,X12", "-", "-", "MAP=m.cfg"}, Action::Start, {"JSON,X12", "-", "-", "MAP=m.cfg"}, false},
    };
    for (const Case& c : cases) {
        const Command cmd = app::parseArguments(c.args);
        // The first argument labels a failure; an empty list is labelled "(none)" because
        // c.args[0] would be out of range.
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(cmd.action, c.action) << what;
        EXPECT_EQ(cmd.positional, c.positional) << what;
        EXPECT_EQ(cmd.window, c.window) << what;
    }
    // File-taking options put the name in file rather than positional, and "-" is kept as the
    // literal name that means standard input.
    EXPECT_EQ(app::parseArguments({"--view", "a.x12"}).file, "a.x12");
    EXPECT_FALSE(app::parseArguments({"--json", "a.x12"}).jsonLines);
    EXPECT_TRUE(app::parseArguments({"--json-lines", "-"}).jsonLines);
    EXPECT_EQ(app::parseArguments({"--json-lines", "-"}).file, "-");
    // Error texts are compared in full, so any change to their wording must be made here as well.
    EXPECT_EQ(app::parseArguments({"--json"}).error, "--json needs a file name (- for standard input)");
    // The JSON types start a batch run like the others, in any case.
    for (const char* type : {"X12,JSON", "json,x12", "X12,Json"})
        EXPECT_TRUE(app::interpretCommandLine({type, "in", "out"}, "/").batch) << type;
    // "X12,JSO" is a prefix of "X12,JSON" yet starts no batch run, so the type must match as a
    // whole word, though in any case.
    EXPECT_FALSE(app::interpretCommandLine({"X12,JSO", "in", "out"}, "/").batch);
    EXPECT_EQ(app::parseArguments({"--frobnicate"}).error, "--frobnicate is not an option");
    // A utility takes every argument after its option, its own options included.
    const Command deidentify = app::parseArguments({"--deidentify", "a.x12", "out.x12", "--force"});
    // The tool keeps its option name, which tells the utilities which one to run.
    EXPECT_EQ(deidentify.tool, "--deidentify");
    // "--force" lands in toolArguments instead of being refused as unknown, because everything
    // after the tool's option belongs to the tool.
    EXPECT_EQ(deidentify.toolArguments, (std::vector<std::string>{"a.x12", "out.x12", "--force"}));
}

TEST(CommandLine, PrintTakesViewFileItemBatchAndSetInAnyOrder)
{
    // The item count follows the file as a third positional argument, while --batch and --set
    // carry their own numbers and may come anywhere.
    const Command a = app::parseArguments({"--print", "segments", "a.x12", "3", "--batch", "2", "--set", "1"});
    ASSERT_EQ(a.action, Action::Print);
    EXPECT_EQ(a.print.view, "segments");
    EXPECT_EQ(a.print.file, "a.x12");
    EXPECT_EQ(a.print.item, 3u);
    EXPECT_EQ(a.print.batch, 2u);
    EXPECT_EQ(a.print.set, 1u);

    // settings stays empty unless --ini names a file; a trailing --ini with no name is an error.
    EXPECT_EQ(a.print.settings, "");
    EXPECT_EQ(app::parseArguments({"--print", "listing", "a.x12", "--ini", "/etc/qz.ini"}).print.settings, "/etc/qz.ini");
    EXPECT_EQ(app::parseArguments({"--print", "listing", "a.x12", "--ini"}).error, "--ini needs a settings file name");

    // Options may come before the view and file too; counts that are not given read as false, that
    // is zero.
    const Command b = app::parseArguments({"--print", "--set", "4", "segments1", "b.x12"});
    ASSERT_EQ(b.action, Action::Print);
    EXPECT_EQ(b.print.view, "segments1");
    EXPECT_EQ(b.print.set, 4u);
    EXPECT_FALSE(b.print.item);
    EXPECT_FALSE(b.print.batch);

    // The older spelling is the segment view of the whole file.
    const Command c = app::parseArguments({"--print-segments", "c.x12"});
    // The older option fills the same print fields as "--print segments".
    EXPECT_EQ(c.print.view, "segments");
    EXPECT_EQ(c.print.file, "c.x12");
}

// Each bad input gives Invalid with the exact message shown. Counts start at 1, and "99999999999"
// is refused like "0" and "x", so an overflowing count never wraps to a smaller number. A
// positional argument after the item is refused by name. --print refuses any option other than its
// own, here --all.
TEST(CommandLine, PrintRefusesWhatIsNotACount)
{
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--print"}, "--print needs a view and a file name"},
        {{"--print", "segments"}, "--print needs a view and a file name"},
        {{"--print", "segments", "a", "0"}, "the item is a number from 1 on, not \"0\""},
        {{"--print", "segments", "a", "x"}, "the item is a number from 1 on, not \"x\""},
        {{"--print", "segments", "a", "99999999999"}, "the item is a number from 1 on, not \"99999999999\""},
        {{"--print", "segments", "a", "1", "2"}, "--print takes a view, a file name and an item number, not \"2\""},
        {{"--print", "segments", "a", "--batch"}, "--batch needs a number"},
        {{"--print", "segments", "a", "--set", "-1"}, "--set needs a number from 1 on, not \"-1\""},
        {{"--print", "segments", "a", "--all"}, "--all is not an option of --print"},
    };
    for (const Case& c : cases) {
        const Command cmd = app::parseArguments(c.args);
        EXPECT_EQ(cmd.action, Action::Invalid) << c.error;
        EXPECT_EQ(cmd.error, c.error);
    }
}

// --report takes exactly three positional arguments: the format, the input and the output. --set
// and --batch are optional and may come first, as the --batch call shows. The format is matched in
// lower case only, so "TEXT" is refused like "doc".
TEST(CommandLine, ReportTakesFormatFileAndOutWithBatchAndSet)
{
    const Command a = app::parseArguments({"--report", "pdf", "remit.835", "out.pdf", "--set", "2"});
    ASSERT_EQ(a.action, Action::Report);
    EXPECT_EQ(a.report.format, print::ReportFormat::Pdf);
    EXPECT_EQ(a.report.file, "remit.835");
    EXPECT_EQ(a.report.out, "out.pdf");
    EXPECT_EQ(a.report.set, 2u);
    EXPECT_FALSE(a.report.batch);
    EXPECT_EQ(app::parseArguments({"--report", "--batch", "1", "text", "a", "b"}).report.batch, 1u);

    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--report", "text", "a"}, "--report needs a format (text, html, rtf or pdf), a file name and the report's file name"},
        {{"--report", "text", "a", "b", "c"}, "--report needs a format (text, html, rtf or pdf), a file name and the report's file name"},
        {{"--report", "doc", "a", "b"}, "the report format is text, html, rtf or pdf, not \"doc\""},
        {{"--report", "TEXT", "a", "b"}, "the report format is text, html, rtf or pdf, not \"TEXT\""},
        {{"--report", "text", "a", "b", "--set", "0"}, "--set needs a number from 1 on, not \"0\""},
        {{"--report", "text", "a", "b", "--set"}, "--set needs a number"},
        {{"--report", "text", "a", "b", "--open"}, "--open is not an option of --report"},
    };
    for (const Case& c : cases) {
        const Command cmd = app::parseArguments(c.args);
        EXPECT_EQ(cmd.action, Action::Invalid) << c.error;
        EXPECT_EQ(cmd.error, c.error);
    }
}
