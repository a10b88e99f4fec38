#pragma once
// "X12 Dazedi Zavora Project Samples": the list of sample projects, installing the k-th
// project into base + "/project" + k (its description, its "cmd.xml" and the further files
// that names), and running an installed project through the parser.
//
// Every name a downloaded "cmd.xml" gives (FILE, SOURCE, DESTINATION and the file names of
// its options) is taken relative to the project folder and refused when it would reach
// outside it: a server's file must not decide where this machine writes.

#include "tools/example_catalogue.h"
#include "tools/example_download.h"

#include <optional>
#include <string>
#include <vector>

namespace tools {

inline constexpr const char* kProjectsTitle = "X12 Dazedi Zavora Project Samples";

std::string projectFolder(const std::string& base, int k);

// "Download List of Available Projects": "projects.xml" from the server.
ProjectManifest downloadProjectList(const ExampleServices& s);

// The right tree: "Project 1" ... "Project 4" for each project folder holding "cmd.xml",
// with the lines of its "desc.txt".
std::vector<TreeNode> installedProjects(const std::string& base);

// Installs the k-th project of the manifest; true when "cmd.xml" and every file it names
// arrived.
bool installProject(const ExampleServices& s, const std::string& base, int k, const ProjectEntry& entry);

// The run of an installed project: its command with every name made a path in the project
// folder. Nothing, after a message naming the first name refused, when one leaves it.
std::optional<parser::RunParameters> projectRun(const ExampleServices& s, const std::string& folder,
                                                const ProjectCommand& command);

// Runs the k-th installed project; a project without "cmd.xml" does nothing.
void runProject(const ExampleServices& s, const std::string& base, int k);

// A left-tree node chosen: the project it names is installed.
void selectAvailableProject(const ExampleServices& s, const std::string& base, const ProjectManifest& manifest,
                            const std::string& text);
// A right-tree node "Project k" chosen: that project runs.
void selectInstalledProject(const ExampleServices& s, const std::string& base, const std::string& text);

} // namespace tools
