/*
 * Shows the claim listing of a RemittanceView, with a column heading and two summary lines, and
 * wires each button to one entry of Actions. openRemittance builds the view from a ViewRequest and
 * takes the print folder from the request's file name. It fills the actions: one sheet with every
 * claim's detail or EOB, and "Select", which opens a RemittanceDetailDialog for the chosen claim
 * with its own print, EOB and 835 actions. Both dialogs run modally through exec, so lambdas that
 * capture the local view, request and context by reference only run while those are alive.
 */
#include "sets/ui/remittance_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "print/print_lines.h"
#include "sets/remittance/remit_extract.h"
#include "sets/remittance/remit_print.h"
#include "sets/ui/remittance_detail_dialog.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>

namespace sets::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

RemittanceDialog::RemittanceDialog(RemittanceView& view, platform::Ui& ui, Actions actions, QWidget* parent)
    : QDialog(parent), view_(view), ui_(ui), actions_(std::move(actions))
{
    setWindowTitle(toQt(view_.title()));
    auto* outer = new QVBoxLayout(this);
    heading_ = new QLabel(kRemittanceHeading, this);
    heading_->setObjectName("remittanceHeading");
    outer->addWidget(heading_);
    list_ = new QListWidget(this);
    list_->setUniformItemSizes(true);
    list_->setMinimumSize(680, 320);
    for (const std::string& row : view_.listing().rows)
        list_->addItem(toQt(row));
    list_->setCurrentRow(0);
    outer->addWidget(list_);
    for (std::size_t i = 0; i < 2; ++i) {
        // at(0) and at(1) need the listing to carry at least two summary lines; with fewer, at
        // throws while the dialog is being built.
        summary_[i] = new QLabel(toQt(view_.listing().summary.at(i)), this);
        outer->addWidget(summary_[i]);
    }

    auto* top = new QHBoxLayout;
    auto* search = addNamedButton(top, this, "Search");
    auto* viewData = addNamedButton(top, this, "View Data");
    auto* select = addNamedButton(top, this, "Select");
    auto* exit = addNamedButton(top, this, "Exit");
    top->addStretch();
    outer->addLayout(top);
    auto* bottom = new QHBoxLayout;
    auto* format = addNamedButton(bottom, this, "Format");
    auto* listing = addNamedButton(bottom, this, "Listing");
    auto* printAll = addNamedButton(bottom, this, "Print All");
    auto* eobAll = addNamedButton(bottom, this, "EOB All");
    bottom->addStretch();
    outer->addLayout(bottom);

    // Without claims there is nothing to select or print claim by claim.
    const bool claims = !view_.listing().rows.empty();
    // Select, Print All and EOB All need both a claim row and an action; the other three need only
    // their action, and Search and Exit are always enabled.
    select->setEnabled(claims && actions_.select);
    printAll->setEnabled(claims && actions_.printAll);
    eobAll->setEnabled(claims && actions_.eobAll);
    viewData->setEnabled(static_cast<bool>(actions_.viewData));
    format->setEnabled(static_cast<bool>(actions_.format));
    listing->setEnabled(static_cast<bool>(actions_.listing));

    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(search, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when nothing is selected, and max(0, ...) makes the search start at row
        // 0 then; a row the search finds becomes current.
        if (const auto found = view_.search(ui_, static_cast<std::size_t>(std::max(0, currentRow()))))
            list_->setCurrentRow(static_cast<int>(*found));
    });
    connect(select, &QPushButton::clicked, this,
            [this] { actions_.select(static_cast<std::size_t>(std::max(0, currentRow())) + 1); });
    // The double-click goes through the Select button's click, which does nothing while that
    // button is disabled.
    connect(list_, &QListWidget::itemDoubleClicked, select, &QPushButton::click);
    connect(viewData, &QPushButton::clicked, this, [this] { actions_.viewData(); });
    connect(printAll, &QPushButton::clicked, this, [this] { actions_.printAll(); });
    connect(eobAll, &QPushButton::clicked, this, [this] { actions_.eobAll(); });
    connect(format, &QPushButton::clicked, this, [this] { actions_.format(); });
    connect(listing, &QPushButton::clicked, this, [this] { actions_.listing(); });
    platform::qt::useFixedFont(this);
    // The heading is drawn in the rows' font and starts where the rows' text starts, so each
    // column name stands over its figures.
    heading_->setFont(list_->font());
    // The indent is the list's frame width, plus the style's horizontal focus frame margin, plus
    // one pixel. With a frame of 1 and a margin of 2, the heading starts 4 pixels in.
    heading_->setIndent(list_->frameWidth() + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1);
}

int RemittanceDialog::currentRow() const { return list_->currentRow(); }

QString RemittanceDialog::summaryText() const { return summary_[0]->text() + QLatin1Char('\n') + summary_[1]->text(); }

void openRemittance(const viewer::ViewRequest& request, viewer::ViewContext& context,
                    const std::function<void()>& viewData, const RemittanceReports& reports, QWidget* parent)
{
    RemittanceView view(request.table, request.itemIndex, request.setType, request.version);
    // The folder of the opened file; "/data/in/a.x12" gives "/data/in". Every print builds a fresh
    // PrintContext for it.
    const std::string folder = std::filesystem::path(request.fileName).parent_path().string();
    auto printContext = [&context, folder] { return context.printContext(folder); };

    RemittanceDialog::Actions actions;
    actions.viewData = viewData;
    actions.printAll = [&] {
        print::PrintContext ctx = printContext();
        // Detail sheets print portrait; the EOB sheets below print landscape, which suits their
        // wider lines.
        printDataSheet(ctx, kRemittanceSheetTitle, view.everyDetail(), print::Orientation::Portrait);
    };
    actions.eobAll = [&] {
        print::PrintContext ctx = printContext();
        printDataSheet(ctx, kEobTitle, view.everyEob(), print::Orientation::Landscape);
    };
    actions.select = [&](std::size_t claim) {
        RemittanceDetailDialog::Actions detail;
        detail.print = [&](const std::vector<std::string>& lines) {
            print::PrintContext ctx = printContext();
            print::printLines(ctx, kRemittancePrintTitle, lines, print::Orientation::Portrait, true);
        };
        detail.eob = [&](const std::vector<std::string>& lines) {
            print::PrintContext ctx = printContext();
            print::printLines(ctx, kEobTitle, lines, print::Orientation::Landscape, true);
        };
        detail.create835 = [&, claim] {
            std::error_code ec;
            // Using the error_code overload means that when the working directory cannot be read,
            // current_path returns an empty path instead of throwing, and the file is created with
            // "" as its folder.
            createRemittanceFile(context.ui, std::filesystem::current_path(ec).string(), view.fields(), claim);
        };
        // This runs inside the listing's exec, so the references that the detail's actions capture
        // stay valid until the detail closes.
        RemittanceDetailDialog dialog(view.fields(), claim, std::move(detail), parent);
        dialog.exec();
    };
    // Format and Listing are filled in only when the reports supply them; an empty action keeps
    // its button disabled.
    if (reports.format)
        actions.format = [&] { reports.format(request); };
    if (reports.listing)
        actions.listing = [&] { reports.listing(request); };
    RemittanceDialog dialog(view, context.ui, std::move(actions), parent);
    dialog.exec();
}

} // namespace sets::qt
