#pragma once
// " Remittance Data ": one claim of a remittance in layout 1 or 2, its explanation of
// benefits, its print, and "Create 835" (the claim as an interchange of its own).

#include "sets/remittance/remit_view.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace sets::qt {

class RemittanceDetailDialog : public QDialog {
public:
    struct Actions {
        std::function<void(const std::vector<std::string>& lines)> print; // the shown lines, "X12 835 Reittance"
        std::function<void(const std::vector<std::string>& lines)> eob;   // the EOB lines, "EOB"
        std::function<void()> create835;
    };
    RemittanceDetailDialog(const RemitFields& fields, std::size_t claim, Actions actions, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    RemitLayout layout() const { return layout_; }
    const std::vector<std::string>& lines() const { return lines_; }
    void changeView();

private:
    void rebuild();

    const RemitFields& fields_;
    std::size_t claim_;
    Actions actions_;
    RemitLayout layout_ = RemitLayout::Detail;
    std::vector<std::string> lines_;
    QListWidget* list_;
};

} // namespace sets::qt
