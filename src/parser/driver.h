#pragma once
// One parser run: completes its parameters, classifies source and destination, converts
// each source file and writes the parse log.

#include "base/version.h"
#include "parser/options.h"
#include "platform/ui.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace parser {

struct RunParameters {
    std::string programId = base::kProgramId;
    std::string type;
    std::string source;
    std::string destination;
    std::string options;
    std::string programLocation;
    std::string startFolder;
    char pathSeparator = '/';
    std::optional<int> runMode; // 0: progress shown; 3: dialog first; absent: from the window
};

// The four texts the parser dialog returns.
struct DialogValues {
    std::string type, source, destination, options;
};

class ParserDialog {
public:
    virtual ~ParserDialog() = default;
    virtual DialogValues ask(const DialogValues& initial) = 0;
};

// What X12 generation needs from the driver, and what it tells back.
struct GenerationRequest {
    std::string type;
    std::string source;
    std::string output;
    std::string mapPath;
    const Options* options = nullptr;
    bool appendToExisting = false;
    platform::Ui* ui = nullptr;
    // The debug trace, when "DEBUG" is on: each record built, its number and its values.
    std::string* trace = nullptr;
    // Whole percentages of the source read, as they change; set only while a meter is open.
    std::function<void(int)> progress;
};
struct GenerationOutcome {
    bool written = false;
    // Records of the source that could not be read and generated nothing (JSON lines that
    // are no record); the output holds the others, and the conversion counts as failed.
    long rejectedRecords = 0;
    bool readerGone = false; // the output was standard output and its reader went away
    std::vector<std::string> log; // texts written after the time
    std::string error;
};
using Generator = std::function<GenerationOutcome(const GenerationRequest&)>;

struct RunServices {
    platform::Ui* ui = nullptr;
    DefaultMapService* defaultMaps = nullptr;
    ParserDialog* dialog = nullptr;
    Generator generator;
    std::function<std::time_t()> clock; // defaults to the system clock
    bool progress = true;               // show the progress meter in run mode 0
};

struct RunResult {
    std::string log;
    std::string parseLogPath;
    int converted = 0;
    int failed = 0;
    bool nothingToConvert = false;
    bool parseLogWritten = true;
    // An output on standard output lost its reader (a closed pipe): the run ends quietly.
    bool readerGone = false;
    // 0 when every source file converted; the batch exit status.
    int exitStatus() const { return (failed > 0 || nothingToConvert || !parseLogWritten || readerGone) ? 1 : 0; }
};

RunResult runParser(RunParameters params, RunServices services);

} // namespace parser
