#pragma once
// The unattended conversion the program runs when started with a conversion type.

#include "app/command_line.h"
#include "parser/driver.h"
#include "platform/ui.h"

namespace app {

// The services every parser run gets, whichever window or console starts it.
parser::RunServices standardRunServices(platform::Ui& ui);

// Runs the parser in run mode 0 and returns the process exit status.
int runBatch(const Startup& startup, platform::Ui& ui);

} // namespace app
