#pragma once
// What every view is handed: the person (questions, messages, file choosers), the system
// (editor, clipboard, printer), the print dialogs, and where the settings file lives. One
// bundle, so a new view needs nothing that the others were not already given.

#include "print/print_lines.h"

#include <string>

namespace platform {
class Ui;
class System;
} // namespace platform

namespace viewer {

struct ViewContext {
    platform::Ui& ui;
    platform::System& system;
    print::PrintScreens& printScreens;
    // The folder whose "qz.ini" the views read ("" = the current folder); read again at
    // every request, so an edit takes effect without a restart.
    std::string settingsFolder;

    // A print that proposes its file in folder.
    print::PrintContext printContext(const std::string& folder) const
    {
        return print::PrintContext{ui, system, printScreens, folder};
    }
};

} // namespace viewer
