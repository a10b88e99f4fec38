/*
 * Shows a 997 or 999 acknowledgement in a modal dialog: openAcknowledgement reads the sheet from
 * the request's table, wires the View Data and Print actions, and runs the dialog. The dialog's
 * constructor lays out the sheet's summary labels above its error list. The print action captures
 * the context by reference, so it only stays valid while openAcknowledgement's exec runs.
 */
#include "sets/ui/ack_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace sets::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

AcknowledgementDialog::AcknowledgementDialog(AcknowledgementSheet sheet, Actions actions, QWidget* parent)
    : QDialog(parent), sheet_(std::move(sheet)), actions_(std::move(actions))
{
    setWindowTitle("997/999 Acknowledgement");
    auto* outer = new QVBoxLayout(this);
    for (const std::string& line : sheet_.summaryInDialogOrder()) {
        auto* label = new QLabel(toQt(line), this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        summary_.push_back(label);
        outer->addWidget(label);
    }
    outer->addSpacing(8);
    outer->addWidget(new QLabel("Error Information", this));
    errors_ = new QListWidget(this);
    errors_->setUniformItemSizes(true);
    errors_->setMinimumSize(640, 280);
    for (const std::string& line : sheet_.errorLines())
        errors_->addItem(toQt(line));
    // Starts with the first error line highlighted.
    errors_->setCurrentRow(0);
    outer->addWidget(errors_);

    auto* buttons = new QHBoxLayout;
    auto* viewData = addNamedButton(buttons, this, "View Data");
    auto* print = addNamedButton(buttons, this, "Print");
    buttons->addStretch();
    auto* exit = addNamedButton(buttons, this, "Exit");
    outer->addLayout(buttons);

    connect(viewData, &QPushButton::clicked, this, [this] {
        if (actions_.viewData)
            actions_.viewData();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        // Closes the dialog only when printing went somewhere; a cancelled print leaves it open.
        if (actions_.print && actions_.print(sheet_))
            accept();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    platform::qt::useFixedFont(this);
}

void openAcknowledgement(const viewer::ViewRequest& request, viewer::ViewContext& context,
                         const std::function<void()>& viewData, QWidget* parent)
{
    std::error_code ec;
    // The dialog is skipped when the file no longer exists. This overload of exists reports a
    // failing check as false through ec instead of throwing.
    if (!std::filesystem::exists(request.fileName, ec))
        return;
    // The print context is made for the viewed file's folder, copied into the print action.
    const std::string folder = std::filesystem::path(request.fileName).parent_path().string();
    AcknowledgementDialog::Actions actions;
    actions.viewData = viewData;
    actions.print = [&context, folder](const AcknowledgementSheet& sheet) {
        print::PrintContext ctx = context.printContext(folder);
        return printAcknowledgement(ctx, sheet) != print::Destination::Cancel;
    };
    AcknowledgementDialog dialog(readAcknowledgement(request.table), std::move(actions), parent);
    dialog.exec();
}

} // namespace sets::qt
