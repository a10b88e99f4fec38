/*
 * Resolves a log under its folder and opens it in the system editor, else in the program's own
 * viewer. Each failure shows a message and returns false.
 */
#include "tools/log_view.h"

#include <filesystem>

namespace tools {

bool viewLog(const std::string& name, const std::string& folder, platform::Ui& ui, platform::System& system,
             const OwnTextViewer& ownViewer)
{
    std::error_code ec;
    const std::filesystem::path base = folder.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(folder);
    const std::string path = (base / name).string();
    if (!std::filesystem::is_regular_file(path, ec)) {
        ui.message(name, path + " does not exist yet.");
        return false;
    }
    // The own viewer is tried only when one was given and the editor failed.
    if (!system.openInEditor(path) && !(ownViewer && ownViewer(path))) {
        ui.message(name, "No text editor could be started for " + path);
        return false;
    }
    return true;
}

} // namespace tools
