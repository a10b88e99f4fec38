#pragma once
// The Data Dictionary's "Options": a place kept for settings to come, with its "Exit".

#include <QDialog>

namespace toolsui {

class DictionaryOptionsDialog : public QDialog {
public:
    explicit DictionaryOptionsDialog(QWidget* parent = nullptr);
};

} // namespace toolsui
