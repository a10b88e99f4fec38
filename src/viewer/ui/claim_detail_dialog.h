/*
 * Declares the modal claim detail dialog, which renders one item through a ClaimLookup it does not
 * own.
 */
#pragma once
// " Claim Data ": one item's claim in the full, loop or claim-form view.

#include "sets/claims/claim_detail.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace viewer::qt {

class ClaimDetailDialog : public QDialog {
public:
    using Print = std::function<void(const std::vector<std::string>& lines)>;
    ClaimDetailDialog(const ClaimLookup& lookup, std::size_t item, Print print, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    ClaimView view() const { return view_; }
    const std::vector<std::string>& lines() const { return lines_; }
    void changeView();

private:
    void rebuild();

    // A reference only: the lookup passed in must stay alive as long as the dialog.
    const ClaimLookup& lookup_;
    std::size_t item_;
    Print print_;
    ClaimView view_ = ClaimView::Full;
    std::vector<std::string> lines_;
    // Created in the constructor with the dialog as its Qt parent, which owns it.
    QListWidget* list_;
};

} // namespace viewer::qt
