/*
 * Menu flow for the de-identifier: picks a file, derives its DI_ path, asks before replacing an
 * existing copy, then writes the copy.
 */
#include "tools/de_identifier_flow.h"

#include "tools/de_identifier.h"

#include <filesystem>

namespace tools {

std::string runDeIdentifier(platform::Ui& ui, const std::string& folder)
{
    const auto chosen = ui.openFile("Select X12 File to de-identify", folder, "*.*");
    if (!chosen || chosen->empty())
        return {};
    const std::string output = deIdentifiedPath(*chosen);
    std::error_code ec;
    // If the existence check itself fails, ec is set and exists returns false, so no question is
    // asked.
    if (std::filesystem::exists(output, ec) && !ui.askYesNo("WARNING File Exists", "Replace " + output + "?", false))
        return {};
    return deIdentify(X12Input::file(*chosen), output, &ui).written ? output : std::string();
}

} // namespace tools
