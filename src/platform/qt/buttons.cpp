/*
 * Creates push buttons owned by the given widget, named after their captions, and appends them to
 * a layout.
 */
#include "platform/qt/buttons.h"

#include <QBoxLayout>
#include <QPushButton>

namespace platform::qt {

QPushButton* addNamedButton(QBoxLayout* layout, QWidget* owner, const QString& caption)
{
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(caption);
    layout->addWidget(b);
    return b;
}

} // namespace platform::qt
