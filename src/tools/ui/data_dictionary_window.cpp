/*
 * A window over one working folder that stays open beside the main window. The left tree is
 * rebuilt from tools::dictionaryTree, a flat list of nodes with depths; each item stores its index
 * into nodes_. Choosing an item dispatches on the node's kind: it opens the options, table or
 * field dialogs, builds a table, or shows a field's details in the right tree. Choosing the right
 * tree's root opens the edit form on the entry shown. Whenever disk may have changed, the trees
 * are rebuilt on a zero-delay timer, so the item that started the action is not deleted while its
 * handler still runs.
 */
#include "tools/ui/data_dictionary_window.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/keychain_password_store.h"
#include "platform/qt/text.h"
#include "tools/ui/dictionary_field_dialog.h"
#include "tools/ui/dictionary_options_dialog.h"
#include "tools/ui/dictionary_table_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace toolsui {

using platform::qt::toQt;
using K = tools::DictionaryNodeKind;

DataDictionaryWindow::DataDictionaryWindow(platform::Ui& ui, std::shared_ptr<tools::PasswordStore> passwords,
                                           std::string folder, QWidget* parent)
    : QDialog(parent), ui_(ui), passwords_(std::move(passwords)), folder_(std::move(folder))
{
    setObjectName(QStringLiteral("dataDictionary"));
    setWindowTitle(QString::fromLatin1(tools::kDictionaryTitle));
    auto* outer = new QVBoxLayout(this);
    auto* trees = new QHBoxLayout;
    outer->addLayout(trees, 1);
    // Both trees get this window as their event filter, so eventFilter can make Enter act as a
    // click.
    for (QTreeWidget** t : {&left_, &right_}) {
        *t = new QTreeWidget(this);
        (*t)->setHeaderHidden(true);
        (*t)->installEventFilter(this);
        trees->addWidget(*t, 1);
    }
    left_->setObjectName(QStringLiteral("left"));
    right_->setObjectName(QStringLiteral("right"));
    connect(left_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { chooseLeft(item); });
    // Only the right tree's root opens the edit form; the label and value items below it do
    // nothing.
    connect(right_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && !item->parent())
            chooseEntryShown();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* exit = platform::qt::addNamedButton(buttons, this, QStringLiteral("Exit"));
    exit->setAutoDefault(false);
    // Exit closes the window. When the window was opened by openDataDictionary, closing also
    // deletes it.
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    outer->addLayout(buttons);

    buildLeft();
    // The right tree starts with an empty root only.
    buildRight(std::nullopt);
    platform::qt::useFixedFont(this);
    const QFontMetrics m(platform::qt::fixedFont());
    resize(m.horizontalAdvance(QLatin1Char('M')) * 110, m.lineSpacing() * 30);
}

void DataDictionaryWindow::buildLeft()
{
    left_->clear();
    nodes_ = tools::dictionaryTree(folder_);
    // path holds the chain of ancestors of the current item. Resizing it to the node's depth keeps
    // depths 0 to depth-1, so path.back() is the parent. With depths 0,1,2,1 the third item goes
    // under the second and the fourth under the first. Each node's depth must be at most one more
    // than the depth of the node before it.
    std::vector<QTreeWidgetItem*> path;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto& n = nodes_[i];
        path.resize(static_cast<std::size_t>(n.depth));
        auto* item = path.empty() ? new QTreeWidgetItem(left_) : new QTreeWidgetItem(path.back());
        item->setText(0, toQt(n.text));
        // The index, rather than the text, maps a click back to nodes_, so nodes with the same
        // text stay apart.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        path.push_back(item);
    }
    left_->expandAll();
}

void DataDictionaryWindow::buildRight(const std::optional<tools::DictionaryNode>& entry)
{
    right_->clear();
    // shown_ is what chooseEntryShown edits, so it must match what this tree shows.
    shown_ = entry;
    // The root always exists, with empty text when no entry is chosen.
    auto* root = new QTreeWidgetItem(right_, QStringList{entry ? toQt(entry->text) : QString()});
    if (!entry)
        return;
    // When fieldDetails returns nothing, only the root is shown. Each label gets its value as its
    // one child.
    if (const auto details = tools::fieldDetails(folder_, entry->table, entry->record, entry->fieldName)) {
        for (const auto& [label, value] : *details) {
            auto* l = new QTreeWidgetItem(root, QStringList{toQt(label)});
            new QTreeWidgetItem(l, QStringList{toQt(value)});
        }
    }
    right_->expandAll();
}

bool DataDictionaryWindow::chooseLeft(const QString& text)
{
    // An exact match anywhere in the tree; when texts repeat, the first in tree order is chosen.
    const auto found = left_->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    left_->setCurrentItem(found.front());
    chooseLeft(found.front());
    return true;
}

void DataDictionaryWindow::chooseLeft(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const auto index = item->data(0, Qt::UserRole).toULongLong();
    // Guards against an item whose index is past the current nodes_.
    if (index >= nodes_.size())
        return;
    const tools::DictionaryNode node = nodes_[index]; // the tree may be rebuilt below
    bool changed = false;
    switch (node.kind) {
    case K::PrimaryTable:
    case K::AvailableFields:
    case K::Field: break;
    case K::Options: {
        DictionaryOptionsDialog d(this);
        d.exec();
        break;
    }
    case K::CreateTable:
    case K::Table: {
        // A Table node opens the update form on the settings read from disk. CreateTable passes
        // nothing, which opens the create form.
        std::optional<tools::TableSettings> registered;
        if (node.kind == K::Table)
            registered = tools::readTableSettings(folder_, node.table);
        // passwords_ is dereferenced here, so the window must be given a store; openDataDictionary
        // always gives one.
        DictionaryTableDialog d(ui_, *passwords_, folder_, registered, this);
        d.exec();
        changed = true; // a registration or an import
        break;
    }
    // Building a table and adding a field each report whether anything changed on disk.
    case K::BuildTable: changed = tools::buildDictionaryTable(ui_, folder_, node.table); break;
    case K::AddField: changed = addField(ui_, folder_, node.table, this); break;
    case K::Unreadable: ui_.message(tools::kDictionaryTitle, node.text); break;
    }
    // A Field node shows its details; any other choice clears the right tree.
    buildRight(node.kind == K::Field ? std::optional(node) : std::nullopt);
    // The tree shows what is on disk: a table that was just built must not be offered for
    // building again, which would empty it. Rebuilt once the click has been handled.
    if (changed)
        QTimer::singleShot(0, this, [this] { buildLeft(); });
}

void DataDictionaryWindow::chooseEntryShown()
{
    if (!shown_)
        return;
    // A copy, so the values passed to the form stay fixed even if shown_ is reassigned while the
    // form's event loop runs.
    const tools::DictionaryNode entry = *shown_;
    const bool changed = editField(ui_, folder_, entry.table, entry.record, entry.fieldName, this);
    // Deferred because this can run from the click on the right tree's root, which buildRight
    // deletes. After an edit the right tree is always cleared; the left tree is rebuilt only when
    // the update was saved.
    QTimer::singleShot(0, this, [this, changed] {
        buildRight(std::nullopt);
        if (changed)
            buildLeft();
    });
}

bool DataDictionaryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a node chooses it, as a click does.
    if (event->type() == QEvent::KeyPress) {
        // Only Return and Enter are taken; all other keys, such as the arrows, go on to the tree
        // as usual.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == left_) {
                chooseLeft(left_->currentItem());
                // Consumed, so the dialog does not also treat Enter as a press of a default
                // button.
                return true;
            }
            // On the right tree, Enter acts only on the root, as a click does.
            if (watched == right_ && right_->currentItem() && !right_->currentItem()->parent()) {
                chooseEntryShown();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void openDataDictionary(platform::Ui& ui, const std::string& folder, QWidget* parent)
{
    // Heap-allocated and shown without exec, so this returns at once. Each call opens another
    // window, and closing a window deletes it.
    auto* w = new DataDictionaryWindow(ui, std::make_shared<platform::qt::KeychainPasswordStore>(), folder, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
}

} // namespace toolsui
