/*
 * Specializes SampleWindow for examples: downloadList keeps the fetched manifest and fills the
 * left tree from it, choices on either side go to the tools example functions with the base
 * folder, and each installed example becomes a childless node in the right tree.
 */
#include "tools/ui/examples_window.h"

namespace toolsui {

namespace {

const SampleWindowTexts kTexts{tools::kExamplesTitle, "Download List of Available Examples", "Available Examples",
                               "Your local X12 Examples", "X12 Examples Folder"};

} // namespace

ExamplesWindow::ExamplesWindow(tools::ExampleServices services, QWidget* parent)
    : SampleWindow(std::move(services), kTexts, parent)
{
    setObjectName(QStringLiteral("examplesWindow"));
    // The base constructor cannot reach the override of installedNodes, which is pure there, so
    // the right tree is first filled here, once this object is complete.
    rebuildInstalled();
}

void ExamplesWindow::downloadList()
{
    manifest_ = tools::downloadExampleList(services_);
    fillAvailable(tools::availableExampleNodes(manifest_));
}

void ExamplesWindow::availableChosen(const std::string& text, bool)
{
    tools::selectAvailableExample(services_, baseFolder(), text, highlightedInstalled());
}

void ExamplesWindow::installedChosen(const std::string& text)
{
    tools::selectInstalledExample(services_, baseFolder(), text);
}

std::vector<tools::TreeNode> ExamplesWindow::installedNodes() const
{
    std::vector<tools::TreeNode> nodes;
    for (std::string& name : tools::installedExamples(baseFolder()))
        nodes.push_back({std::move(name), {}});
    return nodes;
}

void openExamples(tools::ExampleServices services, QWidget* parent)
{
    auto* w = new ExamplesWindow(std::move(services), parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

} // namespace toolsui
