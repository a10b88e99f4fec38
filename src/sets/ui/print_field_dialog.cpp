/*
 * Lets the user choose which fields are printed for a set: the left list shows the selection's
 * available fields, the right its chosen print fields. Add, Remove, Save and Generate Map change
 * or store that selection. The dialog holds the selection by reference, so the selection
 * openPrintFieldSelect made is what every button edits and what the print callback reads.
 */
#include "sets/ui/print_field_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "platform/ui.h"
#include "print/print_lines.h"
#include "sets/ui/transaction_type_dialog.h"
#include "viewer/view_context.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sets::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

PrintFieldDialog::PrintFieldDialog(PrintFieldSelection& selection, platform::Ui& ui, std::string folder,
                                   std::function<void(PrintKind)> print, QWidget* parent)
    : QDialog(parent), selection_(selection), ui_(ui), folder_(std::move(folder)), print_(std::move(print))
{
    setWindowTitle(QStringLiteral("Print Field Select"));
    auto* outer = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Available Fields"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Print Fields"), this), 0, 2);
    available_ = new QListWidget(this);
    available_->setObjectName(QStringLiteral("Available Fields"));
    fields_ = new QListWidget(this);
    fields_->setObjectName(QStringLiteral("Print Fields"));
    for (QListWidget* list : {available_, fields_})
        list->setMinimumSize(300, 200);
    lists->addWidget(available_, 1, 0);
    lists->addWidget(fields_, 1, 2);

    auto* middle = new QVBoxLayout;
    auto* exit = addNamedButton(middle, this, QStringLiteral("Exit"));
    auto* addButton = addNamedButton(middle, this, QStringLiteral("Add"));
    auto* removeButton = addNamedButton(middle, this, QStringLiteral("Remove"));
    middle->addStretch();
    lists->addLayout(middle, 1, 1);
    outer->addLayout(lists);

    auto* bottom = new QHBoxLayout;
    auto* generate = addNamedButton(bottom, this, QStringLiteral("Generate Map"));
    auto* saveButton = addNamedButton(bottom, this, QStringLiteral("Save"));
    bottom->addStretch();
    auto* fieldsButton = addNamedButton(bottom, this, QStringLiteral("Fields"));
    auto* totals = addNamedButton(bottom, this, QStringLiteral("Totals"));
    auto* printButton = addNamedButton(bottom, this, QStringLiteral("Print"));
    outer->addLayout(bottom);

    for (const std::string& line : selection_.availableLines())
        available_->addItem(toQt(line));
    available_->setCurrentRow(0);
    showFields(0);

    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(addButton, &QPushButton::clicked, this, &PrintFieldDialog::add);
    connect(removeButton, &QPushButton::clicked, this, &PrintFieldDialog::remove);
    connect(saveButton, &QPushButton::clicked, this, &PrintFieldDialog::save);
    connect(generate, &QPushButton::clicked, this, &PrintFieldDialog::generateMap);
    // Fields, Totals and Print each close the dialog after printing, even when there is no print
    // callback.
    auto printAndClose = [this](PrintKind kind) {
        if (print_)
            print_(kind);
        accept();
    };
    connect(fieldsButton, &QPushButton::clicked, this, [printAndClose] { printAndClose(PrintKind::Fields); });
    connect(totals, &QPushButton::clicked, this, [printAndClose] { printAndClose(PrintKind::Totals); });
    connect(printButton, &QPushButton::clicked, this, [printAndClose] { printAndClose(PrintKind::Listing); });
    platform::qt::useFixedFont(this);
}

// Rebuilds the print-field list from the selection and keeps the highlight near the row asked for.
// current is clamped to the list, so asking for 5 in a three-line list selects row 2, and -1
// selects row 0. An empty list selects nothing.
void PrintFieldDialog::showFields(int current)
{
    fields_->clear();
    for (const std::string& line : selection_.fieldLines())
        fields_->addItem(toQt(line));
    if (fields_->count() > 0)
        fields_->setCurrentRow(std::clamp(current, 0, fields_->count() - 1));
}

void PrintFieldDialog::add()
{
    // currentRow is -1 when no available field is highlighted, and nothing is added then.
    const int row = available_->currentRow();
    if (row < 0)
        return;
    // The selection adds the highlighted field and returns the available row to highlight next.
    // The new field is last in the print list, so that row is selected there.
    const std::size_t next = selection_.add(static_cast<std::size_t>(row));
    available_->setCurrentRow(static_cast<int>(next));
    showFields(static_cast<int>(selection_.fields().size()) - 1);
}

void PrintFieldDialog::remove()
{
    const int row = fields_->currentRow();
    if (row < 0)
        return;
    selection_.remove(static_cast<std::size_t>(row));
    // Reselects the same row number. It now holds the field after the removed one, or, through the
    // clamp in showFields, the new last field when the last was removed.
    showFields(row);
}

void PrintFieldDialog::save()
{
    savePrintFields(ui_, folder_, selection_.setType(), selection_.claimType(), selection_.fields());
}

void PrintFieldDialog::generateMap()
{
    // After the map is generated, the print fields are reloaded from the folder for the
    // selection's set and claim type, replacing any unsaved changes.
    sets::generateMap(ui_, folder_, [this] { return chooseTransactionType(this); });
    selection_.setFields(loadPrintFields(folder_, selection_.setType(), selection_.claimType(), true, &ui_));
    showFields(0);
}

void openPrintFieldSelect(viewer::ViewContext& context, const viewer::SegmentTable& table, const std::string& setType,
                          const RemitFieldSource* remit, const std::string& printFolder, QWidget* parent)
{
    std::optional<PrintFieldSelection> selection =
        openPrintFieldSelection(context.settingsFolder, table, setType, &context.ui);
    // No dialog opens when no selection can be made for this table and set type.
    if (!selection)
        return;
    // The callback captures the selection by reference, so it prints the fields as the dialog left
    // them.
    auto print = [&](PrintKind kind) {
        print::PrintContext ctx = context.printContext(printFolder);
        printPrintFields(ctx, kind, selection->setType(), selection->available(), selection->fields(), remit);
    };
    PrintFieldDialog dialog(*selection, context.ui, context.settingsFolder, print, parent);
    dialog.exec();
}

} // namespace sets::qt
