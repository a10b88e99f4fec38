/*
 * Shows one item's claim detail lines in a list. Change View steps view_ through nextClaimView,
 * and rebuild refills lines_ and the list from claimDetailLines. Print hands lines_, the text of
 * the view on screen, to the caller's callback.
 */
#include "viewer/ui/claim_detail_dialog.h"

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

// lookup_ keeps a reference, so the caller's lookup must outlive the dialog.
ClaimDetailDialog::ClaimDetailDialog(const ClaimLookup& lookup, std::size_t item, Print print, QWidget* parent)
    : QDialog(parent), lookup_(lookup), item_(item), print_(std::move(print))
{
    setWindowTitle(" Claim Data ");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel("Claim Data", this));
    list_ = new QListWidget(this);
    list_->setUniformItemSizes(true);
    list_->setMinimumSize(640, 400);
    outer->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* change = addNamedButton(buttons, this, "Change View");
    buttons->addStretch();
    auto* printButton = addNamedButton(buttons, this, "Print");
    auto* exit = addNamedButton(buttons, this, "Exit");
    outer->addLayout(buttons);
    connect(change, &QPushButton::clicked, this, [this] { changeView(); });
    connect(printButton, &QPushButton::clicked, this, [this] {
        // An empty Print callback makes the button do nothing.
        if (print_)
            print_(lines_);
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    platform::qt::useFixedFont(this);
    // rebuild comes last because it fills list_, which must exist by then.
    rebuild();
}

void ClaimDetailDialog::changeView()
{
    view_ = nextClaimView(view_);
    rebuild();
}

void ClaimDetailDialog::rebuild()
{
    lines_ = claimDetailLines(lookup_, item_, view_);
    // Clearing first keeps a view change from leaving the previous view's lines behind.
    list_->clear();
    for (const std::string& line : lines_)
        list_->addItem(toQt(line));
    list_->setCurrentRow(0); // each view starts at its first line
}

} // namespace viewer::qt
