#pragma once
// "Data Dictionary": the registered tables and their field entries in the left tree, the
// chosen entry's details in the right tree, "Exit" below. Not modal: it stays open beside
// the main window while its dialogs come and go.

#include "platform/ui.h"
#include "tools/data_dictionary.h"
#include "tools/password_store.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace toolsui {

class DataDictionaryWindow : public QDialog {
public:
    DataDictionaryWindow(platform::Ui& ui, std::shared_ptr<tools::PasswordStore> passwords, std::string folder,
                         QWidget* parent = nullptr);

    QTreeWidget* leftTree() const { return left_; }
    QTreeWidget* rightTree() const { return right_; }

    // What choosing a node does, by the node's text; false when there is no such node.
    bool chooseLeft(const QString& text);
    void chooseLeft(QTreeWidgetItem* item);
    // Choosing the right tree's root: the edit form on the entry shown.
    void chooseEntryShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLeft();
    void buildRight(const std::optional<tools::DictionaryNode>& entry);

    platform::Ui& ui_;
    std::shared_ptr<tools::PasswordStore> passwords_;
    std::string folder_;
    QTreeWidget* left_;
    QTreeWidget* right_;
    std::vector<tools::DictionaryNode> nodes_;
    std::optional<tools::DictionaryNode> shown_; // the entry the right tree shows
};

// Opens the window on the working folder, with the desktop keychain for passwords.
void openDataDictionary(platform::Ui& ui, const std::string& folder, QWidget* parent);

} // namespace toolsui
