#pragma once
// Opening the parser's logs ("parse.log", "qzmap.log", "build.log") in the system's text
// editor, which runs on its own; nothing waits for it.

#include "platform/system.h"
#include "platform/ui.h"

#include <functional>
#include <string>

namespace tools {

// The program's own viewer of a text file, shown where no editor can be started; false when
// it could not show the file.
using OwnTextViewer = std::function<bool(const std::string& path)>;

// Opens `name` of `folder` (the current folder when empty). A log that does not exist gets
// a message instead of an empty editor. When no editor can be started the log is shown in
// ownViewer; without one (or when it fails too) a message says so. True when the log was
// shown.
bool viewLog(const std::string& name, const std::string& folder, platform::Ui& ui, platform::System& system,
             const OwnTextViewer& ownViewer = {});

} // namespace tools
