/*
 * Turns the program's arguments into a Command and the positional parameters into a Startup.
 * parseArguments scans left to right and returns at the first argument that names an action.
 * --print and --report pass the rest of the list to their own parsers, which accept options in any
 * place and collect the remaining words. Any failure becomes an Invalid command carrying its
 * message. Plain words gather as positional parameters, which interpretCommandLine maps to type,
 * source, destination and options, taking no parameters or a lone folder as the program location.
 */
#include "app/command_line.h"

#include "tools/commands.h"

#include <filesystem>
#include <optional>

namespace app {

// Only the first eight characters matter, upper-cased for ASCII letters alone, and every name is
// matched as a prefix: "x12,csv,more" gives seven "X12,CSV" and is batch, while "X12,JSO" is only
// seven long and matches nothing.
bool isBatchType(const std::string& p)
{
    std::string up = p.substr(0, 8);
    for (char& c : up)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::string seven = up.substr(0, 7);
    return seven == "X12,CSV" || seven == "X12,XML" || seven == "CSV,X12" || seven == "XML,X12" || up == "X12,JSON" ||
           up == "JSON,X12";
}

Startup interpretCommandLine(const std::vector<std::string>& positional, const std::string& startFolder)
{
    Startup s;
    s.startFolder = startFolder;
    // A missing source or destination becomes 255 blanks, not an empty string; a missing type or
    // options stays empty.
    const std::string blanks(255, ' ');
    const bool hasSource = positional.size() > 1;
    s.type = positional.size() > 0 ? positional[0] : std::string();
    s.source = hasSource ? positional[1] : blanks;
    s.destination = positional.size() > 2 ? positional[2] : blanks;
    s.options = positional.size() > 3 ? positional[3] : std::string();

    std::error_code ec;
    // With no parameters the start folder is the program location. A lone first parameter naming
    // an existing folder becomes the program location and clears the type, so it never starts
    // batch mode; a filesystem error counts as not a folder.
    if (positional.empty()) {
        s.programLocation = startFolder;
        s.hasProgramLocation = true;
    } else if (!hasSource && !s.type.empty() && std::filesystem::is_directory(s.type, ec)) {
        s.programLocation = s.type;
        s.hasProgramLocation = true;
        s.type.clear();
    }
    s.batch = isBatchType(s.type);
    return s;
}

namespace {

// A count from 1 as written on the command line; nothing for 0, signs, text or overflow.
std::optional<std::size_t> countArgument(const std::string& s)
{
    // Nine digits at most keeps the value below 10^9, so stoul neither throws nor overflows; "007"
    // reads as 7.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t n = std::stoul(s);
    return n == 0 ? std::nullopt : std::optional<std::size_t>(n);
}

Command invalid(std::string error)
{
    Command c;
    c.action = Command::Action::Invalid;
    c.error = std::move(error);
    return c;
}

// --print VIEW FILE [ITEM] [--batch K] [--set K], options in any place after --print.
Command parsePrint(const std::vector<std::string>& args, std::size_t from)
{
    Command c;
    c.action = Command::Action::Print;
    std::vector<std::string> words;
    // --ini, --batch and --set each take the next argument even when it begins with "--", and a
    // repeated option keeps its last value; any other "--" word is refused.
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--ini") {
            if (i + 1 >= args.size())
                return invalid("--ini needs a settings file name");
            c.print.settings = args[++i];
        } else if (a == "--batch" || a == "--set") {
            if (i + 1 >= args.size())
                return invalid(a + " needs a number");
            const auto k = countArgument(args[++i]);
            if (!k)
                return invalid(a + " needs a number from 1 on, not \"" + args[i] + "\"");
            (a == "--batch" ? c.print.batch : c.print.set) = k;
        } else if (a.rfind("--", 0) == 0) {
            return invalid(a + " is not an option of --print");
        } else {
            words.push_back(a);
        }
    }
    // The words are view, file and an optional item, so "segments f.x12 3" gives item 3; a fourth
    // word is quoted in the error.
    if (words.size() < 2)
        return invalid("--print needs a view and a file name");
    if (words.size() > 3)
        return invalid("--print takes a view, a file name and an item number, not \"" + words[3] + "\"");
    c.print.view = words[0];
    c.print.file = words[1];
    if (words.size() == 3) {
        c.print.item = countArgument(words[2]);
        if (!c.print.item)
            return invalid("the item is a number from 1 on, not \"" + words[2] + "\"");
    }
    return c;
}

// --report FORMAT FILE OUT [--batch K] [--set K], options in any place after --report.
Command parseReport(const std::vector<std::string>& args, std::size_t from)
{
    Command c;
    c.action = Command::Action::Report;
    std::vector<std::string> words;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Unlike --print there is no --ini here, so --ini is refused as an unknown option.
        if (a == "--batch" || a == "--set") {
            if (i + 1 >= args.size())
                return invalid(a + " needs a number");
            const auto k = countArgument(args[++i]);
            if (!k)
                return invalid(a + " needs a number from 1 on, not \"" + args[i] + "\"");
            (a == "--batch" ? c.report.batch : c.report.set) = k;
        } else if (a.rfind("--", 0) == 0) {
            return invalid(a + " is not an option of --report");
        } else {
            words.push_back(a);
        }
    }
    // Exactly three words: format, input file and report file; the format name is checked only
    // after the count.
    if (words.size() != 3)
        return invalid("--report needs a format (text, html, rtf or pdf), a file name and the report's file name");
    const auto format = print::reportFormatNamed(words[0]);
    if (!format)
        return invalid("the report format is text, html, rtf or pdf, not \"" + words[0] + "\"");
    c.report.format = *format;
    c.report.file = words[1];
    c.report.out = words[2];
    return c;
}

} // namespace

Command parseArguments(const std::vector<std::string>& args)
{
    Command c;
    // The first argument that names an action decides: in "--view a --help", --view returns and
    // --help is never read. Only --window and plain words let the scan go on.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            c.action = Command::Action::Help;
            return c;
        }
        if (a == "--version") {
            c.action = Command::Action::Version;
            return c;
        }
        if (a == "--print")
            return parsePrint(args, i + 1);
        if (a == "--report")
            return parseReport(args, i + 1);
        if (tools::commandFor(a)) {
            // The utility checks its own arguments and says what is missing.
            c.action = Command::Action::Tool;
            c.tool = a;
            // Everything after the utility's option goes to it unread, including options this
            // parser would know.
            c.toolArguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return c;
        }
        if (a == "--print-segments") {
            // The older spelling of "--print segments FILE".
            std::vector<std::string> rest{"segments"};
            // The rest is parsed as if "--print segments" had been written, so the same words and
            // options apply.
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return parsePrint(rest, 0);
        }
        if (a == "--json" || a == "--json-lines") {
            // Exactly one word must follow: with none the error asks for a file name, with more it
            // quotes the first extra word.
            if (i + 2 != args.size())
                return invalid(a + (i + 1 >= args.size() ? " needs a file name (- for standard input)"
                                                         : " takes one file name, not \"" + args[i + 2] + "\""));
            c.action = Command::Action::Json;
            c.file = args[i + 1];
            c.jsonLines = a == "--json-lines";
            return c;
        }
        if (a == "--view") {
            if (i + 1 >= args.size())
                return invalid("--view needs a file name");
            // Anything after the file name of --view is ignored.
            c.action = Command::Action::View;
            c.file = args[i + 1];
            return c;
        }
        // --window does not end the scan, so it may stand before, between or after the positional
        // parameters.
        if (a == "--window") {
            c.window = true;
            continue;
        }
        // Words with a single dash, such as "-x", are not caught here and become positional
        // parameters.
        if (a.rfind("--", 0) == 0)
            return invalid(a + " is not an option");
        c.positional.push_back(a);
    }
    return c;
}

} // namespace app
