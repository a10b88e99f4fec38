/*
 * Resolves the examples' base folder and joins paths and server addresses. It fetches text through
 * the platform System's HTTP call and writes it out through base::OutputFile, reporting each
 * failure through the Ui. It asks before creating a missing folder, checks that a server-given
 * name stays inside a folder after links are resolved, and fills parser RunParameters for the
 * example runs. All network and UI access goes through the pointers in ExampleServices, which must
 * be set before download is called.
 */
#include "tools/example_download.h"

#include "base/environment.h"
#include "base/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tools {

namespace {

constexpr const char* kUnreachable = "The example server could not be reached: ";

} // namespace

std::string defaultBaseFolder()
{
    // When HOME is unset or empty, the current directory is used instead; HOME "/home/u" gives
    // "/home/u/qa".
    const char* home = std::getenv("HOME");
    const std::string h = home && *home ? home : base::currentDirectory();
    return joinPath(h, "qa");
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    // An empty folder returns the bare name, so no leading "/" turns it into an absolute path.
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string serverUrl(const std::string& server, const std::string& path)
{
    // An address typed without its closing slash still names the folder of the site.
    if (!server.empty() && server.back() != '/')
        return server + "/" + path;
    return server + path;
}

std::optional<std::string> download(const ExampleServices& s, const std::string& path)
{
    // With no server set, no request is made at all.
    if (s.server.empty()) {
        s.ui->message("", std::string(kUnreachable) +
                              "No example server is set and the examples that come with the program were not found.");
        return std::nullopt;
    }
    platform::HttpReply reply = s.system->httpGet(serverUrl(s.server, path));
    if (!reply.body) {
        s.ui->message("", kUnreachable + reply.error);
        return std::nullopt;
    }
    return std::move(reply.body);
}

bool downloadToFile(const ExampleServices& s, const std::string& path, const std::string& file)
{
    const std::optional<std::string> text = download(s, path);
    if (!text)
        return false;
    // If open fails, nothing is written and the outcome is left to commit, whose failure produces
    // the message below.
    base::OutputFile out;
    if (out.open(file, base::OutputFile::Mode::Create))
        out.write(*text);
    if (!out.commit()) {
        s.ui->message("", "The file " + file + " could not be written: " + out.error());
        return false;
    }
    return true;
}

bool ensureFolder(platform::Ui& ui, const std::string& base, const std::string& folder)
{
    std::error_code ec;
    // A folder that already exists needs no question and no creation.
    if (fs::is_directory(folder, ec))
        return true;
    if (!ui.askYesNo("Create folder?", "Create folder " + folder + " ?", true))
        return false;
    // create_directory makes only one level, so base is made before folder. When a failure carries
    // no error code, ENOTDIR's number is shown.
    auto make = [&](const std::string& f) {
        std::error_code e;
        if (fs::is_directory(f, e) || fs::create_directory(f, e))
            return true;
        ui.message("", "DOS error " + std::to_string(e ? e.value() : ENOTDIR));
        return false;
    };
    // Because && short-circuits, folder is not attempted once base has failed.
    return make(base) && make(folder);
}

std::optional<std::string> insideFolder(const std::string& folder, const std::string& name, bool folderItself)
{
    // Any name holding two dots in a row is rejected, including "a..b". So is an embedded NUL,
    // before any filesystem call is made.
    if (name.empty() || name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
        return std::nullopt;
    const fs::path relative(name);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    std::error_code ec;
    // weakly_canonical resolves the existing part of the path, links included, and keeps a missing
    // tail as written. Any error rejects the name.
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec)
        return std::nullopt;
    // Links inside the folder are followed, so one pointing out of it is caught here.
    const fs::path target = fs::weakly_canonical(root / relative, ec);
    if (ec)
        return std::nullopt;
    // lexically_relative is empty when the two paths have no common root. A first part of ".."
    // means the target lies outside: a link "ln" to /etc makes "ln/x" resolve to "../../etc/x".
    const fs::path inside = target.lexically_relative(root);
    if (inside.empty() || *inside.begin() == ".." || (inside == "." && !folderItself))
        return std::nullopt;
    // The path is built from the folder as given rather than from the canonical root, so a
    // relative folder stays relative: "qa/p" and "./a//b" give "qa/p/a/b".
    return (fs::path(folder) / relative).lexically_normal().string();
}

parser::RunParameters exampleRunParameters(const ExampleServices& s, const std::string& type,
                                           const std::string& source, const std::string& destination,
                                           const std::string& options)
{
    parser::RunParameters p;
    p.type = type;
    p.source = source;
    p.destination = destination;
    p.options = options;
    // The same folder serves as both program location and start folder.
    const std::string here = s.currentFolder.empty() ? base::currentDirectory() : s.currentFolder;
    p.programLocation = here;
    p.startFolder = here;
    p.pathSeparator = '/';
    p.runMode = 3;
    return p;
}

} // namespace tools
