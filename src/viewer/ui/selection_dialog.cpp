/*
 * Lists the lines of a SelectionList. The select button records the current row in choice_ and
 * accepts, while Exit rejects and leaves choice_ empty. View Data and Listing run their callbacks
 * and leave the dialog open.
 */
#include "viewer/ui/selection_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewer::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

SelectionDialog::SelectionDialog(const SelectionList& list, std::function<void()> viewData,
                                 std::function<void()> listing, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(toQt(list.title));
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(toQt(list.heading), this));
    browse_ = new QListWidget(this);
    for (const std::string& line : list.lines)
        browse_->addItem(toQt(line));
    // The first line is preselected so select works without a click; an empty list has no current
    // row.
    browse_->setCurrentRow(0);
    browse_->setMinimumSize(420, 240);
    left->addWidget(browse_);
    row->addLayout(left);
    auto* buttons = new QVBoxLayout;
    connect(addNamedButton(buttons, this, "Exit"), &QPushButton::clicked, this, &QDialog::reject);
    connect(addNamedButton(buttons, this, toQt(list.selectButton)), &QPushButton::clicked, this, [this] {
        // With no current row the dialog still accepts, and choice_ stays empty just as after
        // Exit.
        if (browse_->currentRow() >= 0)
            choice_ = static_cast<std::size_t>(browse_->currentRow());
        accept();
    });
    connect(addNamedButton(buttons, this, "View Data"), &QPushButton::clicked, this, [viewData] {
        if (viewData)
            viewData();
    });
    // Listing is added only when the list asks for it, and is disabled when no callback was given.
    if (list.hasListing) {
        QPushButton* b = addNamedButton(buttons, this, "Listing");
        b->setEnabled(static_cast<bool>(listing));
        connect(b, &QPushButton::clicked, this, [listing] {
            if (listing)
                listing();
        });
    }
    buttons->addStretch();
    row->addLayout(buttons);
    platform::qt::useFixedFont(this);
}

} // namespace viewer::qt
