/*
 * SegmentLinesModel serves each row straight from the SegmentView, and SegmentViewDialog shows it
 * in a list beside its buttons. Before each view operation, fromList copies the list's current row
 * into the view. Afterwards setCurrentRow moves the list to view_.current(), which keeps the
 * view's state and the selection in step. refresh reloads the label, resets the model, reselects
 * the current row and rewrites the two-line summary.
 */
#include "viewer/ui/segment_view_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "viewer/ui/segment_elements_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace viewer::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

int SegmentLinesModel::rowCount(const QModelIndex& parent) const
{
    // Qt counts rows as int, so a table over INT_MAX rows shows only the first INT_MAX; a valid
    // parent gets 0 because the list is flat.
    return parent.isValid() ? 0 : static_cast<int>(std::min<std::size_t>(view_.rowCount(), INT_MAX));
}

QVariant SegmentLinesModel::data(const QModelIndex& index, int role) const
{
    // Only display text is served; any other role gets an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0)
        return {};
    // The row is rendered on each request, in whatever view is current at that moment.
    return toQt(view_.line(static_cast<std::size_t>(index.row())));
}

void SegmentLinesModel::viewChanged()
{
    // The model stores nothing, so an empty reset is enough: the list drops what it drew and asks
    // data again. The reset also clears the list's current index, which refresh then restores.
    beginResetModel();
    endResetModel();
}

SegmentViewDialog::SegmentViewDialog(viewer::SegmentView& view, platform::Ui& ui, std::function<void()> print,
                                     QWidget* parent)
    : QDialog(parent), view_(view), ui_(ui)
{
    setWindowTitle("View X12 ");
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    label_ = new QLabel(this);
    left->addWidget(new QLabel("Line Data", this));
    left->addWidget(label_);
    model_ = new SegmentLinesModel(view_, this);
    list_ = new QListView(this);
    list_->setUniformItemSizes(true); // rows are laid out without measuring each one
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setModel(model_);
    list_->setMinimumSize(640, 360);
    left->addWidget(list_);
    summary_ = new QLabel(this);
    left->addWidget(summary_);
    row->addLayout(left);

    auto* buttons = new QVBoxLayout;
    // No current row (-1) counts as row 0.
    auto fromList = [this] { view_.setCurrent(static_cast<std::size_t>(std::max(0, currentRow()))); };
    connect(addNamedButton(buttons, this, "Change View"), &QPushButton::clicked, this, [this, fromList] {
        // Syncing first keeps the selected row across the view change, since refresh reselects
        // view_.current().
        fromList();
        view_.changeView();
        refresh();
    });
    connect(addNamedButton(buttons, this, "Go To"), &QPushButton::clicked, this, [this, fromList] {
        fromList();
        view_.goToAsked(ui_);
        // The list moves only when goTo accepted the number; otherwise the same row is reselected.
        setCurrentRow(view_.current());
    });
    connect(addNamedButton(buttons, this, "Search"), &QPushButton::clicked, this, [this, fromList] {
        fromList();
        view_.searchAsked(ui_);
        setCurrentRow(view_.current());
    });
    connect(addNamedButton(buttons, this, "Select"), &QPushButton::clicked, this, [this] {
        // The list row is the table row, passed zero-based.
        if (currentRow() >= 0)
            showSegmentElements(view_, static_cast<std::size_t>(currentRow()), this);
    });
    // print is copied into the lambda, so it stays usable after the constructor returns.
    connect(addNamedButton(buttons, this, "Print"), &QPushButton::clicked, this, [print] {
        if (print)
            print();
    });
    connect(addNamedButton(buttons, this, "Exit"), &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    row->addLayout(buttons);
    platform::qt::useFixedFont(this);
    refresh();
}

void SegmentViewDialog::refresh()
{
    label_->setText(toQt(view_.label()));
    model_->viewChanged();
    // Must come after the reset, which cleared the list's current index.
    setCurrentRow(view_.current());
    const auto summary = view_.summary();
    summary_->setText(toQt(summary[0]) + "\n" + toQt(summary[1]));
}

void SegmentViewDialog::setCurrentRow(std::size_t row)
{
    // Every row is refused when the table is empty.
    if (row >= view_.rowCount())
        return;
    const QModelIndex index = model_->index(static_cast<int>(row));
    list_->setCurrentIndex(index);
    list_->scrollTo(index);
}

int SegmentViewDialog::currentRow() const
{
    const QModelIndex index = list_->currentIndex();
    // -1 when the list has no current index.
    return index.isValid() ? index.row() : -1;
}

// Read through the model, so it matches the text the list shows.
QString SegmentViewDialog::lineAt(int row) const { return model_->data(model_->index(row), Qt::DisplayRole).toString(); }

QString SegmentViewDialog::viewLabel() const { return label_->text(); }

QString SegmentViewDialog::summaryText() const { return summary_->text(); }

} // namespace viewer::qt
