#pragma once
// "Select Interchange Control Batch (ISA)" and "Select Transaction Set (ST)".

#include "viewer/screens.h"

#include <QDialog>

#include <functional>
#include <optional>

class QListWidget;

namespace viewer::qt {

class SelectionDialog : public QDialog {
public:
    SelectionDialog(const SelectionList& list, std::function<void()> viewData, std::function<void()> listing,
                    QWidget* parent = nullptr);
    std::optional<std::size_t> choice() const { return choice_; }
    QListWidget* browse() const { return browse_; }

private:
    QListWidget* browse_;
    std::optional<std::size_t> choice_;
};

} // namespace viewer::qt
