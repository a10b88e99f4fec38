/*
 * Lists, installs and runs example projects, each in a numbered folder "projectK" under a base
 * folder that holds cmd.xml and desc.txt. Installing writes desc.txt from the manifest entry, then
 * downloads cmd.xml and the files it names. Running turns cmd.xml into parser parameters. Every
 * name taken from cmd.xml must resolve inside the project folder through insideFolder, or it is
 * refused with a message.
 */
#include "tools/projects_flow.h"

#include "base/file_io.h"
#include "base/output_file.h"
#include "base/text.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tools {

namespace {

// Option tokens naming a file or folder, longest first so "MAP=" does not take "MAPPATH=".
struct PathOption {
    const char* key;
    // Handed to insideFolder as its third argument, as source and destination are; true for the
    // options that take a folder.
    bool folder;
};
constexpr PathOption kPathOptions[] = {
    {"DEFAULTMAPPATH=", true}, {"MAPPATH=", true}, {"MAP=", false}, {"OUTFILE=", false}, {"PARSELOG=", false},
};

void refuse(const ExampleServices& s, const std::string& name, const std::string& folder)
{
    s.ui->message(kProjectsTitle, "The name \"" + name + "\" of cmd.xml leaves the project folder " + folder +
                                      "; nothing is written or run for it.");
}

bool writeText(const ExampleServices& s, const std::string& file, const std::string& text)
{
    // write runs only after a successful open; success and the message come from commit alone.
    base::OutputFile out;
    if (out.open(file, base::OutputFile::Mode::Create))
        out.write(text);
    if (out.commit())
        return true;
    s.ui->message("", "The file " + file + " could not be written: " + out.error());
    return false;
}

} // namespace

std::string projectFolder(const std::string& base, int k) { return joinPath(base, "project" + std::to_string(k)); }

ProjectManifest downloadProjectList(const ExampleServices& s)
{
    const std::optional<std::string> text = download(s, "projects.xml");
    // A failed download returns an empty manifest, with no message of its own here.
    if (!text)
        return {};
    ProjectManifest m = readProjectManifest(*text);
    if (m.total == 0)
        s.ui->message(kProjectsTitle, "The list " + serverUrl(s.server, "projects.xml") + " names no projects.");
    else if (m.total > m.projects.size())
        s.ui->message(kProjectsTitle, "The list names " + std::to_string(m.total) + " projects; the first " +
                                          std::to_string(m.projects.size()) + " are shown.");
    return m;
}

std::vector<TreeNode> installedProjects(const std::string& base)
{
    std::vector<TreeNode> nodes;
    // Numbers are probed one by one up to kMostInstalledProjects, so gaps are allowed. A folder
    // counts only when its cmd.xml is a regular file; an unreadable desc.txt just leaves the node
    // without children.
    for (int k = 1; k <= kMostInstalledProjects; ++k) {
        const std::string folder = projectFolder(base, k);
        std::error_code ec;
        if (!fs::is_regular_file(joinPath(folder, "cmd.xml"), ec))
            continue;
        TreeNode node{installedProjectCaption(k), {}};
        if (const auto desc = base::readFileBytes(joinPath(folder, "desc.txt")))
            node.children = descriptionLines(*desc);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

bool installProject(const ExampleServices& s, const std::string& base, int k, const ProjectEntry& entry)
{
    // The steps run in order, and any failure up to reading cmd.xml stops the install. After that
    // each file is tried, and the result is false if any file was refused or failed.
    if (!s.ui->askYesNo("Download Project?", "Would you like to download " + entry.name + "?", true))
        return false;
    const std::string folder = projectFolder(base, k);
    if (!ensureFolder(*s.ui, base, folder))
        return false;
    if (!writeText(s, joinPath(folder, "desc.txt"), entry.description))
        return false;
    const std::string remote = "project" + std::to_string(k) + "/";
    const std::string cmdPath = joinPath(folder, "cmd.xml");
    if (!downloadToFile(s, remote + "cmd.xml", cmdPath))
        return false;
    const auto cmd = base::readFileBytes(cmdPath);
    if (!cmd)
        return false;
    bool complete = true;
    for (const std::string& name : readProjectCommand(*cmd).files) {
        const std::optional<std::string> local = insideFolder(folder, name);
        if (!local) {
            refuse(s, name, folder);
            complete = false;
            continue;
        }
        std::error_code ec;
        // The error code is not checked; the download that follows is what decides.
        fs::create_directories(fs::path(*local).parent_path(), ec);
        // The download is written first, so it runs for every file even after an earlier one
        // failed.
        complete = downloadToFile(s, remote + name, *local) && complete;
    }
    return complete;
}

std::optional<parser::RunParameters> projectRun(const ExampleServices& s, const std::string& folder,
                                                const ProjectCommand& command)
{
    // An empty source or destination stays empty: the parser dialog comes first and asks.
    auto place = [&](const std::string& name, bool folderItself) -> std::optional<std::string> {
        const std::string trimmed = base::trimBlanks(name);
        if (trimmed.empty())
            return trimmed;
        std::optional<std::string> p = insideFolder(folder, trimmed, folderItself);
        if (!p)
            refuse(s, trimmed, folder);
        return p;
    };
    const std::optional<std::string> source = place(command.source, true);
    if (!source)
        return std::nullopt;
    const std::optional<std::string> destination = place(command.destination, true);
    if (!destination)
        return std::nullopt;

    // Each comma token that starts with a path key, in any case, gets its value placed in the
    // folder. For example "map=a.map,DEBUG" becomes "map=" plus the placed path, followed by
    // ",DEBUG" unchanged. One refused value drops the whole run.
    std::string options;
    for (const std::string& token : base::splitAt(command.options, ',')) {
        std::string rewritten = token;
        const std::string up = base::upperCase(token);
        for (const PathOption& o : kPathOptions) {
            const std::string key = o.key;
            if (up.rfind(key, 0) != 0)
                continue;
            const std::optional<std::string> path = place(token.substr(key.size()), o.folder);
            if (!path)
                return std::nullopt;
            // An empty value keeps the token exactly as written.
            if (!path->empty())
                rewritten = token.substr(0, key.size()) + *path;
            break;
        }
        options += (options.empty() ? "" : ",") + rewritten;
    }
    return exampleRunParameters(s, command.type, *source, *destination, options);
}

void runProject(const ExampleServices& s, const std::string& base, int k)
{
    const std::string folder = projectFolder(base, k);
    const auto cmd = base::readFileBytes(joinPath(folder, "cmd.xml"));
    // A missing or unreadable cmd.xml does nothing and shows nothing here.
    if (!cmd)
        return;
    if (const auto run = projectRun(s, folder, readProjectCommand(*cmd)))
        s.runParser(*run);
}

void selectAvailableProject(const ExampleServices& s, const std::string& base, const ProjectManifest& manifest,
                            const std::string& text)
{
    if (const std::optional<int> k = projectForText(manifest, text))
        installProject(s, base, *k, manifest.projects[static_cast<std::size_t>(*k - 1)]);
}

void selectInstalledProject(const ExampleServices& s, const std::string& base, const std::string& text)
{
    if (const std::optional<int> k = installedProjectNumber(text))
        runProject(s, base, *k);
}

} // namespace tools
