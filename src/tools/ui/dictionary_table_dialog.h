#pragma once
// The table dialog of the Data Dictionary. The create form ("Create a Primary Table")
// registers a table; the update form (titled with the table's name) shows a registered one.
// Both reach "Import Map" through the tree "Additional Functions".

#include "platform/ui.h"
#include "tools/data_dictionary.h"
#include "tools/password_store.h"

#include <QDialog>

#include <map>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolsui {

class DictionaryTableDialog : public QDialog {
public:
    // The create form when `registered` is empty, else the update form for that table.
    DictionaryTableDialog(platform::Ui& ui, tools::PasswordStore& passwords, std::string folder,
                          std::optional<tools::TableSettings> registered, QWidget* parent = nullptr);

    // The entry under a label ("Table Name", "Folder", ... "Options").
    QLineEdit* entry(const std::string& label) const;
    QComboBox* databaseType() const { return type_; }
    QLabel* information() const { return information_; }
    QTreeWidget* functions() const { return functions_; }

    // A node of "Additional Functions" chosen by its text.
    void chooseFunction(const QString& text);
    // "Create Table"
    void createTable();
    // "Update Table": the edits are saved and the dialog closes.
    void updateTable();

private:
    tools::TableSettings enteredSettings();
    void buildFunctions();
    void functionChosen(QTreeWidgetItem* item);

    platform::Ui& ui_;
    tools::PasswordStore& passwords_;
    std::string folder_;
    bool createForm_;
    std::map<std::string, QLineEdit*> entries_;
    QComboBox* type_ = nullptr;
    QLabel* information_ = nullptr;
    QTreeWidget* functions_ = nullptr;
};

} // namespace toolsui
