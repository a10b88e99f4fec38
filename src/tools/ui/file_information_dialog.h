#pragma once
// "X12 File Information": the structure tree on the left, the seven results and the list of
// control characters on the right, "Select a File" and "Exit" below.

#include "platform/ui.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolsui {

class FileInformationDialog : public QDialog {
public:
    // titleWindow: the window whose title shows a selected node's text (the main window).
    FileInformationDialog(platform::Ui& ui, std::string folder, QWidget* titleWindow, QWidget* parent = nullptr);

    // "Select a File"
    void selectFile();
    // Analyses one file and shows the results.
    void analyse(const std::string& path);

    QTreeWidget* tree() const { return tree_; }
    QPlainTextEdit* controlList() const { return control_; }
    // The value shown after each label, in the labels' order.
    std::vector<QLabel*> values() const { return values_; }

private:

    platform::Ui& ui_;
    std::string folder_;
    QWidget* titleWindow_;
    QTreeWidget* tree_;
    std::vector<QLabel*> values_;
    QPlainTextEdit* control_;
};

void openFileInformation(platform::Ui& ui, const std::string& folder, QWidget* parent);

} // namespace toolsui
