#pragma once
// "997/999 Acknowledgement": the summary lines of an acknowledgement set above its numbered
// error list, with the raw segments and the printed data sheet.

#include "sets/acknowledgements/ack_view.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;

namespace viewer {
struct ViewContext;
struct ViewRequest;
} // namespace viewer

namespace sets::qt {

class AcknowledgementDialog : public QDialog {
public:
    struct Actions {
        std::function<void()> viewData;
        // Prints the sheet; true when it went somewhere, which closes the dialog.
        std::function<bool(const AcknowledgementSheet& sheet)> print;
    };
    AcknowledgementDialog(AcknowledgementSheet sheet, Actions actions, QWidget* parent = nullptr);

    const AcknowledgementSheet& sheet() const { return sheet_; }
    // The summary labels, top to bottom.
    std::vector<QLabel*> summaryLabels() const { return summary_; }
    QListWidget* errorList() const { return errors_; }

private:
    AcknowledgementSheet sheet_;
    Actions actions_;
    std::vector<QLabel*> summary_;
    QListWidget* errors_;
};

// The view of a request's 997 or 999 set as the viewer opens it; nothing opens when the file
// has gone from the disk meanwhile. viewData shows the segment view.
void openAcknowledgement(const viewer::ViewRequest& request, viewer::ViewContext& context,
                         const std::function<void()>& viewData, QWidget* parent);

} // namespace sets::qt
