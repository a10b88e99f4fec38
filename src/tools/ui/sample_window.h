#pragma once
// What the examples and project samples windows share: the download button, the tree of
// what the server offers on the left, the tree of what is installed on the right, the base
// folder entry, and "Folder", "Browse Files", "Parse Log" and "Exit". Each window says what
// its trees hold and what choosing a node does.

#include "tools/example_catalogue.h"
#include "tools/example_download.h"

#include <QDialog>

#include <optional>

#include <string>
#include <vector>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolsui {

struct SampleWindowTexts {
    const char* title;
    const char* download;
    const char* leftRoot;
    const char* rightRoot;
    const char* folderLabel;
};

class SampleWindow : public QDialog {
    Q_OBJECT
public:
    SampleWindow(tools::ExampleServices services, const SampleWindowTexts& texts, QWidget* parent);

    QTreeWidget* availableTree() const { return left_; }
    QTreeWidget* installedTree() const { return right_; }
    QLineEdit* baseEntry() const { return base_; }
    std::string baseFolder() const;

    // The texts of a tree below its root, depth first, children indented two blanks.
    static std::vector<std::string> treeTexts(QTreeWidget* tree);

    // A node chosen with the mouse or the keyboard; tests call these with a node's text.
    void chooseAvailable(const std::string& text, bool topLevel);
    void chooseInstalled(const std::string& text);

    // The download button: fetches the server's list and rebuilds the left tree.
    virtual void downloadList() = 0;

public slots:
    void browseFiles();
    void parseLog();
    void rebuildInstalled();

protected:
    virtual void availableChosen(const std::string& text, bool topLevel) = 0;
    virtual void installedChosen(const std::string& text) = 0;
    virtual std::vector<tools::TreeNode> installedNodes() const = 0;

    void fillAvailable(const std::vector<tools::TreeNode>& nodes);
    // The node highlighted in the right tree, if any (its root is not a node).
    std::optional<std::string> highlightedInstalled() const;

    tools::ExampleServices services_;

private:
    static void fill(QTreeWidget* tree, QTreeWidgetItem* root, const std::vector<tools::TreeNode>& nodes);

    QTreeWidget* left_;
    QTreeWidget* right_;
    QTreeWidgetItem* leftRoot_;
    QTreeWidgetItem* rightRoot_;
    QLineEdit* base_;
};

} // namespace toolsui
