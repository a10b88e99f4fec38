/*
 * Lets the person choose a file and hands it to the viewer callback or the editor launcher, as the
 * chosen button says. The return value tells the caller whether "View File Using" stays open.
 */
#include "tools/browse_files.h"

#include <filesystem>
#include <system_error>

namespace tools {

std::optional<std::string> chooseBrowsedFile(platform::Ui& ui, const std::string& base)
{
    std::optional<std::string> chosen = ui.openFile("Select File", base, "*.*");
    std::error_code ec;
    // The error_code form keeps is_regular_file from throwing, and a failed check counts as not a
    // file. A cancelled chooser, a folder or a path that no longer exists therefore all give
    // nothing.
    if (!chosen || !std::filesystem::is_regular_file(*chosen, ec))
        return std::nullopt;
    return chosen;
}

bool viewFileUsing(const ExampleServices& s, ViewUsing choice, const std::string& path)
{
    switch (choice) {
    case ViewUsing::X12Viewer:
        // An unset callback is skipped silently, yet this case still answers true.
        if (s.viewX12)
            s.viewX12(path);
        return true;
    case ViewUsing::CsvViewer:
        if (s.viewCsv)
            s.viewCsv(path);
        return false;
    case ViewUsing::Notepad:
        if (!s.system->openInEditor(path))
            s.ui->message("", "No text editor could be started for " + path);
        return false;
    case ViewUsing::Cancel:
        break;
    }
    return false;
}

} // namespace tools
