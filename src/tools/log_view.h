#pragma once
// Opening the parser's logs ("parse.log", "qzmap.log", "build.log") in the system's text
// editor, which runs on its own; nothing waits for it.

#include "platform/system.h"
#include "platform/ui.h"

#include <string>

namespace tools {

// Opens `name` of `folder` (the current folder when empty). A log that does not exist gets
// a message instead of an empty editor; so does an editor that cannot be started.
// True when the editor was started.
bool viewLog(const std::string& name, const std::string& folder, platform::Ui& ui, platform::System& system);

} // namespace tools
