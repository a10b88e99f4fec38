#pragma once
// What the program makes of its command line before anything is shown.

#include "sets/remittance/format_report.h"
#include "viewer/print_view.h"

#include <string>
#include <vector>

namespace app {

struct Startup {
    std::string type;        // parameter 1
    std::string source;      // parameter 2
    std::string destination; // parameter 3
    std::string options;     // parameter 4
    std::string programLocation;
    bool hasProgramLocation = false;
    std::string startFolder;
    bool batch = false; // parameter 1 begins with one of the four conversion types
};

// Whether a parameter starts batch mode: upper-cased, it begins with "X12,CSV", "X12,XML",
// "CSV,X12", "XML,X12", "X12,JSON" or "JSON,X12".
bool isBatchType(const std::string& parameter1);

// What the arguments ask for, before anything runs.
struct Command {
    enum class Action {
        Start,   // a batch conversion or the window, from the positional parameters
        Help,
        Version,
        View,    // --view FILE: the file in the viewer window
        Print,   // --print VIEW FILE [ITEM] [--batch K] [--set K] (and --print-segments FILE)
        Report,  // --report FORMAT FILE OUT [--batch K] [--set K]: a set's report file, not opened
        Tool,    // --info, --compare, --deidentify: a utility headless, on the arguments after it
        Json,    // --json FILE or --json-lines FILE: the structure as JSON on stdout
        Invalid, // error says why; the usage follows it
    };
    Action action = Action::Start;
    std::vector<std::string> positional;
    bool window = false;               // --window: a batch conversion with the window shown
    std::string file;                  // of --view, --json and --json-lines
    bool jsonLines = false;            // --json-lines: one set per line
    viewer::PrintViewRequest print;    // of --print
    sets::ReportRequest report;        // of --report
    std::string tool;                  // the utility's option
    std::vector<std::string> toolArguments;
    std::string error;
};

// args: the program's arguments without the program name.
Command parseArguments(const std::vector<std::string>& args);

// positional: the up to four positional parameters as given.
Startup interpretCommandLine(const std::vector<std::string>& positional, const std::string& startFolder);

} // namespace app
