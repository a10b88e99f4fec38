/*
 * Shows the listing rows beside a column of buttons. "Select" turns the current row into an item
 * number, "Print" hands the rows to the print action, and "Search" looks through rows_ starting at
 * the current row. Any action may be empty; its button still shows, but a click then does nothing.
 * The "Print" button exists only with PrintButton::Shown.
 */
#include "sets/ui/set_listing_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "sets/claims/claim_listing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sets::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

SetListingDialog::SetListingDialog(const std::string& title, const std::string& heading, std::vector<std::string> rows,
                                   std::size_t items, platform::Ui& ui, Actions actions, PrintButton printButton,
                                   QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), items_(items), ui_(ui), actions_(std::move(actions))
{
    setWindowTitle(toQt(title));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(toQt(heading), this));
    list_ = new QListWidget(this);
    list_->setUniformItemSizes(true);
    list_->setMinimumSize(520, 320);
    for (const std::string& row : rows_)
        list_->addItem(toQt(row));
    list_->setCurrentRow(0);
    left->addWidget(list_);
    body->addLayout(left);

    auto* column = new QVBoxLayout;
    auto* select = addNamedButton(column, this, "Select");
    // print stays null when the button is not shown, and the connect below is then skipped.
    QPushButton* print = printButton == PrintButton::Shown ? addNamedButton(column, this, "Print") : nullptr;
    auto* viewData = addNamedButton(column, this, "View Data");
    auto* search = addNamedButton(column, this, "Search");
    auto* exit = addNamedButton(column, this, "Exit");
    column->addStretch();
    body->addLayout(column);
    outer->addLayout(body);

    connect(select, &QPushButton::clicked, this, [this] {
        // No selection (-1) counts as row 0.
        const auto row = static_cast<std::size_t>(std::max(0, currentRow()));
        if (actions_.select)
            actions_.select(items_ == 0 ? 1 : std::min(row + 1, items_));
    });
    if (print)
        connect(print, &QPushButton::clicked, this, [this] {
            if (actions_.print)
                actions_.print(rows_);
        });
    connect(viewData, &QPushButton::clicked, this, [this] {
        if (actions_.viewData)
            actions_.viewData();
    });
    connect(search, &QPushButton::clicked, this, [this] {
        // lastSearch_ is handed in on every click and lives as long as the dialog, so each search
        // gets the same string; the search starts at the current row, or at row 0 when nothing is
        // selected.
        const auto found =
            viewer::searchAsked(ui_, rows_, static_cast<std::size_t>(std::max(0, currentRow())), lastSearch_);
        if (found)
            list_->setCurrentRow(static_cast<int>(*found));
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    platform::qt::useFixedFont(this);
}

int SetListingDialog::currentRow() const { return list_->currentRow(); }

} // namespace sets::qt
