#pragma once
// "X12 Dazedi Zavora Project Samples": sample projects offered by the server on the left,
// "Project 1" ... "Project 4" installed on the right; choosing one installs or runs it.

#include "tools/projects_flow.h"
#include "tools/ui/sample_window.h"

namespace toolsui {

class ProjectsWindow : public SampleWindow {
    Q_OBJECT
public:
    explicit ProjectsWindow(tools::ExampleServices services, QWidget* parent = nullptr);

    void downloadList() override;

protected:
    void availableChosen(const std::string& text, bool topLevel) override;
    void installedChosen(const std::string& text) override;
    std::vector<tools::TreeNode> installedNodes() const override;

private:
    tools::ProjectManifest manifest_;
};

// The menu item: the window, not modal.
void openProjects(tools::ExampleServices services, QWidget* parent);

} // namespace toolsui
