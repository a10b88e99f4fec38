#pragma once
// The windowed program: main window, menus and every tool reached from it.

#include "app/command_line.h"

namespace appui {

int runInteractive(int argc, char** argv, const app::Startup& startup);

} // namespace appui
