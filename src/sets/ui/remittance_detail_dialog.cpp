/*
 * Shows one claim of a remittance as a list of lines built from fields_ and claim_ in the current
 * layout. "Change View" moves to the next layout and rebuilds the list. lines_ always holds
 * exactly what the list shows, so "Print" hands over the layout on screen, while "EOB" builds its
 * own lines with eobLines. fields_ is held by reference, so the RemitFields must outlive the
 * dialog.
 */
#include "sets/ui/remittance_detail_dialog.h"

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

RemittanceDetailDialog::RemittanceDetailDialog(const RemitFields& fields, std::size_t claim, Actions actions,
                                               QWidget* parent)
    : QDialog(parent), fields_(fields), claim_(claim), actions_(std::move(actions))
{
    setWindowTitle(" Remittance Data ");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(kRemittanceDetailHeading, this));
    list_ = new QListWidget(this);
    list_->setUniformItemSizes(true);
    list_->setMinimumSize(680, 420);
    outer->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* change = addNamedButton(buttons, this, "Change View");
    auto* create = addNamedButton(buttons, this, "Create 835");
    buttons->addStretch();
    auto* eob = addNamedButton(buttons, this, "EOB");
    auto* print = addNamedButton(buttons, this, "Print");
    auto* exit = addNamedButton(buttons, this, "Exit");
    outer->addLayout(buttons);
    // A button whose action is empty stays disabled, so a click never calls an empty
    // std::function; "Change View" and "Exit" are always enabled.
    create->setEnabled(static_cast<bool>(actions_.create835));
    eob->setEnabled(static_cast<bool>(actions_.eob));
    print->setEnabled(static_cast<bool>(actions_.print));

    connect(change, &QPushButton::clicked, this, [this] { changeView(); });
    connect(create, &QPushButton::clicked, this, [this] { actions_.create835(); });
    // The EOB and the print each end the detail once they are sent.
    connect(eob, &QPushButton::clicked, this, [this] {
        actions_.eob(eobLines(fields_, claim_));
        accept();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        actions_.print(lines_);
        accept();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    platform::qt::useFixedFont(this);
    // rebuild runs last, once list_ exists, so the dialog opens showing the lines of the default
    // Detail layout.
    rebuild();
}

void RemittanceDetailDialog::changeView()
{
    // rebuild then replaces lines_, so a later "Print" sends the new layout rather than the one
    // the dialog opened with.
    layout_ = nextLayout(layout_);
    rebuild();
}

void RemittanceDetailDialog::rebuild()
{
    lines_ = remittanceDetailLines(fields_, claim_, layout_);
    list_->clear();
    for (const std::string& line : lines_)
        list_->addItem(toQt(line));
    // Each rebuild puts the selection back on the first line, whichever layout is shown.
    list_->setCurrentRow(0);
}

} // namespace sets::qt
