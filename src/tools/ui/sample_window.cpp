/*
 * Builds the window the examples and projects windows share and routes tree choices to the
 * subclass. A click or Enter on a node below a root calls chooseAvailable or chooseInstalled,
 * which run the subclass hook and then rebuild the right tree. fill replaces a root's children
 * with the given nodes, and rebuildInstalled refills the right tree from installedNodes while
 * keeping the highlight. Subclasses must call rebuildInstalled from their own constructors,
 * because installedNodes is pure here.
 */
#include "tools/ui/sample_window.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "tools/browse_files.h"
#include "tools/log_view.h"
#include "tools/ui/view_file_using_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace toolsui {

using platform::qt::fromQt;
using platform::qt::toQt;

namespace {

// Makes a headerless tree with one expanded root item, returned through root; the window compares
// items against these roots to tell a root from a node.
QTreeWidget* makeTree(QWidget* owner, const char* name, QTreeWidgetItem*& root, const char* rootText)
{
    auto* tree = new QTreeWidget(owner);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    // Long variant names scroll rather than being cut short.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    root = new QTreeWidgetItem(tree, QStringList(QString::fromLatin1(rootText)));
    root->setExpanded(true);
    return tree;
}

} // namespace

SampleWindow::SampleWindow(tools::ExampleServices services, const SampleWindowTexts& texts, QWidget* parent)
    : QDialog(parent), services_(std::move(services))
{
    setWindowTitle(QString::fromLatin1(texts.title));
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    QPushButton* download = platform::qt::addNamedButton(top, this, QString::fromLatin1(texts.download));
    connect(download, &QPushButton::clicked, this, [this] { downloadList(); });
    top->addStretch(1);
    layout->addLayout(top);

    auto* trees = new QHBoxLayout;
    left_ = makeTree(this, "available", leftRoot_, texts.leftRoot);
    right_ = makeTree(this, "installed", rightRoot_, texts.rightRoot);
    trees->addWidget(left_, 1);
    trees->addWidget(right_, 1);
    layout->addLayout(trees, 1);
    // A click chooses a node, as does Enter on the highlighted one.
    for (QTreeWidget* tree : {left_, right_}) {
        // Null items and roots are ignored. In the left tree topLevel tells a node directly under
        // the root from one of its child lines; in the right tree only nodes directly under the
        // root are chosen, so child lines do nothing there.
        auto chosen = [this, tree](QTreeWidgetItem* item) {
            if (!item || item == leftRoot_ || item == rightRoot_)
                return;
            const std::string text = fromQt(item->text(0));
            if (tree == left_)
                chooseAvailable(text, item->parent() == leftRoot_);
            else if (item->parent() == rightRoot_)
                chooseInstalled(text);
        };
        connect(tree, &QTreeWidget::itemClicked, this, chosen);
        connect(tree, &QTreeWidget::itemActivated, this, chosen);
    }

    auto* folder = new QHBoxLayout;
    folder->addWidget(new QLabel(QString::fromLatin1(texts.folderLabel), this));
    // The entry starts at tools::defaultBaseFolder; baseFolder trims blanks from whatever is
    // typed.
    base_ = new QLineEdit(toQt(tools::defaultBaseFolder()), this);
    base_->setObjectName(QStringLiteral("baseFolder"));
    folder->addWidget(base_, 1);
    layout->addLayout(folder);
    // The right tree follows the folder typed.
    connect(base_, &QLineEdit::editingFinished, this, &SampleWindow::rebuildInstalled);

    auto* buttons = new QHBoxLayout;
    // Folder and Exit both only close the window; when it was opened by openExamples or
    // openProjects, closing also deletes it.
    connect(platform::qt::addNamedButton(buttons, this, QStringLiteral("Folder")), &QPushButton::clicked, this,
            &QDialog::close);
    connect(platform::qt::addNamedButton(buttons, this, QStringLiteral("Browse Files")), &QPushButton::clicked, this,
            &SampleWindow::browseFiles);
    connect(platform::qt::addNamedButton(buttons, this, QStringLiteral("Parse Log")), &QPushButton::clicked, this,
            &SampleWindow::parseLog);
    connect(platform::qt::addNamedButton(buttons, this, QStringLiteral("Exit")), &QPushButton::clicked, this,
            &QDialog::close);
    layout->addLayout(buttons);

    // Enter in the folder entry only finishes the entry; no button is pressed by it.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    platform::qt::useFixedFont(this);
    const QFontMetrics m(platform::qt::fixedFont());
    resize(m.horizontalAdvance(QLatin1Char('M')) * 120, m.lineSpacing() * 28);
}

std::string SampleWindow::baseFolder() const { return fromQt(base_->text().trimmed()); }

// Reads two levels under the first top-level item and ignores deeper ones: a root holding node A
// with line x, then node B, gives A, "  x", B.
std::vector<std::string> SampleWindow::treeTexts(QTreeWidget* tree)
{
    std::vector<std::string> out;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem* node = root->child(i);
        out.push_back(fromQt(node->text(0)));
        for (int j = 0; j < node->childCount(); ++j)
            out.push_back("  " + fromQt(node->child(j)->text(0)));
    }
    return out;
}

void SampleWindow::chooseAvailable(const std::string& text, bool topLevel)
{
    availableChosen(text, topLevel);
    rebuildInstalled();
}

void SampleWindow::chooseInstalled(const std::string& text)
{
    installedChosen(text);
    rebuildInstalled();
}

void SampleWindow::fill(QTreeWidget* tree, QTreeWidgetItem* root, const std::vector<tools::TreeNode>& nodes)
{
    // Updates are off while items are replaced, so the view redraws once; takeChildren only
    // detaches the old items, so qDeleteAll frees them.
    tree->setUpdatesEnabled(false);
    qDeleteAll(root->takeChildren());
    for (const tools::TreeNode& n : nodes) {
        auto* item = new QTreeWidgetItem(root, QStringList(toQt(n.text)));
        for (const std::string& c : n.children)
            new QTreeWidgetItem(item, QStringList(toQt(c)));
        item->setExpanded(true);
    }
    root->setExpanded(true);
    tree->setUpdatesEnabled(true);
}

void SampleWindow::fillAvailable(const std::vector<tools::TreeNode>& nodes) { fill(left_, leftRoot_, nodes); }

void SampleWindow::rebuildInstalled()
{
    // The highlight stays on the same node when it is still there.
    const std::optional<std::string> highlighted = highlightedInstalled();
    fill(right_, rightRoot_, installedNodes());
    if (!highlighted)
        return;
    // Matching is by text, so with two nodes of the same text the last one ends highlighted; with
    // no match no node is set here.
    for (int i = 0; i < rightRoot_->childCount(); ++i)
        if (fromQt(rightRoot_->child(i)->text(0)) == *highlighted)
            right_->setCurrentItem(rightRoot_->child(i));
}

std::optional<std::string> SampleWindow::highlightedInstalled() const
{
    QTreeWidgetItem* item = right_->currentItem();
    if (!item || item == rightRoot_)
        return std::nullopt;
    // A description line stands for its project.
    while (item->parent() && item->parent() != rightRoot_)
        item = item->parent();
    return fromQt(item->text(0));
}

void SampleWindow::browseFiles()
{
    // Cancelling the file choice does nothing; a chosen file opens the View File Using dialog
    // modally over this window.
    const std::optional<std::string> path = tools::chooseBrowsedFile(*services_.ui, baseFolder());
    if (!path)
        return;
    ViewFileUsingDialog d(services_, *path, this);
    d.exec();
}

void SampleWindow::parseLog()
{
    // parse.log is looked for in the services' current folder, not in the base folder typed in
    // this window.
    tools::viewLog("parse.log", services_.currentFolder, *services_.ui, *services_.system);
}

} // namespace toolsui
