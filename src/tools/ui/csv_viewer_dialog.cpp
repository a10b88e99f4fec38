/*
 * Shows a CsvGrid one record at a time in a modal dialog. A tools::CsvViewer holds the position; a
 * list model reads the current record's cells from it only when rows are drawn; labels show the
 * viewer's record, column, totals and cell reference. Each handler moves the viewer first, then
 * resets the model so the list reads the new record, then calls refresh() to copy the viewer's
 * texts into the labels. Making a list row current highlights that column in the viewer.
 * viewCsvFile picks a file, opens the grid and runs the dialog while the grid lives on its stack.
 */
#include "tools/ui/csv_viewer_dialog.h"

#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QAbstractListModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace toolsui {

using platform::qt::toQt;

// One list row per column of the grid, cut from the current record only when shown, so a
// file of 100,000 columns lists without building 100,000 items.
class CsvRecordModel : public QAbstractListModel {
public:
    // Keeps a reference to the dialog's viewer. The dialog declares viewer_ before model_, so the
    // viewer exists when the model is built and is destroyed after it. The column count is fixed
    // here and never changes.
    explicit CsvRecordModel(const tools::CsvViewer& viewer, std::size_t columns) : viewer_(viewer), columns_(columns) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat list: only the invisible root has rows. The count is clamped because Qt rows are
        // int, so only the first INT_MAX columns of a wider grid are listed.
        return parent.isValid() ? 0 : static_cast<int>(std::min<std::size_t>(columns_, INT_MAX));
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // The viewer's cells are 1-based, so row 0 shows cell(1) and row 4 shows cell(5).
        return toQt(std::string(viewer_.cells().cell(static_cast<std::size_t>(index.row()) + 1)));
    }
    void recordChanged()
    {
        // An empty reset: the row count stays the same, but views drop their current index and
        // cached rows and ask data() again, so they pick up the record the viewer now points to.
        beginResetModel();
        endResetModel();
    }

private:
    const tools::CsvViewer& viewer_;
    std::size_t columns_;
};

// model_ is built from viewer_ in this list, which relies on viewer_ being declared first.
CsvViewerDialog::CsvViewerDialog(const tools::CsvGrid& grid, const std::string& path, QWidget* parent)
    : QDialog(parent), viewer_(grid), model_(std::make_unique<CsvRecordModel>(viewer_, grid.columns()))
{
    setObjectName("csvViewer");
    setWindowTitle("View CSV File");
    auto* layout = new QVBoxLayout(this);

    auto labelled = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    auto* top = new QGridLayout;
    // Every label starts empty; the refresh() at the end of the constructor fills them.
    record_ = labelled("currentRecord", {});
    column_ = labelled("currentColumn", {});
    columns_ = labelled("totalColumns", {});
    records_ = labelled("totalRecords", {});
    reference_ = labelled("cellReference", {});
    top->addWidget(record_, 0, 0);
    top->addWidget(column_, 0, 1);
    top->addWidget(columns_, 1, 0);
    top->addWidget(records_, 1, 1);
    top->addWidget(reference_, 2, 0, 1, 2);
    layout->addLayout(top);

    layout->addWidget(labelled("title", QStringLiteral("Record File Data")));
    header_ = labelled("header", {});
    header_->setFrameShape(QFrame::Panel);
    header_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(header_);
    list_ = new QListView(this);
    list_->setObjectName("record");
    list_->setUniformItemSizes(true);
    list_->setModel(model_.get());
    layout->addWidget(list_, 1);
    // This must come after setModel, because setModel gives the view a new selection model. Moving
    // the current row by mouse or keys highlights that column.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { highlight(current.row()); });

    auto* buttons = new QHBoxLayout;
    // Each button's object name is its text. Auto-default is off, so no button becomes the
    // dialog's default when it gets focus.
    auto button = [this, buttons](const char* text, void (CsvViewerDialog::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(text);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button("<", &CsvViewerDialog::previous);
    button(">", &CsvViewerDialog::next);
    entry_ = new QLineEdit(QStringLiteral("1"), this);
    entry_->setObjectName("recordNumber");
    // Wide enough for about twelve digits in the fixed font.
    entry_->setMaximumWidth(QFontMetrics(platform::qt::fixedFont()).horizontalAdvance(QLatin1Char('9')) * 12);
    buttons->addWidget(entry_);
    button("Go To Record", &CsvViewerDialog::goToRecord);
    button("Header", &CsvViewerDialog::toggleHeader);
    buttons->addStretch(1);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName("Exit");
    exit->setAutoDefault(false);
    buttons->addWidget(exit);
    // Exit rejects; the dialog has no accepted outcome.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);

    // Shows the viewer's status, or the file's path when the status is empty.
    status_ = labelled("status", toQt(viewer_.status().empty() ? path : viewer_.status()));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    platform::qt::useFixedFont(this);
    const QFontMetrics m(platform::qt::fixedFont());
    // 70 'M' glyphs wide and 30 lines high in the fixed font.
    resize(m.horizontalAdvance(QLatin1Char('M')) * 70, m.lineSpacing() * 30);
    refresh();
}

CsvViewerDialog::~CsvViewerDialog()
{
    // model_ is a member, so it is destroyed before the QDialog base deletes its child list_.
    // Detaching first keeps the view from holding a pointer to the freed model during that time.
    list_->setModel(nullptr);
}

// Searches every descendant by object name; null when no label has that name.
QLabel* CsvViewerDialog::label(const char* name) const { return findChild<QLabel*>(QString::fromLatin1(name)); }

void CsvViewerDialog::previous()
{
    // Viewer first, then the model reset, then the labels. The same order holds in next() and
    // goToRecord().
    viewer_.previous();
    model_->recordChanged();
    refresh();
}

void CsvViewerDialog::next()
{
    viewer_.next();
    model_->recordChanged();
    refresh();
}

void CsvViewerDialog::goToRecord()
{
    // Text that is no number goes to record 1, like 0 does.
    bool ok = false;
    // The text is trimmed and then read as a 64-bit integer: " 12 " gives 12, while "12a" or an
    // empty field fails and gives 0.
    const long long n = entry_->text().trimmed().toLongLong(&ok);
    viewer_.goTo(ok ? n : 0);
    model_->recordChanged();
    refresh();
}

void CsvViewerDialog::toggleHeader()
{
    // No model reset here: the cells listed stay as they are, and only the header line and the
    // labels are refreshed.
    viewer_.toggleHeader();
    refresh();
}

void CsvViewerDialog::highlight(int row)
{
    // Qt reports row -1 when the current index is cleared, as happens after a model reset.
    if (row < 0)
        return;
    // The list row is 0-based and the viewer column 1-based: row 2 highlights column 3.
    viewer_.highlight(static_cast<std::size_t>(row) + 1);
    refresh();
}

void CsvViewerDialog::refresh()
{
    // The model reset drops the highlight; the column stays where the person left it.
    if (viewer_.column() > 0 && !list_->currentIndex().isValid()) {
        // Blocked so that restoring the row does not emit currentChanged, which would call
        // highlight() and so refresh() again from inside refresh(). A column of 0 means nothing is
        // highlighted, so nothing is restored.
        const QSignalBlocker block(list_->selectionModel());
        list_->setCurrentIndex(model_->index(static_cast<int>(viewer_.column()) - 1));
    }
    // The viewer gives every label's text ready formatted; nothing is computed here.
    record_->setText(toQt(viewer_.currentRecordLabel()));
    column_->setText(toQt(viewer_.currentColumnLabel()));
    columns_->setText(toQt(viewer_.totalColumnsLabel()));
    records_->setText(toQt(viewer_.totalRecordsLabel()));
    reference_->setText(toQt(viewer_.cellReference()));
    header_->setText(toQt(viewer_.headerLine()));
}

void viewCsvFile(platform::Ui& ui, const std::string& name, const std::string& folder, QWidget* parent)
{
    // When no file is chosen, the action ends without a message.
    const auto path = tools::chooseCsvFile(ui, name, folder);
    if (!path)
        return;
    tools::CsvGrid grid;
    // A grid that cannot be opened is reported with grid.error(), and no dialog is shown.
    if (!grid.open(*path)) {
        ui.message("View CSV File", *path + " could not be read: " + grid.error());
        return;
    }
    // The dialog is modal and lives on this stack beside grid, which meets the constructor's rule
    // that the grid outlive it.
    CsvViewerDialog d(grid, *path, parent);
    d.exec();
}

} // namespace toolsui
