/*
 * Builds a modal, read-only view of a file. It shows the path as a label, the whole text unwrapped
 * in a fixed font, and a Close button that rejects the dialog.
 */
#include "app/ui/xml_viewer.h"

#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace appui {

XmlViewer::XmlViewer(const std::string& path, const std::string& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("xmlViewer"));
    setWindowTitle(platform::qt::toQt(caption));
    setFont(platform::qt::fixedFont());
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(platform::qt::toQt(path));
    layout->addWidget(name);
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFile f(platform::qt::toQt(path));
    // A file that cannot be opened leaves the text empty and loaded_ false, and callers check that
    // flag before showing the dialog.
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        text->setPlainText(platform::qt::toQt(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
        loaded_ = true;
    }
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog is sized to roughly 100 characters wide by 35 lines tall in the fixed font.
    resize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 100, fontMetrics().lineSpacing() * 35);
}

} // namespace appui
