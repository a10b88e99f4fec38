/*
 * Builds the modal parser dialog and turns what the user sets in it into the four texts the run
 * driver gets. The constructor fills three entry fields from the initial values, shows the current
 * type in a label and connects each button to a slot. Both "-" buttons rebuild the type from one
 * or two chooser answers, and the folder and file buttons route a picked path through a blank
 * check before it lands in a field. Exit and Escape set a flag that values() reads after exec
 * returns, so the same window yields either exit values or the run's values.
 */
#include "parser/ui/parser_dialog.h"

#include "parser/dialog_logic.h"
#include "parser/ui/type_choosers.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace parserui {

using platform::qt::fromQt;
using platform::qt::toQt;

namespace {

QPushButton* button(const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption));
    // Buttons in a QDialog are auto-default unless told otherwise, so Return would press whichever
    // one has focus.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* entry(const std::string& value, const char* name)
{
    // The stored value goes through entryText before it is shown, so the field need not hold the
    // raw value.
    auto* e = new QLineEdit(toQt(parser::entryText(value)));
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(32767); // nothing typed is cut; the field shows 255 characters' worth
    return e;
}

} // namespace

ParserDialogWindow::ParserDialogWindow(const parser::DialogValues& initial, std::string programLocation,
                                       platform::Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), programLocation_(std::move(programLocation)), type_(initial.type),
      typeLabel_(new QLabel), source_(entry(initial.source, "source")),
      destination_(entry(initial.destination, "destination")), options_(entry(initial.options, "options"))
{
    // Fixed object names let each widget be found with findChild whatever its caption; the two
    // "Folder" and two "-" captions repeat.
    setObjectName(QStringLiteral("parserDialog"));
    setWindowTitle(QString::fromLatin1(parser::kParserDialogTitle));
    setModal(true);
    platform::qt::useFixedFont(this);
    // The default choosers open the real dialogs over this window; setChoosers may replace them,
    // and must do so before chooseType runs.
    sourceFormat_ = [this] { return askSourceFormat(this); };
    outputType_ = [this] { return askOutputType(this); };
    typeLabel_->setObjectName(QStringLiteral("type"));
    typeLabel_->setText(toQt(type_));

    auto* begin = button("Begin");
    auto* exit = button("Exit");
    auto* typeButton = button("-");
    auto* sourceFolder = button("Folder");
    auto* sourceFile = button("File");
    auto* destinationFolder = button("Folder");
    auto* optionsType = button("-");
    begin->setObjectName(QStringLiteral("begin"));
    exit->setObjectName(QStringLiteral("exit"));
    typeButton->setObjectName(QStringLiteral("typeChoice"));
    sourceFolder->setObjectName(QStringLiteral("sourceFolder"));
    sourceFile->setObjectName(QStringLiteral("sourceFile"));
    destinationFolder->setObjectName(QStringLiteral("destinationFolder"));
    optionsType->setObjectName(QStringLiteral("optionsTypeChoice"));

    // The trailing stretch keeps each row's widgets packed to the left as the dialog widens.
    auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* r = new QHBoxLayout;
        for (QWidget* w : widgets)
            r->addWidget(w);
        r->addStretch();
        return r;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row({begin, exit}));
    layout->addLayout(row({typeButton, new QLabel(QStringLiteral("I/O Type : ")), typeLabel_}));
    layout->addLayout(row({new QLabel(QStringLiteral("Source : ")), sourceFolder, sourceFile}));
    layout->addWidget(source_);
    layout->addLayout(row({new QLabel(QStringLiteral("Destination : ")), destinationFolder}));
    layout->addWidget(destination_);
    layout->addLayout(row({optionsType, new QLabel(QStringLiteral("Options :"))}));
    layout->addWidget(options_);
    // Wide enough for 72 characters of the fixed font: with an 8-pixel "M" that is 576 pixels.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 72);

    // Begin accepts with exited_ still false, so values() goes the returnedValues way.
    connect(begin, &QPushButton::clicked, this, &QDialog::accept);
    connect(exit, &QPushButton::clicked, this, &ParserDialogWindow::exitRun);
    connect(typeButton, &QPushButton::clicked, this, &ParserDialogWindow::chooseType);
    // Both "-" buttons run the same slot, so either one asks for the source format first.
    connect(optionsType, &QPushButton::clicked, this, &ParserDialogWindow::chooseType);
    connect(sourceFolder, &QPushButton::clicked, this, &ParserDialogWindow::chooseSourceFolder);
    connect(sourceFile, &QPushButton::clicked, this, &ParserDialogWindow::chooseSourceFile);
    connect(destinationFolder, &QPushButton::clicked, this, &ParserDialogWindow::chooseDestinationFolder);
}

void ParserDialogWindow::setChoosers(Chooser sourceFormat, Chooser outputType)
{
    sourceFormat_ = std::move(sourceFormat);
    outputType_ = std::move(outputType);
}

void ParserDialogWindow::chooseType()
{
    // The source format answer is folded into the current type first; whether an output type is
    // then asked for depends on that intermediate type, and otherwise the X12 output form is
    // applied to it.
    std::string t = parser::afterSourceFormat(type_, sourceFormat_());
    t = parser::asksOutputType(t) ? parser::afterOutputType(t, outputType_()) : parser::withX12Output(t);
    type_ = t;
    typeLabel_->setText(toQt(type_));
}

void ParserDialogWindow::takeChecked(QLineEdit* field, const std::optional<std::string>& chosen)
{
    // The field is overwritten with checked.field even when the path is refused and the warning
    // shown.
    const parser::CheckedPath checked = parser::blankCheck(chosen);
    if (checked.refused)
        ui_.message("", parser::kBlankPathWarning);
    field->setText(toQt(checked.field));
}

void ParserDialogWindow::chooseSourceFolder()
{
    takeChecked(source_, ui_.chooseFolder("Source Folder", programLocation_));
}

void ParserDialogWindow::chooseSourceFile()
{
    // The file dialog starts in the program's folder and lists every file, not just X12 ones.
    takeChecked(source_, ui_.openFile("Select X12 File", programLocation_, "*.*"));
}

void ParserDialogWindow::chooseDestinationFolder()
{
    takeChecked(destination_, ui_.chooseFolder("Destination Folder", programLocation_));
}

void ParserDialogWindow::exitRun()
{
    // The flag is set before accept so values(), called after exec returns, sees it.
    exited_ = true;
    accept();
}

void ParserDialogWindow::keyPressEvent(QKeyEvent* event)
{
    // A dialog takes Escape for a close, which here would start the run.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps QDialog from closing by reject, which ask would treat as Begin
        // because it ignores exec's result.
        event->accept();
        exitRun();
        return;
    }
    QDialog::keyPressEvent(event);
}

parser::DialogValues ParserDialogWindow::values() const
{
    // The texts are read at call time, so this works after exec has returned while the window
    // still exists.
    const std::string source = fromQt(source_->text());
    const std::string destination = fromQt(destination_->text());
    const std::string options = fromQt(options_->text());
    if (exited_)
        return parser::exitValues(source, destination, options);
    return parser::returnedValues(type_, source, destination, options);
}

// chooseType keeps the label in step with type_, so this shows the type values() would return.
QString ParserDialogWindow::shownType() const { return typeLabel_->text(); }

parser::DialogValues QtParserDialog::ask(const parser::DialogValues& initial)
{
    // The window lives on the stack: values() must be read before ask returns and destroys it.
    ParserDialogWindow w(initial, programLocation_, ui_, parent_);
    // Closing by the window frame counts as "Begin": whatever the dialog holds is returned.
    w.exec();
    return w.values();
}

} // namespace parserui
