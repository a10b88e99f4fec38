#pragma once
// "X12 File Compare": the report at the top, the listing of both files on the left and the
// comparison on the right, "Select a File" and "Exit" below.

#include "platform/ui.h"

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace toolsui {

class FileCompareDialog : public QDialog {
public:
    FileCompareDialog(platform::Ui& ui, std::string folder, QWidget* titleWindow, QWidget* parent = nullptr);

    // "Select a File": the base file, then the file to compare to it.
    void selectFiles();
    void compare(const std::string& base, const std::string& other);

    QPlainTextEdit* report() const { return report_; }
    QTreeWidget* listing() const { return listing_; }
    QTreeWidget* comparison() const { return comparison_; }

private:

    platform::Ui& ui_;
    std::string folder_;
    QWidget* titleWindow_;
    QPlainTextEdit* report_;
    QTreeWidget* listing_;
    QTreeWidget* comparison_;
};

void openFileCompare(platform::Ui& ui, const std::string& folder, QWidget* parent);

} // namespace toolsui
