/*
 * Compares two X12 files. selectFiles asks for a base file and then a file to compare, and compare
 * runs tools::compareFiles with a DialogSink that sends listing nodes to the left tree, comparison
 * nodes to the right tree and report lines to the text box. The sink's fillers build items apart
 * from the trees and hand them over in finish, which compare calls after the run ends. Selecting a
 * node in either tree beeps and puts its text in the title of the opener's window.
 */
#include "tools/ui/file_compare_dialog.h"

#include "platform/qt/fonts.h"
#include "tools/file_compare.h"
#include "tools/ui/tree_filler.h"

#include <QApplication>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace toolsui {

namespace {

// A sink lives for one compare call only, and its items reach the trees only through finish, so
// both trees stay empty while the comparison runs.
class DialogSink : public tools::CompareSink {
public:
    DialogSink(QTreeWidget* listing, QTreeWidget* comparison) : left(listing), right(comparison) {}
    void listingNode(int depth, std::string_view text) override { left.add(depth, text); }
    void comparisonNode(int depth, std::string_view text) override { right.add(depth, text); }
    void reportLine(std::string_view line) override { lines.add(line); }

    TreeFiller left, right;
    LineCollector lines;
};

QTreeWidget* makeTree(QWidget* parent, const char* name)
{
    auto* t = new QTreeWidget(parent);
    t->setObjectName(name);
    t->setHeaderHidden(true);
    t->setUniformRowHeights(true);
    return t;
}

} // namespace

FileCompareDialog::FileCompareDialog(platform::Ui& ui, std::string folder, QWidget* titleWindow, QWidget* parent)
    : QDialog(parent), ui_(ui), folder_(std::move(folder)), titleWindow_(titleWindow)
{
    setObjectName("fileCompare");
    setWindowTitle("X12 File Compare");
    auto* grid = new QGridLayout(this);

    report_ = new QPlainTextEdit(this);
    report_->setObjectName("report");
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(report_, 0, 0, 1, 2);

    listing_ = makeTree(this, "listing");
    comparison_ = makeTree(this, "comparison");
    grid->addWidget(listing_, 1, 0);
    grid->addWidget(comparison_, 1, 1);
    for (QTreeWidget* t : {listing_, comparison_})
        connect(t, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* item) { announceNode(item, titleWindow_); });
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 3);

    grid->addLayout(selectFileButtons(this, [this] { selectFiles(); }), 2, 0, 1, 2);
    platform::qt::useFixedFont(this);

    const QFontMetrics m(platform::qt::fixedFont());
    // The size is 120 widths of 'M' by 34 lines of the fixed font, so it follows the font rather
    // than fixed pixels.
    resize(m.horizontalAdvance(QLatin1Char('M')) * 120, m.lineSpacing() * 34);
}

void FileCompareDialog::selectFiles()
{
    listing_->clear();
    comparison_->clear();
    const auto base = ui_.openFile("Select the Base X12 File", folder_, "*.*");
    const auto other = ui_.openFile("Select the X12 File to Compare to the Base File", folder_, "*.*");
    // A file not chosen lists as empty, like a missing one.
    compare(base.value_or(std::string()), other.value_or(std::string()));
}

void FileCompareDialog::compare(const std::string& base, const std::string& other)
{
    // Cleared here as well as in selectFiles, because compare can also be called directly.
    listing_->clear();
    comparison_->clear();
    DialogSink sink(listing_, comparison_);
    tools::compareFiles(tools::X12Input::file(base), tools::X12Input::file(other), sink, &ui_);
    sink.left.finish();
    sink.right.finish();
    report_->setPlainText(sink.lines.text("report lines"));
    // Only the listing's first level is opened, while every comparison node is expanded.
    listing_->expandToDepth(0);
    comparison_->expandAll();
}

void openFileCompare(platform::Ui& ui, const std::string& folder, QWidget* parent)
{
    // The dialog is modal and lives on the stack; the parent's top-level window, when there is
    // one, is the window whose title announceNode changes.
    FileCompareDialog d(ui, folder, parent ? parent->window() : nullptr, parent);
    d.exec();
}

} // namespace toolsui
