#pragma once
// Fetching from the example server and placing what arrives: the services the examples and
// projects windows share, downloads that never leave a half-written file, folder creation
// with its question, and the check that keeps a server's names inside a project folder.

#include "parser/driver.h"
#include "platform/system.h"
#include "platform/ui.h"

#include <functional>
#include <optional>
#include <string>

namespace tools {

struct ExampleServices {
    platform::Ui* ui = nullptr;
    platform::System* system = nullptr;
    std::string server; // the example server's address (http: or file:); paths are appended to it
    // One parser run; the caller supplies the dialog and the services of a run.
    std::function<void(const parser::RunParameters&)> runParser;
    std::function<void(const std::string& path)> viewCsv; // the CSV viewer on a file
    std::function<void(const std::string& path)> viewX12; // the X12 Viewer on a file
    // Program location and start folder of the runs; empty: the current folder.
    std::string currentFolder;
};

// "qa" in the user's home folder: the root, where the examples used to go, is not writable.
std::string defaultBaseFolder();

// folder + "/" + name, without doubling a trailing "/".
std::string joinPath(const std::string& folder, const std::string& name);

// The server address followed by the path.
std::string serverUrl(const std::string& server, const std::string& path);

// The text at the path, or nothing after the message "The example server could not be
// reached: " + the reason. The server is a configured one or the file: address of the
// examples that come with the program.
std::optional<std::string> download(const ExampleServices& s, const std::string& path);

// The text at the path written to the file, replacing it: written beside and renamed into
// place, so a failed download or write leaves neither a partial file nor an emptied one.
bool downloadToFile(const ExampleServices& s, const std::string& path, const std::string& file);

// Asks "Create folder <folder> ?" when the folder is missing and creates it with its parent
// base; "DOS error <number>" when that fails. True when the folder exists afterwards.
bool ensureFolder(platform::Ui& ui, const std::string& base, const std::string& folder);

// The path of a name a server sent, inside the folder; nothing for a name that is empty,
// absolute, holds "..", or otherwise resolves outside the folder (through a link, say).
// The folder itself (".") counts as inside only when `folderItself` allows it.
std::optional<std::string> insideFolder(const std::string& folder, const std::string& name,
                                        bool folderItself = false);

// The parameters of one run in run mode 3: the parser dialog first, pre-filled.
parser::RunParameters exampleRunParameters(const ExampleServices& s, const std::string& type,
                                           const std::string& source, const std::string& destination,
                                           const std::string& options);

} // namespace tools
