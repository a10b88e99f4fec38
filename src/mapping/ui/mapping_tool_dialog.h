#pragma once
// "Parser Mapping Tool": the map files of the current folder, a reviewed map row by row with
// the explanation of the highlighted FIELD= row, the text editor, and the generator.

#include "platform/system.h"
#include "platform/ui.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace mappingui {

class MappingToolDialog : public QDialog {
public:
    MappingToolDialog(platform::Ui& ui, platform::System& system, QWidget* parent = nullptr);

    QListWidget* fileList() const { return files_; }
    QListWidget* rowList() const { return rows_; }
    QPlainTextEdit* explanation() const { return explanation_; }
    QLabel* selectedLabel() const { return selected_; }

    void refreshFiles();
    void review();
    void notepad();
    void generate();

private:
    void showExplanation();
    std::string highlightedFile() const;
    void setSelected(const std::string& name);

    platform::Ui& ui_;
    platform::System& system_;
    QListWidget* files_;
    QListWidget* rows_;
    QPlainTextEdit* explanation_;
    QLabel* selected_;
};

// Opens the tool modally over parent.
void openMappingTool(platform::Ui& ui, platform::System& system, QWidget* parent);

} // namespace mappingui
