/*
 * Shows the elements of one segment row in a modal dialog built on the stack. Select opens a
 * second modal dialog with the current value of the chosen element, read from the table by element
 * number.
 */
#include "viewer/ui/segment_elements_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"
#include "sets/segments/segment_lines.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewer::qt {

using platform::qt::addNamedButton;
using platform::qt::toQt;

void showSegmentElements(const viewer::SegmentView& view, std::size_t row, QWidget* parent)
{
    const SegmentTable& table = view.table();
    // Widgets are parented to this stack dialog, so they are destroyed with it when the function
    // returns.
    QDialog dialog(parent);
    dialog.setWindowTitle(toQt(segmentElementTitle(table, row)));
    auto* layout = new QHBoxLayout(&dialog);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Line Data", &dialog));
    auto* list = new QListWidget(&dialog);
    for (const std::string& line : segmentElementLines(table, row))
        list->addItem(toQt(line));
    list->setCurrentRow(0);
    left->addWidget(list);
    layout->addLayout(left);
    auto* buttons = new QVBoxLayout;
    QObject::connect(addNamedButton(buttons, &dialog, "Exit"), &QPushButton::clicked, &dialog, &QDialog::accept);
    // Capturing by reference works because every local outlives dialog.exec(), the only time the
    // button can fire.
    QObject::connect(addNamedButton(buttons, &dialog, "Select"), &QPushButton::clicked, &dialog, [&] {
        const int i = list->currentRow();
        // With no current row there is no element to show.
        if (i < 0)
            return;
        // Elements count from 1: the first list row asks table.element for element 1.
        const std::size_t n = static_cast<std::size_t>(i) + 1;
        QDialog value(&dialog);
        value.setWindowTitle(toQt(elementValueTitle(table, row, n)));
        auto* v = new QVBoxLayout(&value);
        v->addWidget(new QLabel("Current Value:", &value));
        v->addWidget(new QLabel(toQt(std::string(table.element(row, n))), &value));
        QObject::connect(addNamedButton(v, &value, "Exit"), &QPushButton::clicked, &value, &QDialog::accept);
        platform::qt::useFixedFont(&value);
        value.exec();
    });
    buttons->addStretch();
    layout->addLayout(buttons);
    platform::qt::useFixedFont(&dialog);
    dialog.exec();
}

} // namespace viewer::qt
