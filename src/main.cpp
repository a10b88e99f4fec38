// Decides between an unattended conversion and the window, nothing else.

#include "app/batch.h"
#include "app/command_line.h"
#include "base/environment.h"
#include "app/usage.h"
#include "platform/console/console_ui.h"
#include "print/segment_view.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef X12_WITH_GUI
#include "app/ui/interactive.h"
#endif

int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << app::usageText();
            return 0;
        }
        if (a == "--version") {
            std::cout << app::versionText();
            return 0;
        }
        if ((a == "--print-segments" || a == "--view") && i + 1 < argc) {
            const std::string path = argv[i + 1];
            if (a == "--print-segments") {
                platform::ConsoleUi ui;
                return print::printSegments(path, std::cout, ui);
            }
#ifdef X12_WITH_GUI
            return appui::runViewer(argc, argv, path, base::currentDirectory());
#else
            std::cerr << "This build has no window; use --print-segments." << std::endl;
            return 2;
#endif
        }
        if (a == "--window") {
            window = true;
            continue;
        }
        if (a.rfind("--", 0) == 0) {
            std::cerr << "x12parser: " << a
                      << (a == "--view" || a == "--print-segments" ? " needs a file name" : " is not an option")
                      << "\n\n" << app::usageText();
            return 2;
        }
        positional.push_back(a);
    }
    const app::Startup startup = app::interpretCommandLine(positional, base::currentDirectory());
    // Batch runs stay headless even with a display, unless the window is asked for.
    if (startup.batch && !window) {
        // No window and no display needed: cron jobs and build servers have neither.
        platform::ConsoleUi ui;
        return app::runBatch(startup, ui);
    }
#ifdef X12_WITH_GUI
    return appui::runInteractive(argc, argv, startup);
#else
    std::cout << app::usageText();
    return positional.empty() ? 0 : 2;
#endif
}
