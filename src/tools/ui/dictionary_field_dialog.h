#pragma once
// The field dialog of the Data Dictionary: "Add Field" appends an entry to a table's
// dictionary table, "Edit Field in " + table overwrites the entry it was opened on.

#include "platform/ui.h"
#include "tools/data_dictionary.h"

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;

namespace toolsui {

class DictionaryFieldDialog : public QDialog {
public:
    // The add form.
    DictionaryFieldDialog(platform::Ui& ui, std::string folder, std::string table, QWidget* parent = nullptr);
    // The edit form, on record `record` as it was read.
    DictionaryFieldDialog(platform::Ui& ui, std::string folder, std::string table, int record,
                          const tools::FieldEntry& entry, QWidget* parent = nullptr);

    // The entry of a column; its object name is the column's name.
    QLineEdit* entry(tools::DictionaryColumn column) const;
    // "Add" or "Update": writes the entries and closes, or says why not and stays open.
    void save();

private:
    void build(const tools::FieldEntry& values);
    tools::FieldEntry values() const;

    platform::Ui& ui_;
    std::string folder_;
    std::string table_;
    int record_ = 0; // 0 in the add form
    std::array<QLineEdit*, tools::kDictionaryColumns> entries_{};
};

// The add form, offered only when the table's file exists. True when an entry was added.
bool addField(platform::Ui& ui, const std::string& folder, const std::string& table, QWidget* parent);
// The edit form on the entry listed as `fieldName` at `record`. True when it was updated.
bool editField(platform::Ui& ui, const std::string& folder, const std::string& table, int record,
               const std::string& fieldName, QWidget* parent);

} // namespace toolsui
