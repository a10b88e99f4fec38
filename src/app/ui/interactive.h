#pragma once
// The windowed program: main window, menus and every tool reached from it.

#include "app/command_line.h"

#include <string>

namespace appui {

// Shows the main window until it is closed. A batch startup (only with --window) runs its
// conversion from the window and ends when it returns; the exit status is the batch one.
int runInteractive(int argc, char** argv, const app::Startup& startup);

// The X12 Viewer alone on one file, as a file manager's "Open with" starts it.
int runViewer(int argc, char** argv, const std::string& path, const std::string& startFolder);

} // namespace appui
