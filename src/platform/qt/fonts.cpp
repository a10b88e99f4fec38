/*
 * Builds the fixed-pitch dialog font; each FontSize enumerator's value is used directly as the
 * point size.
 */
#include "platform/qt/fonts.h"

#include <QWidget>

namespace platform::qt {

QFont fixedFont(FontSize size, bool bold)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(static_cast<int>(size));
    f.setBold(bold);
    return f;
}

void useFixedFont(QWidget* widget, FontSize size)
{
    // A null widget is ignored.
    if (widget)
        widget->setFont(fixedFont(size));
}

} // namespace platform::qt
