#include "sets/ui/status_listing_dialog.h"

#include "base/settings.h"
#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "print/print_lines.h"
#include "sets/status_view.h"
#include "sets/ui/set_detail_dialog.h"
#include "viewer/claim_listing.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace sets::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

StatusListingDialog::StatusListingDialog(const std::string& title, std::vector<std::string> rows, std::size_t items,
                                         platform::Ui& ui, Actions actions, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), items_(items), ui_(ui), actions_(std::move(actions))
{
    setWindowTitle(toQt(title));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Response", this));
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
    auto* print = addNamedButton(column, this, "Print");
    auto* viewData = addNamedButton(column, this, "View Data");
    auto* search = addNamedButton(column, this, "Search");
    auto* exit = addNamedButton(column, this, "Exit");
    column->addStretch();
    body->addLayout(column);
    outer->addLayout(body);

    connect(select, &QPushButton::clicked, this, [this] {
        const auto row = static_cast<std::size_t>(std::max(0, currentRow()));
        if (actions_.select)
            actions_.select(items_ == 0 ? 1 : std::min(row + 1, items_));
    });
    connect(print, &QPushButton::clicked, this, [this] {
        if (actions_.print)
            actions_.print(rows_);
    });
    connect(viewData, &QPushButton::clicked, this, [this] {
        if (actions_.viewData)
            actions_.viewData();
    });
    connect(search, &QPushButton::clicked, this, [this] {
        const auto found =
            viewer::searchAsked(ui_, rows_, static_cast<std::size_t>(std::max(0, currentRow())), lastSearch_);
        if (found)
            list_->setCurrentRow(static_cast<int>(*found));
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    platform::qt::useFixedFont(this);
}

int StatusListingDialog::currentRow() const { return list_->currentRow(); }

void openClaimStatus(const viewer::ViewRequest& request, viewer::ViewContext& context,
                     const std::function<void()>& viewData, QWidget* parent)
{
    const StatusView view(request.table);
    // Settings are read when the view opens, so an edited qz.ini counts at the next opening.
    std::vector<std::string> rows =
        statusListing(view, viewer::listingFields(base::fieldSettings("[X12837VIEWER]", context.settingsFolder)));
    const std::vector<ScreenField> layout = screenLayout(base::fieldSettings("[X12837SCREEN]", context.settingsFolder));
    const std::string folder = std::filesystem::path(request.fileName).parent_path().string();
    auto printer = [&context, folder](const char* title) {
        return [&context, folder, title](const std::vector<std::string>& lines) {
            print::PrintContext ctx = context.printContext(folder);
            print::printLines(ctx, title, lines, print::Orientation::Portrait, true);
        };
    };
    StatusListingDialog::Actions actions;
    actions.select = [&view, &layout, printer, parent](std::size_t item) {
        SetDetailDialog detail(" Response Data ", "Claim Data", statusDetailLines(view, item, layout),
                               printer(kStatusDetailTitle), false, parent);
        detail.exec();
    };
    actions.print = printer(kStatusListingTitle);
    actions.viewData = viewData;
    StatusListingDialog dialog("View X12 " + request.setType, std::move(rows), view.itemCount(), context.ui,
                               std::move(actions), parent);
    dialog.exec();
}

} // namespace sets::qt
