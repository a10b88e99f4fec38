// Decides between an unattended conversion, a command-line tool and the window, nothing else.

#include "app/batch.h"
#include "app/command_line.h"
#include "app/json_command.h"
#include "app/usage.h"
#include "base/environment.h"
#include "platform/console/console_ui.h"
#include "sets/remittance/format_report.h"
#include "tools/commands.h"
#include "viewer/print_view.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef X12_WITH_GUI
#include "app/ui/interactive.h"
#include "app/ui/report_command.h"
#endif

// Exit codes are 0 for help, version and a start without arguments, and 2 for invalid arguments or
// a window asked of a build without one; otherwise the chosen command's own result.
int main(int argc, char** argv)
{
    const app::Command command = app::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
    case app::Command::Action::Help:
        std::cout << app::usageText();
        return 0;
    case app::Command::Action::Version:
        std::cout << app::versionText();
        return 0;
    case app::Command::Action::Invalid:
        std::cerr << "x12parser: " << command.error << "\n\n" << app::usageText();
        return 2;
    case app::Command::Action::Print: {
        // Printing and reporting run without a window, answering any question through the console.
        platform::ConsoleUi ui;
        return viewer::printView(command.print, std::cout, ui);
    }
    case app::Command::Action::Report: {
        platform::ConsoleUi ui;
#ifdef X12_WITH_GUI
        // Only PDF reports need the window toolkit; every other format, and PDF in a build without
        // it, goes to the console report command.
        if (command.report.format == print::ReportFormat::Pdf)
            return appui::runPdfReport(argc, argv, command.report, ui);
#endif
        return sets::runReportCommand(command.report, ui, nullptr);
    }
    case app::Command::Action::Json:
        return app::runStructureJson(command.file, command.jsonLines, std::cerr);
    case app::Command::Action::Tool:
        // commandFor yields a callable for the named tool, called at once with the remaining
        // arguments and both streams.
        return tools::commandFor(command.tool)(command.toolArguments, std::cout, std::cerr);
    case app::Command::Action::View:
#ifdef X12_WITH_GUI
        return appui::runViewer(argc, argv, command.file, base::currentDirectory());
#else
        std::cerr << "This build has no window; use --print." << std::endl;
        return 2;
#endif
    case app::Command::Action::Start:
        // Start alone leaves the switch: the positional arguments then decide between batch and
        // window.
        break;
    }
    const app::Startup startup = app::interpretCommandLine(command.positional, base::currentDirectory());
    // Batch runs stay headless even with a display, unless the window is asked for.
    if (startup.batch && !command.window) {
        // No window and no display needed: cron jobs and build servers have neither.
        platform::ConsoleUi ui;
        return app::runBatch(startup, ui);
    }
#ifdef X12_WITH_GUI
    return appui::runInteractive(argc, argv, startup);
#else
    // Without a window there is nothing to start: usage is shown, and a run whose positional
    // arguments did not make a batch ends with 2.
    std::cout << app::usageText();
    return command.positional.empty() ? 0 : 2;
#endif
}
