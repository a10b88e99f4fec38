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

TreeFiller::TreeFiller(QTreeWidget* tree, std::size_t most) : tree_(tree), most_(most) {}

void TreeFiller::add(int depth, std::string_view text)
{
    if (added_ >= most_) {
        ++left_;
        return;
    }
    ++added_;
    const std::size_t d = static_cast<std::size_t>(depth < 0 ? 0 : depth);
    path_.resize(std::min(d, path_.size()));
    QTreeWidgetItem* item = path_.empty() ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(path_.back());
    item->setText(0, toQt(std::string(text)));
    item->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    path_.push_back(item);
}

void TreeFiller::finish()
{
    if (left_ == 0)
        return;
    auto* note = new QTreeWidgetItem(tree_);
    note->setText(0, QStringLiteral("... %1 more nodes are not shown here").arg(left_));
}

void LineCollector::add(std::string_view line)
{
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
