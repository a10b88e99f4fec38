/*
 * Runs a modal dialog with one button per wizard transaction type. The clicked button's lambda
 * stores its type in chosen and accepts, so the function returns that type, or the empty string
 * when the dialog is closed without a click.
 */
#include "sets/ui/transaction_type_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "sets/print_fields.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace sets::qt {

std::string chooseTransactionType(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Select Transaction Type"));
    // Wide enough for its title to show whole.
    dialog.setMinimumWidth(260);
    auto* layout = new QVBoxLayout(&dialog);
    std::string chosen;
    for (const std::string& type : wizardTransactionTypes()) {
        QPushButton* button = platform::qt::addNamedButton(layout, &dialog, platform::qt::toQt(type));
        // type is captured by value, so each button keeps its own copy; dialog and chosen are
        // captured by reference, which is sound because exec returns before they leave scope.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &chosen, type] {
            chosen = type;
            dialog.accept();
        });
    }
    platform::qt::useFixedFont(&dialog);
    dialog.exec();
    return chosen;
}

} // namespace sets::qt
