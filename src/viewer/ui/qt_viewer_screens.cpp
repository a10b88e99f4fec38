#include "viewer/ui/qt_viewer_screens.h"

#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "viewer/segment_view.h"
#include "viewer/segment_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace viewer::qt {

using platform::qt::toQt;

namespace {

QPushButton* addButton(QVBoxLayout* column, QDialog* dialog, const QString& caption)
{
    auto* b = new QPushButton(caption, dialog);
    b->setObjectName(caption);
    column->addWidget(b);
    return b;
}

} // namespace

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
    browse_->setCurrentRow(0);
    browse_->setMinimumSize(420, 240);
    left->addWidget(browse_);
    row->addLayout(left);
    auto* buttons = new QVBoxLayout;
    connect(addButton(buttons, this, "Exit"), &QPushButton::clicked, this, &QDialog::reject);
    connect(addButton(buttons, this, toQt(list.selectButton)), &QPushButton::clicked, this, [this] {
        if (browse_->currentRow() >= 0)
            choice_ = static_cast<std::size_t>(browse_->currentRow());
        accept();
    });
    connect(addButton(buttons, this, "View Data"), &QPushButton::clicked, this, [viewData] {
        if (viewData)
            viewData();
    });
    if (list.hasListing)
        connect(addButton(buttons, this, "Listing"), &QPushButton::clicked, this, [listing] {
            if (listing)
                listing();
        });
    buttons->addStretch();
    row->addLayout(buttons);
    platform::qt::useFixedFont(this);
}

int SegmentLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::min<std::size_t>(view_.rowCount(), INT_MAX));
}

QVariant SegmentLinesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0)
        return {};
    return toQt(view_.line(static_cast<std::size_t>(index.row())));
}

void SegmentLinesModel::viewChanged()
{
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
    auto fromList = [this] { view_.setCurrent(static_cast<std::size_t>(std::max(0, currentRow()))); };
    connect(addButton(buttons, this, "Change View"), &QPushButton::clicked, this, [this, fromList] {
        fromList();
        view_.changeView();
        refresh();
    });
    connect(addButton(buttons, this, "Go To"), &QPushButton::clicked, this, [this, fromList] {
        fromList();
        view_.goToAsked(ui_);
        setCurrentRow(view_.current());
    });
    connect(addButton(buttons, this, "Search"), &QPushButton::clicked, this, [this, fromList] {
        fromList();
        view_.searchAsked(ui_);
        setCurrentRow(view_.current());
    });
    connect(addButton(buttons, this, "Select"), &QPushButton::clicked, this, [this] {
        if (currentRow() >= 0)
            showSegmentElements(view_, static_cast<std::size_t>(currentRow()), this);
    });
    connect(addButton(buttons, this, "Print"), &QPushButton::clicked, this, [print] {
        if (print)
            print();
    });
    connect(addButton(buttons, this, "Exit"), &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    row->addLayout(buttons);
    platform::qt::useFixedFont(this);
    refresh();
}

void SegmentViewDialog::refresh()
{
    label_->setText(toQt(view_.label()));
    model_->viewChanged();
    setCurrentRow(view_.current());
    const auto summary = view_.summary();
    summary_->setText(toQt(summary[0]) + "\n" + toQt(summary[1]));
}

void SegmentViewDialog::setCurrentRow(std::size_t row)
{
    if (row >= view_.rowCount())
        return;
    const QModelIndex index = model_->index(static_cast<int>(row));
    list_->setCurrentIndex(index);
    list_->scrollTo(index);
}

int SegmentViewDialog::currentRow() const
{
    const QModelIndex index = list_->currentIndex();
    return index.isValid() ? index.row() : -1;
}

QString SegmentViewDialog::lineAt(int row) const { return model_->data(model_->index(row), Qt::DisplayRole).toString(); }

QString SegmentViewDialog::viewLabel() const { return label_->text(); }

QString SegmentViewDialog::summaryText() const { return summary_->text(); }

void showSegmentElements(const viewer::SegmentView& view, std::size_t row, QWidget* parent)
{
    const SegmentTable& table = view.table();
    QDialog dialog(parent);
    dialog.setWindowTitle(toQt(segmentElementTitle(table, row)));
    auto* layout = new QHBoxLayout(&dialog);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Line Data", &dialog));
    auto* list = new QListWidget(&dialog);
    for (const std::string& line : segmentElementLines(table, row))
        list->addItem(toQt(line));
    list->setCurrentRow(0);
    left->addWidget(list);
    layout->addLayout(left);
    auto* buttons = new QVBoxLayout;
    QObject::connect(addButton(buttons, &dialog, "Exit"), &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(addButton(buttons, &dialog, "Select"), &QPushButton::clicked, &dialog, [&] {
        const int i = list->currentRow();
        if (i < 0)
            return;
        const std::size_t n = static_cast<std::size_t>(i) + 1;
        QDialog value(&dialog);
        value.setWindowTitle(toQt(elementValueTitle(table, row, n)));
        auto* v = new QVBoxLayout(&value);
        v->addWidget(new QLabel("Current Value:", &value));
        v->addWidget(new QLabel(toQt(std::string(table.element(row, n))), &value));
        QObject::connect(addButton(v, &value, "Exit"), &QPushButton::clicked, &value, &QDialog::accept);
        platform::qt::useFixedFont(&value);
        value.exec();
    });
    buttons->addStretch();
    layout->addLayout(buttons);
    platform::qt::useFixedFont(&dialog);
    dialog.exec();
}

std::optional<std::size_t> QtViewerScreens::selectFromList(const SelectionList& list,
                                                           const std::function<void()>& viewData,
                                                           const std::function<void()>& listing)
{
    SelectionDialog dialog(list, viewData, listing, parent_);
    dialog.exec();
    return dialog.choice();
}

void QtViewerScreens::segmentView(viewer::SegmentView& view, const std::function<void()>& print)
{
    SegmentViewDialog dialog(view, ui_, print, parent_);
    dialog.exec();
}

} // namespace viewer::qt
