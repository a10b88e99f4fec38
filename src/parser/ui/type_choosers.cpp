/*
 * Shows a modal row of buttons, one per caption, and records which one was pressed.
 * askSourceFormat and askOutputType each run one such dialog to completion and hand back its
 * choice.
 */
#include "parser/ui/type_choosers.h"

#include "parser/dialog_logic.h"
#include "platform/qt/fonts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace parserui {

ButtonChooser::ButtonChooser(const QString& title, const std::vector<std::string>& captions, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    platform::qt::useFixedFont(this);
    auto* row = new QHBoxLayout(this);
    for (const std::string& caption : captions) {
        auto* b = new QPushButton(QString::fromStdString(caption));
        b->setAutoDefault(false);
        // caption is captured by value, so each button keeps its own text once the loop moves on;
        // closing the dialog any other way leaves choice_ empty.
        connect(b, &QPushButton::clicked, this, [this, caption] {
            choice_ = caption;
            accept();
        });
        row->addWidget(b);
    }
}

std::optional<std::string> askSourceFormat(QWidget* parent)
{
    ButtonChooser c(QString::fromLatin1(parser::kSourceFormatTitle), {"X12", "CSV", "XML"}, parent);
    c.exec();
    return c.choice();
}

std::optional<std::string> askOutputType(QWidget* parent)
{
    ButtonChooser c(QString::fromLatin1(parser::kOutputTypeTitle), {"CSV", "XML"}, parent);
    c.exec();
    return c.choice();
}

} // namespace parserui
