#pragma once
// "View X12 835 ...": the remittance listing of an 835 set, one row per claim with its
// amounts, the two summary lines, and the claim detail, printing, reports and search.

#include "sets/remittance/remit_view.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class Ui;
}

namespace viewer {
struct ViewContext;
struct ViewRequest;
} // namespace viewer

namespace sets::qt {

class RemittanceDialog : public QDialog {
public:
    // An empty action leaves its button disabled.
    struct Actions {
        std::function<void(std::size_t claim)> select; // the detail of a claim (from 1)
        std::function<void()> viewData;                // the segment view
        std::function<void()> printAll;                // "Remittance Data Sheet"
        std::function<void()> eobAll;                  // "EOB" of every claim
        std::function<void()> format;                  // the formatted report
        std::function<void()> listing;                 // the print field listing
    };
    RemittanceDialog(RemittanceView& view, platform::Ui& ui, Actions actions, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QLabel* heading() const { return heading_; }
    int currentRow() const;
    QString summaryText() const; // both summary lines, joined by a line feed

private:
    RemittanceView& view_;
    platform::Ui& ui_;
    Actions actions_;
    QLabel* heading_;
    QListWidget* list_;
    QLabel* summary_[2];
};

// What the remittance listing reaches beyond its own views: the report writer behind
// "Format" and the print field listing behind "Listing". Either may be missing; its button
// then shows disabled.
struct RemittanceReports {
    std::function<void(const viewer::ViewRequest&)> format;
    std::function<void(const viewer::ViewRequest&)> listing;
};

// The listing of a request's 835 set as the viewer opens it; viewData shows the segment view.
void openRemittance(const viewer::ViewRequest& request, viewer::ViewContext& context,
                    const std::function<void()>& viewData, const RemittanceReports& reports, QWidget* parent);

} // namespace sets::qt
