/*
 * Runs the command-line utilities. Each run function checks its arguments, wraps err in a StreamUi
 * so that worker messages are printed and counted, calls a worker on an X12Input file and turns
 * the outcome into an exit status. The printer classes adapt out to the sink interfaces the
 * workers report through. commandFor maps an option string to one of these functions, or to
 * runValidateCommand from validate_command.h.
 */
#include "tools/commands.h"

#include "tools/de_identifier.h"
#include "tools/file_compare.h"
#include "tools/file_information.h"
#include "tools/validate_command.h"

#include <filesystem>

namespace tools {

namespace {

// Messages of the workers go to err, one a line; nobody is there to answer a question.
class StreamUi : public platform::SilentUi {
public:
    explicit StreamUi(std::ostream& err) : err_(err) {}
    void message(const std::string&, const std::string& text) override
    {
        err_ << text << '\n';
        // The run functions test this count, so any message at all makes the exit status a
        // failure.
        ++messages;
    }
    int messages = 0;

private:
    std::ostream& err_;
};

int usage(std::ostream& err, const char* form)
{
    // It always returns 1, so callers can pass its value on as the failure status;
    // runCompareCommand ignores it and returns 2.
    err << "x12parser: usage: x12parser " << form << '\n';
    return 1;
}

// Each pass keeps only what it prints, so the output of a file of any size streams.
class InfoPrinter : public InformationSink {
public:
    enum class Part { None, Control, Tree };
    InfoPrinter(std::ostream& out, Part part) : out_(out), part_(part) {}
    void controlCharacter(unsigned code, std::uint64_t offset) override
    {
        if (part_ == Part::Control)
            out_ << controlCharacterLine(code, offset) << '\n';
    }
    void node(int depth, std::string_view text) override
    {
        if (part_ == Part::Tree)
            out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << text << '\n';
    }

private:
    std::ostream& out_;
    Part part_;
};

class ReportPrinter : public CompareSink {
public:
    explicit ReportPrinter(std::ostream& out) : out_(out) {}
    void reportLine(std::string_view line) override { out_ << line << '\n'; }

private:
    std::ostream& out_;
};

} // namespace

int runInfoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1)
        return usage(err, "--info FILE");
    StreamUi ui(err);
    const X12Input input = X12Input::file(args[0]);
    // The labels come first but are known last: one pass for them, one per listing after.
    InfoPrinter none(out, InfoPrinter::Part::None);
    // This first pass prints nothing and only collects the results that the labels are built from.
    // A read failure or any message ends the command before anything reaches out.
    const InformationRun run = analyseFile(input, none, &ui);
    if (!run.read || ui.messages > 0)
        return 1;
    for (const auto& [label, value] : informationLabels(run.results))
        out << label << value << '\n';
    out << '\n';
    InfoPrinter control(out, InfoPrinter::Part::Control);
    // The later passes read the same input again. Their results are dropped, but their messages
    // still count toward the final status.
    analyseFile(input, control, &ui);
    out << '\n';
    InfoPrinter tree(out, InfoPrinter::Part::Tree);
    analyseFile(input, tree, &ui);
    out.flush();
    // The !out test catches a failed write to the output stream as well.
    return ui.messages > 0 || !out ? 1 : 0;
}

int runCompareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The statuses of cmp and diff, so scripts can test for a difference.
    constexpr int kSame = 0, kDiffer = 1, kTrouble = 2;
    if (args.size() != 2) {
        usage(err, "--compare BASE OTHER");
        return kTrouble;
    }
    StreamUi ui(err);
    ReportPrinter printer(out);
    const CompareRun run =
        compareFiles(X12Input::file(args[0]), X12Input::file(args[1]), printer, &ui, CompareParts{false, false});
    out.flush();
    if (!run.baseRead || !run.otherRead || ui.messages > 0 || !out)
        return kTrouble;
    // Any report line at all counts as a difference, and zero lines means the files matched.
    return run.reportLines == 0 ? kSame : kDiffer;
}

int runDeidentifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> names;
    bool force = false;
    // --force is recognised in any position. Every other argument is taken as a file name, so a
    // third name or a misspelled option leads to the usage message.
    for (const std::string& a : args) {
        if (a == "--force")
            force = true;
        else
            names.push_back(a);
    }
    if (names.empty() || names.size() > 2)
        return usage(err, "--deidentify FILE [OUT] [--force]");
    const std::string& input = names[0];
    const std::string output = names.size() == 2 ? names[1] : deIdentifiedPath(input);
    std::error_code ec;
    // With ec, exists does not throw, and an error reads as the file being absent.
    if (!std::filesystem::exists(input, ec)) {
        err << input << ": no such file\n";
        return 1;
    }
    if (std::filesystem::exists(output, ec)) {
        // equivalent compares the files themselves, so a different spelling of the input's path or
        // a link to it is refused too, not only an identical string.
        if (std::filesystem::equivalent(input, output, ec)) {
            err << output << " is the file to de-identify; choose another output\n";
            return 1;
        }
        if (!force) {
            err << output << " exists; add --force to replace it\n";
            return 1;
        }
    }
    StreamUi ui(err);
    const DeIdentifyRun run = deIdentify(X12Input::file(input), output, &ui);
    // On failure nothing is printed here beyond what the worker sent through ui.
    if (!run.written)
        return 1;
    // The written path goes to out, so a script also learns the name deIdentifiedPath chose.
    out << output << '\n';
    return 0;
}

Command commandFor(const std::string& option)
{
    if (option == "--info")
        return runInfoCommand;
    if (option == "--compare")
        return runCompareCommand;
    if (option == "--deidentify")
        return runDeidentifyCommand;
    if (option == "--validate")
        return runValidateCommand;
    // Any unknown option gives null, and callers must check for it before calling.
    return nullptr;
}

} // namespace tools
