#pragma once
// The detail of one item of a set view (" Response Data " of a 277, " Eligibility Data "
// of a 270/271): a list of lines under a heading, "Print" and "Exit".

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace sets::qt {

class SetDetailDialog : public QDialog {
public:
    using Print = std::function<void(const std::vector<std::string>& lines)>;
    // With closeAfterPrint, "Print" also closes the dialog.
    SetDetailDialog(const std::string& title, const std::string& heading, std::vector<std::string> lines, Print print,
                    bool closeAfterPrint, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    Print print_;
    QListWidget* list_;
};

} // namespace sets::qt
