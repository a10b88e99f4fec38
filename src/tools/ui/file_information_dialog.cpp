/*
 * Analyses one X12 file at a time. analyse runs tools::analyseFile with a DialogSink that builds
 * the structure tree and collects control-character lines, then writes the run's results into the
 * value labels beside the tree. The labels are laid out once in the constructor from the labels of
 * empty results, so values_ follows the order informationLabels gives. Selecting a tree node beeps
 * and shows its text in the opener's window title.
 */
#include "tools/ui/file_information_dialog.h"

#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "tools/file_information.h"
#include "tools/ui/tree_filler.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace toolsui {

using platform::qt::toQt;

namespace {

class DialogSink : public tools::InformationSink {
public:
    explicit DialogSink(QTreeWidget* tree) : filler(tree) {}
    // Each control character becomes one line made by tools::controlCharacterLine from its code
    // and offset, bounded like every other line the LineCollector takes.
    void controlCharacter(unsigned code, std::uint64_t offset) override
    {
        lines.add(tools::controlCharacterLine(code, offset));
    }
    void node(int depth, std::string_view text) override { filler.add(depth, text); }

    TreeFiller filler;
    LineCollector lines;
};

} // namespace

FileInformationDialog::FileInformationDialog(platform::Ui& ui, std::string folder, QWidget* titleWindow,
                                             QWidget* parent)
    : QDialog(parent), ui_(ui), folder_(std::move(folder)), titleWindow_(titleWindow)
{
    setObjectName("fileInformation");
    setWindowTitle("X12 File Information");
    auto* grid = new QGridLayout(this);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName("tree");
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    grid->addWidget(tree_, 0, 0, 3, 1);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { announceNode(item, titleWindow_); });

    auto* labels = new QGridLayout;
    const tools::InformationResults empty;
    int row = 0;
    // Empty results serve only to learn the label names and their count; one value label is made
    // per label, named after the label with its outer blanks trimmed.
    for (const auto& [label, value] : tools::informationLabels(empty)) {
        labels->addWidget(new QLabel(toQt(label), this), row, 0);
        auto* v = new QLabel(this);
        v->setObjectName(toQt(label).trimmed());
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        values_.push_back(v);
        labels->addWidget(v, row++, 1);
    }
    labels->setColumnStretch(1, 1);
    grid->addLayout(labels, 0, 1);

    control_ = new QPlainTextEdit(this);
    control_->setObjectName("controlCharacters");
    control_->setReadOnly(true);
    grid->addWidget(control_, 1, 1);

    grid->addLayout(selectFileButtons(this, [this] { selectFile(); }), 3, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    platform::qt::useFixedFont(this);

    const QFontMetrics m(platform::qt::fixedFont());
    resize(m.horizontalAdvance(QLatin1Char('M')) * 110, m.lineSpacing() * 32);
}

void FileInformationDialog::selectFile()
{
    tree_->clear();
    const auto chosen = ui_.openFile("Select X12 File", folder_, "*.*");
    // A cancelled choice still gives the empty results under an empty root.
    analyse(chosen ? *chosen : std::string());
}

void FileInformationDialog::analyse(const std::string& path)
{
    tree_->clear();
    DialogSink sink(tree_);
    tools::InformationRun run;
    // An empty path skips the analysis: run keeps its default results and the tree gets a single
    // root node with empty text.
    if (!path.empty())
        run = tools::analyseFile(tools::X12Input::file(path), sink, &ui_);
    else
        sink.node(0, path);
    sink.filler.finish();
    const auto labels = tools::informationLabels(run.results);
    // The loop stops at the shorter of the two lists, so if the number of labels changes, values_
    // is not indexed past its end.
    for (std::size_t i = 0; i < labels.size() && i < values_.size(); ++i)
        values_[i]->setText(toQt(labels[i].second));
    control_->setPlainText(sink.lines.text("control characters"));
    tree_->expandAll();
}

void openFileInformation(platform::Ui& ui, const std::string& folder, QWidget* parent)
{
    // Modal and on the stack, like the compare dialog; the parent's top-level window takes the
    // titles of selected nodes.
    FileInformationDialog d(ui, folder, parent ? parent->window() : nullptr, parent);
    d.exec();
}

} // namespace toolsui
