/*
 * Specializes SampleWindow for sample projects: downloadList keeps the project manifest and fills
 * the left tree, a chosen top-level project is installed with that manifest into the base folder,
 * and the right tree comes straight from tools::installedProjects, children included.
 */
#include "tools/ui/projects_window.h"

namespace toolsui {

namespace {

const SampleWindowTexts kTexts{tools::kProjectsTitle, "Download List of Available Projects", "Available Sample Projects",
                               "Your local Sample Projects", "X12 Projects Folder"};

} // namespace

ProjectsWindow::ProjectsWindow(tools::ExampleServices services, QWidget* parent)
    : SampleWindow(std::move(services), kTexts, parent)
{
    setObjectName(QStringLiteral("projectsWindow"));
    // Filled here rather than in SampleWindow, since installedNodes is overridden only once this
    // object is complete.
    rebuildInstalled();
}

void ProjectsWindow::downloadList()
{
    manifest_ = tools::downloadProjectList(services_);
    fillAvailable(tools::availableProjectNodes(manifest_));
}

void ProjectsWindow::availableChosen(const std::string& text, bool topLevel)
{
    // Only a project's own node installs it; its description lines are there to be read.
    if (topLevel)
        tools::selectAvailableProject(services_, baseFolder(), manifest_, text);
}

void ProjectsWindow::installedChosen(const std::string& text)
{
    tools::selectInstalledProject(services_, baseFolder(), text);
}

std::vector<tools::TreeNode> ProjectsWindow::installedNodes() const { return tools::installedProjects(baseFolder()); }

void openProjects(tools::ExampleServices services, QWidget* parent)
{
    auto* w = new ProjectsWindow(std::move(services), parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

} // namespace toolsui
