#pragma once
// Every dialog of the system is laid out in "Courier New"; where that family is missing
// the TypeWriter hint lets fontconfig pick its metric twin (Liberation Mono).

#include <QFont>

class QWidget;

namespace platform::qt {

// The sizes the dialogs use, smallest to largest.
enum class FontSize { Tiny = 8, Small = 9, Normal = 10, Large = 12, Title = 14 };

QFont fixedFont(FontSize size = FontSize::Normal, bool bold = false);

// Gives the widget and all its children the fixed-pitch font.
void useFixedFont(QWidget* widget, FontSize size = FontSize::Normal);

} // namespace platform::qt
