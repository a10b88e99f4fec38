#pragma once
// "X12 Dazedi Zavora Examples": example sets offered by the server on the left, installed
// variants on the right; choosing a variant installs or runs it.

#include "tools/examples_flow.h"
#include "tools/ui/sample_window.h"

namespace toolsui {

class ExamplesWindow : public SampleWindow {
    Q_OBJECT
public:
    explicit ExamplesWindow(tools::ExampleServices services, QWidget* parent = nullptr);

    void downloadList() override;

protected:
    void availableChosen(const std::string& text, bool topLevel) override;
    void installedChosen(const std::string& text) override;
    std::vector<tools::TreeNode> installedNodes() const override;

private:
    tools::ExampleManifest manifest_;
};

// The menu item: the window, not modal, closed with its "Exit" or "Folder".
void openExamples(tools::ExampleServices services, QWidget* parent);

} // namespace toolsui
