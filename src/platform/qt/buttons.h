#pragma once
// A dialog button that tests and screenshots find by its caption.

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace platform::qt {

// A push button with the caption as its object name, appended to the layout.
QPushButton* addNamedButton(QBoxLayout* layout, QWidget* owner, const QString& caption);

} // namespace platform::qt
