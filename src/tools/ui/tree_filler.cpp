/*
 * Implements the bounded tree and text builders and the tools' shared helpers. TreeFiller keeps
 * path_, the last item at each depth, so a node at depth d becomes a child of the item at depth
 * d-1, or a root at depth 0; roots wait in roots_ until finish hands them to the tree at once.
 */
#include "tools/ui/tree_filler.h"

#include "platform/qt/text.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace toolsui {

using platform::qt::toQt;

TreeFiller::TreeFiller(QTreeWidget* tree, std::size_t most)
    : tree_(tree), most_(most), folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
{
}

// Frees only items never handed over; finish empties roots_, and children go with their roots.
TreeFiller::~TreeFiller() { qDeleteAll(roots_); }

void TreeFiller::add(int depth, std::string_view text)
{
    if (added_ >= most_) {
        ++left_;
        return;
    }
    ++added_;
    // Negative depths count as 0, and a depth beyond the path is cut to its length: after nodes at
    // depths 0 and 1, a node at depth 5 becomes a child of the depth-1 node.
    const std::size_t d = static_cast<std::size_t>(depth < 0 ? 0 : depth);
    path_.resize(std::min(d, path_.size()));
    auto* item = new QTreeWidgetItem;
    item->setText(0, toQt(std::string(text)));
    item->setIcon(0, folder_);
    if (path_.empty())
        roots_.push_back(item);
    else
        path_.back()->addChild(item);
    path_.push_back(item);
}

void TreeFiller::finish()
{
    path_.clear();
    if (left_ > 0) {
        auto* note = new QTreeWidgetItem;
        note->setText(0, QStringLiteral("... %1 more nodes are not shown here").arg(left_));
        roots_.push_back(note);
        left_ = 0;
    }
    tree_->addTopLevelItems(roots_);
    roots_.clear();
}

void LineCollector::add(std::string_view line)
{
    // count_ counts every line, kept or not, so text can tell how many were dropped: with a bound
    // of 2 and 5 lines, 3 are reported.
    if (count_++ >= most_)
        return;
    text_.append(line).push_back('\n');
}

QString LineCollector::text(const char* what) const
{
    QString out = toQt(text_);
    if (count_ > most_)
        out += QStringLiteral("... %1 more %2 are not shown here\n").arg(count_ - most_).arg(QLatin1String(what));
    return out;
}

void announceNode(QTreeWidgetItem* item, QWidget* titleWindow)
{
    if (!item)
        return;
    QApplication::beep();
    if (titleWindow)
        titleWindow->setWindowTitle(item->text(0));
}

QHBoxLayout* selectFileButtons(QDialog* dialog, const std::function<void()>& select)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const char* text : {"Select a File", "Exit"}) {
        auto* b = new QPushButton(text, dialog);
        b->setObjectName(text);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        if (std::string(text) == "Exit")
            QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::reject);
        else
            QObject::connect(b, &QPushButton::clicked, dialog, select);
    }
    return buttons;
}

} // namespace toolsui
