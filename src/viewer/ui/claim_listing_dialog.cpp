/*
 * openClaimListing builds a ClaimLookup and ClaimListing from the settings file, wires the Actions
 * callbacks for detail, print and acknowledgement loading, and runs the listing dialog modally.
 * The dialog keeps listing_ and shown_, the numbered lines it displays. Each button reads the
 * list's current row and calls its Action. Search works over shown_, and Load 997/999 swaps in a
 * new listing through showListing. An Action left empty makes its button do nothing.
 */
#include "viewer/ui/claim_listing_dialog.h"

#include "base/settings.h"
#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "platform/ui.h"
#include "print/print_lines.h"
#include "sets/acknowledgements/ack_cross_check.h"
#include "viewer/ui/claim_detail_dialog.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace viewer::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

namespace {

// The title of every print from the listing, including prints from the detail dialog, which shares
// printLines.
constexpr const char* kPrintTitle = "X12 837 Claim Data";

} // namespace

ClaimListingDialog::ClaimListingDialog(const std::string& title, ClaimListing listing, platform::Ui& ui,
                                       Actions actions, QWidget* parent)
    : QDialog(parent), listing_(std::move(listing)), ui_(ui), actions_(std::move(actions))
{
    setWindowTitle(toQt(title));

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* viewData = addNamedButton(top, this, "View Data");
    auto* print = addNamedButton(top, this, "Print");
    auto* select = addNamedButton(top, this, "Select");
    auto* exit = addNamedButton(top, this, "Exit");
    top->addStretch();
    outer->addLayout(top);

    outer->addWidget(new QLabel("Claim", this));
    list_ = new QListWidget(this);
    list_->setUniformItemSizes(true);
    list_->setMinimumSize(640, 320);
    outer->addWidget(list_);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    outer->addWidget(status_);
    // showListing fills list_ and status_, so it must follow their creation; it takes listing_ by
    // value and stores it back.
    showListing(std::move(listing_));
    // On an empty listing no row becomes current, and currentRow() then returns -1.
    list_->setCurrentRow(0);

    auto* bottom = new QHBoxLayout;
    auto* search = addNamedButton(bottom, this, "Search");
    auto* acknowledgement = addNamedButton(bottom, this, "Load 997/999");
    bottom->addStretch();
    outer->addLayout(bottom);

    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(select, &QPushButton::clicked, this, [this] {
        // With no claims the detail of item 1 still shows what the lookups find.
        if (actions_.select)
            actions_.select(static_cast<std::size_t>(std::max(0, currentRow())) + 1);
    });
    connect(print, &QPushButton::clicked, this, [this] {
        if (actions_.print)
            actions_.print(shown_);
    });
    connect(viewData, &QPushButton::clicked, this, [this] {
        if (actions_.viewData)
            actions_.viewData();
    });
    connect(search, &QPushButton::clicked, this, [this] {
        // The search scans the shown lines, item numbers included, starting from the current row;
        // only a match moves the selection.
        const auto found = searchAsked(ui_, shown_, static_cast<std::size_t>(std::max(0, currentRow())), lastSearch_);
        if (found)
            list_->setCurrentRow(static_cast<int>(*found));
    });
    connect(acknowledgement, &QPushButton::clicked, this, [this] {
        if (!actions_.loadAcknowledgement)
            return;
        if (std::optional<ClaimListing> errors = actions_.loadAcknowledgement()) {
            // The browse keeps its line: the items are the same, only their texts change.
            const int row = currentRow();
            showListing(std::move(*errors));
            // The old row is kept within the new list's range, so the browse stays on the same
            // item number.
            list_->setCurrentRow(std::clamp(row, 0, list_->count() - 1));
        }
    });
    platform::qt::useFixedFont(this);
}

void ClaimListingDialog::showListing(ClaimListing listing)
{
    listing_ = std::move(listing);
    // shown_ is rebuilt with item numbers from 1, the same numbering the select action passes on.
    shown_.clear();
    for (std::size_t i = 0; i < listing_.lines.size(); ++i)
        shown_.push_back(listingRow(i + 1, listing_.lines[i]));
    list_->clear();
    for (const std::string& line : shown_)
        list_->addItem(toQt(line));
    status_->setText(toQt(listing_.status));
}

QString ClaimListingDialog::statusText() const { return status_->text(); }

int ClaimListingDialog::currentRow() const { return list_->currentRow(); }

// lookup and context are captured by reference. This holds because the listing and detail dialogs
// both run modally inside this call, before lookup goes out of scope.
void openClaimListing(const ViewRequest& request, ViewContext& context, const std::function<void()>& viewData,
                      QWidget* parent)
{
    // Settings are read when the listing opens, so an edited qz.ini counts at the next opening.
    const ClaimLookup lookup(request.table, request.itemIndex, base::userDefinedFields(context.settingsFolder));
    ClaimListing listing =
        buildClaimListing(lookup, listingFields(base::fieldSettings("[X12837VIEWER]", context.settingsFolder)));
    // Prints propose their file in the folder of the viewed file.
    const std::string folder = std::filesystem::path(request.fileName).parent_path().string();
    auto printLines = [&context, folder](const std::vector<std::string>& lines) {
        print::PrintContext ctx = context.printContext(folder);
        print::printLines(ctx, kPrintTitle, lines, print::Orientation::Portrait, true);
    };
    ClaimListingDialog::Actions actions;
    actions.select = [&lookup, &context, printLines, parent](std::size_t item) {
        // The detail dialog is modal and reuses the same lookup and print callback.
        ClaimDetailDialog detail(lookup, item, printLines, parent);
        detail.exec();
    };
    actions.print = printLines;
    actions.viewData = viewData;
    actions.loadAcknowledgement = [&lookup, &context, folder] {
        return sets::loadAcknowledgement(context.ui, lookup, folder);
    };
    ClaimListingDialog dialog(claimListingTitle(request.setType, request.version, lookup), std::move(listing),
                              context.ui, std::move(actions), parent);
    // exec blocks until the listing closes, so lookup stays alive for every callback.
    dialog.exec();
}

} // namespace viewer::qt
