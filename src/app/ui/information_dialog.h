#pragma once
// "Information" and the closing screen: the product's title, model and version.

#include <QDialog>

#include <string>
#include <vector>

namespace appui {

class InformationDialog : public QDialog {
    Q_OBJECT
public:
    InformationDialog(const std::vector<std::string>& lines, QWidget* parent = nullptr);
};

// Non-modal; the window that shows it starts the timers that close it and the program.
class ClosingScreen : public QDialog {
    Q_OBJECT
public:
    ClosingScreen(const std::string& title, const std::vector<std::string>& lines, QWidget* parent = nullptr);
};

} // namespace appui
