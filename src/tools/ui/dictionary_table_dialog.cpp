/*
 * One dialog either registers a new dictionary table or updates a registered one; which form it
 * shows depends on whether registered settings are passed in. Entries are laid out in a grid and
 * kept in entries_ by label, and the label is also each widget's object name. enteredSettings
 * reads them back into TableSettings for registerTable or updateTable, and the dialog accepts only
 * when that call succeeds. A side tree of additional functions offers Import Map, which imports
 * with the entered table name and folder. The tree is rebuilt on a zero-delay timer after each
 * choice.
 */
#include "tools/ui/dictionary_table_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "tools/dictionary_import.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace toolsui {

using platform::qt::fromQt;
using platform::qt::toQt;

namespace {

// The create form's title; its information line adds " A" after it.
const char* const kCreateTitle = "Create a Primary Table";
// Where the map chooser starts unless the person names another folder.
const char* const kPresetFolder = "/dd";

} // namespace

// createForm_ is true when no settings are passed. Every later read of registered is guarded by
// !createForm_.
DictionaryTableDialog::DictionaryTableDialog(platform::Ui& ui, tools::PasswordStore& passwords, std::string folder,
                                             std::optional<tools::TableSettings> registered, QWidget* parent)
    : QDialog(parent), ui_(ui), passwords_(passwords), folder_(std::move(folder)), createForm_(!registered)
{
    setObjectName(QStringLiteral("dictionaryTable"));
    const QString title = createForm_ ? QString::fromLatin1(kCreateTitle) : toQt(registered->name);
    setWindowTitle(title);

    auto* outer = new QVBoxLayout(this);
    information_ = new QLabel(createForm_ ? title + QStringLiteral(" A") : title, this);
    information_->setObjectName(QStringLiteral("information"));
    information_->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(information_);

    auto* body = new QHBoxLayout;
    outer->addLayout(body);
    auto* grid = new QGridLayout;
    body->addLayout(grid, 3);
    int row = 0;
    // row is captured by reference: each call places its entry at the current row and then
    // advances, so entries stack in call order. The label is both the key and the object name, so
    // entry() and enteredSettings depend on these exact strings.
    auto addEntry = [&](const char* label, const std::string& value) {
        auto* e = new QLineEdit(toQt(value), this);
        e->setObjectName(QString::fromLatin1(label));
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        grid->addWidget(e, row++, 1);
        entries_[label] = e;
        return e;
    };
    QLineEdit* name = addEntry("Table Name", createForm_ ? "Data_Dictionary" : registered->name);
    // In the update form the name identifies the registered table, so it cannot be edited.
    name->setReadOnly(!createForm_);

    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("Database Type"));
    // The combo always starts on "DBF", the first item added.
    for (const char* t : {"DBF", "MSSQL", "MySQL", "MySQLCloud", "Oracle", "Access"})
        type_->addItem(QString::fromLatin1(t));
    grid->addWidget(new QLabel(QStringLiteral("Database Type"), this), row, 0);
    grid->addWidget(type_, row++, 1);

    // The update form shows what is registered, so that "Update Table" keeps what is not
    // changed; the password is never shown.
    const bool stored = !createForm_;
    // The preset folder is also used when a registered table has an empty directory.
    addEntry("Folder", stored && !registered->directory.empty() ? registered->directory : kPresetFolder);
    addEntry("File", stored ? registered->fileName : "Data_Dictionary");
    addEntry("Driver", stored ? registered->driver : "");
    addEntry("Server", stored ? registered->server : "");
    addEntry("DSN", stored ? registered->dsn : "");
    addEntry("User", stored ? registered->user : "");
    // The password always starts empty; whatever is typed goes into TableSettings.
    addEntry("Password", "");
    addEntry("Options", stored ? registered->options : "");
    entries_["Password"]->setEchoMode(QLineEdit::Password);

    auto* side = new QVBoxLayout;
    body->addLayout(side, 2);
    side->addWidget(new QLabel(QStringLiteral("Additional Functions"), this));
    functions_ = new QTreeWidget(this);
    functions_->setObjectName(QStringLiteral("Additional Functions"));
    functions_->setHeaderHidden(true);
    side->addWidget(functions_);
    buildFunctions();
    // Clicks on the branch items reach functionChosen too; they only lead to a rebuild.
    connect(functions_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { functionChosen(item); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* act = platform::qt::addNamedButton(
        buttons, this, createForm_ ? QStringLiteral("Create Table") : QStringLiteral("Update Table"));
    QPushButton* exit = platform::qt::addNamedButton(buttons, this, QStringLiteral("Exit"));
    // Neither button becomes the default when it gets focus.
    for (QPushButton* b : {act, exit})
        b->setAutoDefault(false);
    // The slot is fixed here by the form: create or update.
    connect(act, &QPushButton::clicked, this,
            createForm_ ? &DictionaryTableDialog::createTable : &DictionaryTableDialog::updateTable);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    outer->addLayout(buttons);

    platform::qt::useFixedFont(this);
    const QFontMetrics m(platform::qt::fixedFont());
    resize(m.horizontalAdvance(QLatin1Char('M')) * 80, sizeHint().height());
}

QLineEdit* DictionaryTableDialog::entry(const std::string& label) const
{
    const auto it = entries_.find(label);
    // Null for any label addEntry did not create.
    return it == entries_.end() ? nullptr : it->second;
}

void DictionaryTableDialog::buildFunctions()
{
    functions_->clear();
    // Two branches, each with a map leaf and a table leaf.
    const std::pair<const char*, std::array<const char*, 2>> branches[] = {
        {"Import", {"Import Map", "Import Table"}},
        {"Export", {"Export Map", "Export Table"}},
    };
    for (const auto& [branch, leaves] : branches) {
        auto* b = new QTreeWidgetItem(functions_, QStringList{QString::fromLatin1(branch)});
        for (const char* leaf : leaves) {
            auto* l = new QTreeWidgetItem(b, QStringList{QString::fromLatin1(leaf)});
            // Only the map import does anything yet; the others show what is to come.
            if (std::string(leaf) != "Import Map")
                l->setFlags(l->flags() & ~Qt::ItemIsEnabled);
        }
    }
    functions_->expandAll();
}

void DictionaryTableDialog::chooseFunction(const QString& text)
{
    // Choosing by text follows the same rules as a click: a disabled leaf is ignored and nothing
    // is rebuilt.
    const auto found = functions_->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty())
        functionChosen(found.front());
}

void DictionaryTableDialog::functionChosen(QTreeWidgetItem* item)
{
    // A disabled or null item is ignored and nothing is rebuilt.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // The import uses the current text of Table Name and Folder, not the registered values.
    if (item->text(0) == QStringLiteral("Import Map"))
        tools::importMap(ui_, folder_, fromQt(entries_["Table Name"]->text()), fromQt(entries_["Folder"]->text()));
    // Rebuilt after the click has been handled: the clicked node must outlive its signal.
    QTimer::singleShot(0, this, [this] { buildFunctions(); });
}

tools::TableSettings DictionaryTableDialog::enteredSettings()
{
    // These labels are all created in the constructor, so each lookup finds its entry.
    auto text = [this](const char* label) { return fromQt(entries_[label]->text()); };
    tools::TableSettings t;
    t.name = text("Table Name");
    t.fileName = text("File");
    t.driver = text("Driver");
    t.server = text("Server");
    t.dsn = text("DSN");
    t.user = text("User");
    t.password = text("Password");
    t.options = text("Options");
    // The table's directory comes from the Folder entry.
    t.directory = text("Folder");
    return t;
}

void DictionaryTableDialog::createTable()
{
    // Accepted only when registration succeeds; otherwise the form stays open with the entries as
    // typed.
    if (tools::registerTable(ui_, passwords_, folder_, enteredSettings()))
        accept();
}

void DictionaryTableDialog::updateTable()
{
    // The same rule as createTable(): the form closes only when the update succeeds.
    if (tools::updateTable(ui_, passwords_, folder_, enteredSettings()))
        accept();
}

} // namespace toolsui
