#pragma once
// Builds a QTreeWidget from nodes sent depth first, and bounds what a window takes in: a
// huge file would otherwise turn into millions of widgets items. What is left out is said
// in one last line. The items are made apart from the tree and handed to it once, in
// finish(): an item added to a shown tree costs the view work of its own, which made a
// file of a few hundred kilobytes take seconds.

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QDialog;
class QHBoxLayout;

namespace toolsui {

class TreeFiller {
public:
    static constexpr std::size_t kMostNodes = 200000;

    explicit TreeFiller(QTreeWidget* tree, std::size_t most = kMostNodes);
    ~TreeFiller();
    TreeFiller(const TreeFiller&) = delete;
    TreeFiller& operator=(const TreeFiller&) = delete;
    void add(int depth, std::string_view text);
    // Hands the items to the tree, with the note about nodes left out, if any.
    void finish();

private:
    QTreeWidget* tree_;
    std::size_t most_;
    std::size_t added_ = 0;
    std::size_t left_ = 0;
    std::vector<QTreeWidgetItem*> path_;
    QList<QTreeWidgetItem*> roots_; // not yet in the tree
    QIcon folder_;
};

// Lines for a read-only text box, with the same bound.
class LineCollector {
public:
    static constexpr std::size_t kMostLines = 100000;

    explicit LineCollector(std::size_t most = kMostLines) : most_(most) {}
    void add(std::string_view line);
    // The lines joined, with the note about lines left out, if any.
    QString text(const char* what) const;

private:
    std::string text_;
    std::size_t most_;
    std::size_t count_ = 0;
};

// A node chosen in one of the tools' trees: a beep, and its text as the title of the window
// the tool was opened from (none: only the beep).
void announceNode(QTreeWidgetItem* item, QWidget* titleWindow);

// The tools' button row: "Select a File", which calls select, and "Exit", which closes dialog.
QHBoxLayout* selectFileButtons(QDialog* dialog, const std::function<void()>& select);

} // namespace toolsui
