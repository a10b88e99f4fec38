/*
 * Carries out platform::Ui with Qt dialogs opened on parent_, each giving an empty optional when
 * the person cancels. fileFilter turns the core's masks into the filter strings the file dialogs
 * take, and number entries are clamped to int before they reach QInputDialog. The progress meter
 * is one ProgressDialog owned by progress_. progressOpen creates it, progressSet and
 * progressSecondText update it and do nothing when none is open, and progressClose destroys it.
 * Each of these steps pumps pending non-input events so the window repaints while the work runs in
 * this thread.
 */
#include "platform/qt/qt_ui.h"

#include "platform/qt/fonts.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/text.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>

#include <climits>

namespace platform::qt {

namespace {

// Message windows without a title of their own carry the program's name.
QString titleOr(const std::string& title)
{
    return title.empty() ? QStringLiteral("X12 Parser") : toQt(title);
}

} // namespace

// parent_ is a QPointer, so once that widget is destroyed it reads null and dialogs open without a
// parent.
QtUi::QtUi(QWidget* parent) : parent_(parent) {}

// Defined here, where ProgressDialog is complete; the unique_ptr needs the full type to delete it,
// and the header only declares it.
QtUi::~QtUi() = default;

QString fileFilter(const std::string& filter)
{
    // An empty mask, "*.*" and "*" all give "All files (*)". A bare mask such as "*.xml" becomes
    // "*.xml (*.xml);;All files (*)".
    if (filter.empty() || filter == "*.*" || filter == "*")
        return QStringLiteral("All files (*)");
    // A filter that names its patterns in parentheses ("X12 files (*.X12 *.x12)", entries
    // joined by ";;") is already what the dialog takes: wrapping it again leaves the dialog
    // with patterns such as "(*.*)" that match nothing.
    if (filter.find('(') == std::string::npos)
        return toQt(filter) + QStringLiteral(" (") + toQt(filter) + QStringLiteral(");;All files (*)");
    // Each entry is rewritten in place. For example, "X12 files (*.X12 *.*)" has the patterns
    // "*.X12" and "*.*" and comes out as "X12 files (*.X12 *)".
    QStringList entries = toQt(filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    for (QString& entry : entries) {
        // The last pair of parentheses holds the patterns, so a description with parentheses of
        // its own keeps them.
        const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
        const qsizetype close = entry.lastIndexOf(QLatin1Char(')'));
        // An entry without a well-ordered pair is passed through unchanged.
        if (open < 0 || close < open)
            continue;
        QStringList patterns = entry.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "*.*" means every file here too, names without a dot included.
        for (QString& p : patterns)
            if (p == QStringLiteral("*.*"))
                p = QStringLiteral("*");
        // left(open + 1) keeps the "(" and mid(close) keeps the ")" and anything after it.
        entry = entry.left(open + 1) + patterns.join(QLatin1Char(' ')) + entry.mid(close);
    }
    // SkipEmptyParts dropped empty entries, so doubled separators collapse to one.
    return entries.join(QStringLiteral(";;"));
}

void QtUi::message(const std::string& title, const std::string& text)
{
    QMessageBox box(QMessageBox::Information, titleOr(title), toQt(text), QMessageBox::Ok, parent_);
    box.setFont(fixedFont());
    box.exec();
}

bool QtUi::askYesNo(const std::string& title, const std::string& text, bool defaultYes)
{
    QMessageBox box(QMessageBox::Question, titleOr(title), toQt(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setFont(fixedFont());
    // Escape always answers No, whatever defaultYes puts the focus on.
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtUi::openFile(const std::string& title, const std::string& folder,
                                          const std::string& filter)
{
    // The dialog returns an empty string on cancel, which becomes nullopt.
    const QString f = QFileDialog::getOpenFileName(parent_, toQt(title), toQt(folder), fileFilter(filter));
    if (f.isEmpty())
        return std::nullopt;
    return fromQt(f);
}

std::optional<std::string> QtUi::saveFile(const std::string& title, const std::string& folder,
                                          const std::string& filter, const std::string& suggested)
{
    // The suggested name is joined to the folder with '/'. With folder "/data" and name "out.x12"
    // the dialog starts at "/data/out.x12"; with no folder the name stands alone.
    QString start = toQt(folder);
    if (!suggested.empty())
        start = start.isEmpty() ? toQt(suggested) : start + QLatin1Char('/') + toQt(suggested);
    const QString f = QFileDialog::getSaveFileName(parent_, toQt(title), start, fileFilter(filter));
    if (f.isEmpty())
        return std::nullopt;
    return fromQt(f);
}

std::optional<std::string> QtUi::chooseFolder(const std::string& title, const std::string& folder)
{
    const QString f = QFileDialog::getExistingDirectory(parent_, toQt(title), toQt(folder));
    if (f.isEmpty())
        return std::nullopt;
    return fromQt(f);
}

std::optional<long> QtUi::askNumber(const std::string& title, const std::string& prompt, long initial,
                                    long minimum, long maximum)
{
    // QInputDialog counts in int; the system's numbers (record and segment numbers) fit.
    auto clampToInt = [](long v) { return static_cast<int>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v)); };
    bool ok = false;
    // A bound past int is pulled in. For example, a maximum of LONG_MAX reaches the dialog as
    // INT_MAX. The step is 1.
    const int v = QInputDialog::getInt(parent_, toQt(title), toQt(prompt), clampToInt(initial), clampToInt(minimum),
                                       clampToInt(maximum), 1, &ok);
    if (!ok)
        return std::nullopt;
    // The int answer widens back to long.
    return v;
}

std::optional<std::string> QtUi::askText(const std::string& title, const std::string& prompt,
                                         const std::string& initial)
{
    bool ok = false;
    const QString v = QInputDialog::getText(parent_, toQt(title), toQt(prompt), QLineEdit::Normal, toQt(initial), &ok);
    if (!ok)
        return std::nullopt;
    return fromQt(v);
}

std::optional<long> QtUi::askNumberWithButton(const std::string& title, const std::string& prompt, long initial,
                                              long minimum, long maximum, const std::string& button)
{
    // The same int clamp as askNumber.
    auto clampToInt = [](long v) { return static_cast<int>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v)); };
    QInputDialog d(parent_);
    d.setFont(fixedFont());
    d.setWindowTitle(toQt(title));
    d.setLabelText(toQt(prompt));
    d.setInputMode(QInputDialog::IntInput);
    d.setIntRange(clampToInt(minimum), clampToInt(maximum));
    d.setIntValue(clampToInt(initial));
    // Only the accepting button takes the caller's caption; Cancel keeps its own.
    d.setOkButtonText(toQt(button));
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.intValue();
}

std::optional<std::string> QtUi::askTextWithButton(const std::string& title, const std::string& prompt,
                                                   const std::string& initial, const std::string& button)
{
    QInputDialog d(parent_);
    d.setFont(fixedFont());
    d.setWindowTitle(toQt(title));
    d.setLabelText(toQt(prompt));
    d.setInputMode(QInputDialog::TextInput);
    d.setTextValue(toQt(initial));
    d.setOkButtonText(toQt(button));
    // Wide enough for the padded previous text to show whole.
    d.resize(QFontMetrics(fixedFont()).horizontalAdvance(QLatin1Char('M')) * (static_cast<int>(initial.size()) + 4),
             d.sizeHint().height());
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromQt(d.textValue());
}

void QtUi::progressOpen(const std::string& title, const std::string& text)
{
    // Assigning destroys any meter still open, so only one exists at a time.
    progress_ = std::make_unique<ProgressDialog>(toQt(title), toQt(text), parent_);
    progress_->show();
    // Lets the new window show itself without letting clicks or keys reach other windows in the
    // middle of a run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::progressSet(int percent)
{
    if (!progress_)
        return;
    progress_->setPercent(percent);
    // The conversion runs in this thread; without this the meter would never repaint.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::progressSecondText(const std::string& text)
{
    if (!progress_)
        return;
    progress_->setSecondText(toQt(text));
    // The same repaint step as progressSet, so the second line appears at once.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::progressClose()
{
    // Closed, then destroyed by reset. A second call finds progress_ null and does nothing.
    if (progress_)
        progress_->close();
    progress_.reset();
}

// The pointer is owned by progress_ and is invalid after progressClose or the next progressOpen.
ProgressDialog* QtUi::progressDialog() const { return progress_.get(); }

} // namespace platform::qt
