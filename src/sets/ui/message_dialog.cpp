/*
 * Shows the title of an 864 text message in a modal dialog with Exit, View Data and Print buttons.
 * openTextMessage reads the message from the request's table and prints its report under the
 * request's file name, with the print context made for the file's folder.
 */
#include "sets/ui/message_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace sets::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

TextMessageDialog::TextMessageDialog(TextMessage message, Actions actions, QWidget* parent)
    : QDialog(parent), message_(std::move(message)), actions_(std::move(actions))
{
    setWindowTitle("View X12 ");
    auto* outer = new QVBoxLayout(this);
    heading_ = new QLabel("Message Title :  ", this);
    // The title is indented six spaces under its heading label.
    title_ = new QLabel(toQt("      " + message_.title), this);
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(heading_);
    outer->addWidget(title_);
    outer->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    auto* exit = addNamedButton(buttons, this, "Exit");
    auto* viewData = addNamedButton(buttons, this, "View Data");
    auto* print = addNamedButton(buttons, this, "Print");
    outer->addLayout(buttons);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(viewData, &QPushButton::clicked, this, [this] {
        if (actions_.viewData)
            actions_.viewData();
    });
    // Printing leaves this dialog open; the print action returns nothing to decide on.
    connect(print, &QPushButton::clicked, this, [this] {
        if (actions_.print)
            actions_.print(message_);
    });
    platform::qt::useFixedFont(this);
    setMinimumWidth(420);
}

void openTextMessage(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent)
{
    const std::string folder = std::filesystem::path(request.fileName).parent_path().string();
    TextMessageDialog::Actions actions;
    actions.viewData = viewData;
    // The file name is copied into the action, while the context is held by reference. This works
    // only because exec returns before this function does.
    actions.print = [&context, folder, name = request.fileName](const TextMessage& message) {
        print::PrintContext ctx = context.printContext(folder);
        printTextReport(ctx, message, name);
    };
    TextMessageDialog dialog(readTextMessage(request.table), std::move(actions), parent);
    dialog.exec();
}

} // namespace sets::qt
