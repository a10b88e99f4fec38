/*
 * Parses the arguments of the --validate command, runs the checker on one file and streams each
 * finding to out as the checker produces it. The summary goes to err. If asked, it then writes the
 * 999/997 and TA1 acknowledgements to files. The exit status comes from the report and is raised
 * to at least 1 when an acknowledgement cannot be written. Argument errors and unreadable files
 * give 2.
 */
#include "tools/validate_command.h"

#include "base/output_file.h"
#include "validate/acknowledgement.h"
#include "validate/checker.h"
#include "validate/finding_format.h"

namespace tools {

namespace {

// Prints the reason and then the usage line on err, and returns 2, so every argument error can end
// with `return usage(...)`.
int usage(std::ostream& err, const std::string& why)
{
    err << "x12parser: " << why << "\nx12parser: usage: x12parser --validate FILE [--999 OUT] [--ta1 OUT] "
           "[--format text|csv|json]\n";
    return 2;
}

// The text reaches the path only when open, write and commit all succeed. A failure at any of
// these steps falls through to the one message built from the file's error.
bool writeOutput(const std::string& path, const std::string& text, std::ostream& err)
{
    base::OutputFile file;
    if (file.open(path, base::OutputFile::Mode::Create)) {
        file.write(text);
        if (file.commit())
            return true;
    }
    err << "x12parser: cannot write " << path << ": " << file.error() << '\n';
    return false;
}

} // namespace

int runValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string file, ack, ta1;
    validate::FindingFormat format = validate::FindingFormat::Text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each of these options consumes the next argument whatever it is, so "--999 --ta1" makes
        // "--ta1" the 999's output path.
        if (a == "--999" || a == "--ta1" || a == "--format") {
            if (i + 1 >= args.size())
                return usage(err, a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--999")
                ack = v;
            else if (a == "--ta1")
                ta1 = v;
            else if (const auto f = validate::findingFormatNamed(v))
                format = *f;
            else
                return usage(err, "the format is text, csv or json, not \"" + v + "\"");
        } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
            // Any other argument of more than two characters that starts with two dashes is
            // refused. A bare "--" fails the size test and is taken as the file name.
            return usage(err, a + " is not an option of --validate");
        } else if (file.empty()) {
            file = a;
        } else {
            return usage(err, "--validate takes one file");
        }
    }
    if (file.empty())
        return usage(err, "--validate needs a file name");

    bool headerDone = false;
    validate::CheckOptions options;
    // Findings stream out as they are made; the report keeps them for the acknowledgement.
    options.onFinding = [&](const validate::Finding& f) {
        // The CSV header is written just before the first finding, so it stays the first line of
        // out even though findings stream during the check.
        if (format == validate::FindingFormat::Csv && !headerDone) {
            out << validate::findingHeader() << '\n';
            headerDone = true;
        }
        out << validate::formatFinding(f, format) << '\n';
    };
    const validate::Report report = validate::checkFile(file, options);
    if (!report.readable) {
        err << "x12parser: " << report.error << '\n';
        return 2;
    }
    // A check with no findings still prints the CSV header, so the CSV output is never empty.
    if (format == validate::FindingFormat::Csv && !headerDone)
        out << validate::findingHeader() << '\n';
    err << validate::summaryText(report) << '\n';
    int status = validate::exitStatus(report);
    // Empty text means every group was a functional acknowledgement (FA) or there was none. That
    // is reported, but it leaves the exit status as the report set it.
    if (!ack.empty()) {
        const std::string text = validate::acknowledgementText(report);
        if (text.empty())
            err << "x12parser: the file holds no functional group to acknowledge; " << ack << " not written\n";
        else if (!writeOutput(ack, text, err))
            status = std::max(status, 1);
    }
    // The TA1 file is written whenever it is asked for, even when the report has no interchange
    // and the text is empty.
    if (!ta1.empty() && !writeOutput(ta1, validate::interchangeAcknowledgementText(report), err))
        status = std::max(status, 1);
    return status;
}

} // namespace tools
