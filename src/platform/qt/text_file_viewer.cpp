/*
 * Builds a dialog with the path as a label over a read-only, unwrapped view of the file's text,
 * decoded by toQt, and a Close button. The file is read whole in the constructor, and loaded_
 * records whether it opened. viewTextFile checks loaded_ before showing the dialog modally, so an
 * unreadable file never gets an empty window.
 */
#include "platform/qt/text_file_viewer.h"

#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace platform::qt {

TextFileViewer::TextFileViewer(const std::string& path, const std::string& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("textFileViewer"));
    setWindowTitle(toQt(caption));
    setFont(fixedFont());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(toQt(path)));
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("text"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFile f(toQt(path));
    // A file that cannot be opened leaves the text empty and loaded_ false.
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        text_->setPlainText(toQt(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
        loaded_ = true;
    }
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close carries the reject role, so pressing it ends exec().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Roughly 100 characters wide and 35 lines high in the dialog's font.
    resize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 100, fontMetrics().lineSpacing() * 35);
}

QString TextFileViewer::text() const { return text_->toPlainText(); }

bool viewTextFile(const std::string& path, const std::string& caption, QWidget* parent)
{
    TextFileViewer viewer(path, caption, parent);
    // The dialog is built and then discarded unseen when the file could not be read.
    if (!viewer.loaded())
        return false;
    viewer.exec();
    return true;
}

} // namespace platform::qt
