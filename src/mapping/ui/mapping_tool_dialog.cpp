/*
 * Modal window of the Mapping Tool. The constructor fills the file list from the working folder.
 * Review reads the highlighted file and fills the row list through reviewRows, and picking a row
 * shows the text from explainRow in the read-only panel. Notepad opens the highlighted file
 * outside the dialog and then closes it, while Generate runs generateMap with QtGeneratorScreens
 * and lists the files again.
 */
#include "mapping/ui/mapping_tool_dialog.h"

#include "mapping/generator.h"
#include "mapping/mapping_tool.h"
#include "mapping/ui/generator_screens.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "platform/qt/text_file_viewer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <ctime>

namespace mappingui {

using platform::qt::fromQt;
using platform::qt::toQt;

MappingToolDialog::MappingToolDialog(platform::Ui& ui, platform::System& system, QWidget* parent)
    : QDialog(parent), ui_(ui), system_(system)
{
    setObjectName("mappingTool");
    setWindowTitle("Parser Mapping Tool");
    auto* grid = new QGridLayout(this);

    grid->addWidget(new QLabel("Configuration Files", this), 0, 0);
    files_ = new QListWidget(this);
    files_->setObjectName("files");
    grid->addWidget(files_, 1, 0);

    grid->addWidget(new QLabel("Row File Data", this), 2, 0);
    rows_ = new QListWidget(this);
    rows_->setObjectName("rows");
    grid->addWidget(rows_, 3, 0);

    explanation_ = new QPlainTextEdit(this);
    explanation_->setObjectName("explanation");
    explanation_->setReadOnly(true);
    grid->addWidget(explanation_, 0, 1, 4, 1);

    selected_ = new QLabel("Selected File : ", this);
    selected_->setObjectName("selected");
    grid->addWidget(selected_, 4, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    // All four buttons share one lambda that dispatches on the label text, so renaming a label
    // changes its action too. Auto-default is off so that Enter presses none of them.
    for (const char* text : {"Exit", "Notepad", "Review", "Generate"}) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(text);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        const std::string name = text;
        connect(b, &QPushButton::clicked, this, [this, name] {
            if (name == "Exit")
                reject();
            else if (name == "Notepad")
                notepad();
            else if (name == "Review")
                review();
            else
                generate();
        });
    }
    grid->addLayout(buttons, 5, 0, 1, 2);
    // Any change of the current row, including the clearing done by review, refreshes the
    // explanation.
    connect(rows_, &QListWidget::currentRowChanged, this, [this] { showExplanation(); });

    platform::qt::useFixedFont(this);
    resize(900, 600);
    // Runs last because it fills files_, which must exist by then.
    refreshFiles();
}

void MappingToolDialog::refreshFiles()
{
    files_->clear();
    for (const std::string& name : mapping::mapFilesIn("."))
        files_->addItem(toQt(name));
    // The first file is highlighted so that Review and Notepad have a file to act on at once.
    if (files_->count() > 0)
        files_->setCurrentRow(0);
}

std::string MappingToolDialog::highlightedFile() const
{
    const QListWidgetItem* item = files_->currentItem();
    return item ? fromQt(item->text()) : std::string();
}

void MappingToolDialog::setSelected(const std::string& name)
{
    selected_->setText(toQt("Selected File : " + name));
}

void MappingToolDialog::review()
{
    const std::string name = highlightedFile();
    rows_->clear();
    explanation_->clear();
    // With no highlighted file, both lists stay empty and the label shows no name.
    if (!name.empty()) {
        for (const std::string& row : mapping::reviewRows(mapping::readWholeFile(name)))
            rows_->addItem(toQt(row));
    }
    setSelected(name);
}

void MappingToolDialog::showExplanation()
{
    const QListWidgetItem* item = rows_->currentItem();
    const std::string text = item ? mapping::explainRow(fromQt(item->text())) : std::string();
    // The panel shows the entries line by line; their LF CR ends are one break on screen.
    QString shown = toQt(text);
    shown.replace("\n\r", "\n");
    explanation_->setPlainText(shown);
}

void MappingToolDialog::notepad()
{
    const std::string name = highlightedFile();
    // Without an editor to start, the map is shown in the program's own viewer.
    if (!system_.openInEditor(name) && !name.empty() && !platform::qt::viewTextFile(name, name, this))
        ui_.message("Mapping Tool", "No text editor could be started for " + name);
    // The tool closes whether or not an editor or viewer opened.
    accept();
}

void MappingToolDialog::generate()
{
    QtGeneratorScreens screens(this);
    // The current time is passed to the generator. Only a non-empty name updates the label. The
    // list is then rebuilt so a new map appears, which puts the highlight back on the first file.
    const std::string name = mapping::generateMap(screens, ui_, std::time(nullptr));
    if (!name.empty())
        setSelected(name);
    refreshFiles();
}

void openMappingTool(platform::Ui& ui, platform::System& system, QWidget* parent)
{
    MappingToolDialog d(ui, system, parent);
    d.exec();
}

} // namespace mappingui
