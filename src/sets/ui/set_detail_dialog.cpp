/*
 * Shows a fixed list of lines under a heading, with "Print" and "Exit". The lines are moved into
 * lines_, and "Print" hands exactly those to the print callback. closeAfterPrint decides whether
 * "Print" also closes the dialog.
 */
#include "sets/ui/set_detail_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sets::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

SetDetailDialog::SetDetailDialog(const std::string& title, const std::string& heading, std::vector<std::string> lines,
                                 Print print, bool closeAfterPrint, QWidget* parent)
    : QDialog(parent), lines_(std::move(lines)), print_(std::move(print))
{
    setWindowTitle(toQt(title));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(toQt(heading), this));
    list_ = new QListWidget(this);
    // A 271's repeated service types make lines wider than any window: scroll, never cut.
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setMinimumSize(640, 400);
    for (const std::string& line : lines_)
        list_->addItem(toQt(line));
    // The first line starts selected; with no lines, no row becomes current.
    list_->setCurrentRow(0);
    outer->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* printButton = addNamedButton(buttons, this, "Print");
    auto* exit = addNamedButton(buttons, this, "Exit");
    outer->addLayout(buttons);
    connect(printButton, &QPushButton::clicked, this, [this, closeAfterPrint] {
        // An empty callback makes "Print" print nothing, but the button still shows, and with
        // closeAfterPrint it still closes the dialog.
        if (print_)
            print_(lines_);
        if (closeAfterPrint)
            accept();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    platform::qt::useFixedFont(this);
}

} // namespace sets::qt
