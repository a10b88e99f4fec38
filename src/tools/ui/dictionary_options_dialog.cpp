/*
 * A dialog with one centred Exit button that rejects, 40 glyphs wide and 8 lines high in the fixed
 * font.
 */
#include "tools/ui/dictionary_options_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace toolsui {

DictionaryOptionsDialog::DictionaryOptionsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dictionaryOptions"));
    setWindowTitle(QStringLiteral("Options"));
    auto* row = new QHBoxLayout(this);
    row->addStretch(1);
    QPushButton* exit = platform::qt::addNamedButton(row, this, QStringLiteral("Exit"));
    // The dialog's only outcome is rejected, so exec() never returns Accepted.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    row->addStretch(1);
    platform::qt::useFixedFont(this);
    const QFontMetrics m(platform::qt::fixedFont());
    resize(m.horizontalAdvance(QLatin1Char('M')) * 40, m.lineSpacing() * 8);
}

} // namespace toolsui
