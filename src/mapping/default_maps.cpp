#include "mapping/default_maps.h"

#include "mapping/generator.h"

#include <filesystem>

namespace mapping {

DefaultMapCandidate defaultMapCandidate(const std::string& requested)
{
    const std::string want = requested.substr(0, 10);
    // The transaction-based names and the kinds the catalogue keeps from defaults never
    // answer; a request that shares its guide number with a request/response pair gets the
    // request's map, the request coming first in the catalogue.
    for (MapVersion v : {MapVersion::V5010, MapVersion::V4010}) {
        for (const kinds::KindRow& k : kinds::catalogue()) {
            if (!k.defaultMap)
                continue;
            const std::string name = kinds::mapName(k, v);
            if (name.substr(0, 10) == want)
                return {kinds::number(k.kind), v, name};
        }
    }
    return {};
}

std::string defaultMapText(int kind, MapVersion version)
{
    TemplateAnswers a; // its defaults are the fixed answers of default creation
    return buildMapText(kind, version, a, false);
}

DefaultMaps::DefaultMaps(platform::Ui* ui, std::string folder) : ui_(ui), folder_(std::move(folder)) {}

std::string DefaultMaps::pathOf(const std::string& requested, const std::string& name) const
{
    // A request that names a folder (the run's default-map folder) is answered in that
    // folder, so the map created there is the one the run then loads.
    const std::filesystem::path asked(requested);
    if (asked.has_parent_path())
        return (asked.parent_path() / name).string();
    if (folder_.empty())
        return name;
    return (std::filesystem::path(folder_) / name).string();
}

namespace {
std::string fileNamePart(const std::string& requested)
{
    return std::filesystem::path(requested).filename().string();
}
} // namespace

std::string DefaultMaps::find(const std::string& name)
{
    const DefaultMapCandidate c = defaultMapCandidate(fileNamePart(name));
    if (!c.kind)
        return {};
    const std::string path = pathOf(name, c.name);
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::string DefaultMaps::create(const std::string& name)
{
    const DefaultMapCandidate c = defaultMapCandidate(fileNamePart(name));
    if (!c.kind)
        return {};
    const std::string path = pathOf(name, c.name);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        platform::SilentUi silent;
        platform::Ui& ui = ui_ ? *ui_ : silent;
        // Declining the replacement leaves the map that is already there in use.
        if (!ui.askYesNo("OVERWRITE?", "Replace " + c.name + " ?", false))
            return path;
    }
    if (!writeWholeFile(path, defaultMapText(c.kind, c.version)))
        return {};
    return path;
}

parser::DefaultMapService& defaultMapService()
{
    static DefaultMaps service;
    return service;
}

} // namespace mapping
