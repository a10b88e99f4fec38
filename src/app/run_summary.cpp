/*
 * Turns a parser run's result into the one-line summary the main window shows. The log text is
 * split into lines, and the part written by this run is found from its "Parse Ended" closes. That
 * part is searched for the first line holding any of the driver's failure marks. runSummary joins
 * that line to the result's counts and the log file's name.
 */
#include "app/run_summary.h"

#include "base/text.h"

#include <filesystem>
#include <vector>

namespace app {

namespace {

// What the run driver writes when a file or the whole run fails.
constexpr const char* kFailureMarks[] = {
    "<ERROR>",
    "Mapping Error",
    " - Error File",
    " - The source does not exist",
    " - Folder and File have same Name.",
    " - The Destination Folder does Not exist.",
    " - File Exists : ",
    " Not Created ",
    " - Skipped, ",
    " - Source kept, conversion not completed",
    " - No file of the source folder was converted.",
    " - Parameter 2 empty.",
};

// Marks a run the person left with Exit; it counts only when no failure line was found.
constexpr const char* kExited = " - Parameter 1 empty. ";

// Splits on "\n" and strips one trailing "\r", so CRLF logs compare alike; a text ending in "\n"
// adds no empty last line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

// Where this run's own lines start: after the close of an earlier log merged into it.
std::size_t firstLineOfThisRun(const std::vector<std::string>& lines)
{
    std::vector<std::size_t> closes;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("Parse Ended", 0) == 0)
            closes.push_back(i);
    return closes.size() >= 2 ? closes[closes.size() - 2] + 1 : 0;
}

} // namespace

std::string firstFailureLine(const std::string& log)
{
    const std::vector<std::string> lines = linesOf(log);
    for (std::size_t i = firstLineOfThisRun(lines); i < lines.size(); ++i) {
        // The first line holding any mark wins, whichever mark it holds; the order of the table
        // matters only within that line.
        for (const char* mark : kFailureMarks)
            if (lines[i].find(mark) != std::string::npos)
                return base::trimBlanks(lines[i]);
        // The debug trace follows the close; nothing after it is a line of the run.
        if (lines[i].rfind("Parse Ended", 0) == 0)
            break;
    }
    return {};
}

std::string runSummary(const parser::RunResult& result)
{
    const std::string failure = firstFailureLine(result.log);
    // A failure line found anywhere in this run outweighs the exit mark.
    const bool exited = result.log.find(kExited) != std::string::npos && failure.empty();
    int failed = result.failed;
    // Example: converted 0, failed 0, nothingToConvert set and no exit mark give "1 failed".
    if (failed == 0 && result.converted == 0 && result.nothingToConvert && !exited)
        failed = 1;
    // Only the file name is shown: "/data/out/parse.log" gives "parse.log", and an empty path
    // falls back to "parse.log".
    const std::string logName = std::filesystem::path(result.parseLogPath.empty() ? "parse.log" : result.parseLogPath)
                                    .filename()
                                    .string();
    std::string text = std::to_string(result.converted) + " file(s) converted, " + std::to_string(failed) +
                       " failed - see " + logName;
    if (!failure.empty())
        text += ": " + failure;
    return text;
}

} // namespace app
