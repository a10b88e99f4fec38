/*
 * Builds the two fixed-pitch dialogs that show the product title. Both share the same header, a
 * standard computer icon beside the title lines in the title font size, and below it come
 * selectable text lines. The Information dialog is modal, with a centred Continue button that
 * accepts it. The closing screen is non-modal, has no button and deletes itself when closed, so
 * its caller must not keep a plain pointer to it past closing.
 */
#include "app/ui/information_dialog.h"

#include "app/program_settings.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace appui {

using platform::qt::FontSize;
using platform::qt::fixedFont;
using platform::qt::toQt;

namespace {

// Picture on the left, the title lines and the given lines on the right.
QVBoxLayout* addPictureAndTitle(QDialog* d)
{
    // Created with the dialog as parent, this becomes the dialog's layout, and every widget added
    // to it or to its nested layouts ends up owned by the dialog.
    auto* outer = new QVBoxLayout(d);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel;
    picture->setPixmap(d->style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    top->addWidget(picture);
    auto* text = new QVBoxLayout;
    for (const std::string& line : app::productTitleLines()) {
        auto* l = new QLabel(toQt(line));
        l->setFont(fixedFont(FontSize::Title, true));
        text->addWidget(l);
    }
    top->addLayout(text);
    top->addStretch();
    outer->addLayout(top);
    return outer;
}

void addLines(QVBoxLayout* layout, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        auto* l = new QLabel(toQt(line));
        l->setFont(fixedFont());
        // Lets the person select and copy each line with the mouse.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(l);
    }
}

} // namespace

InformationDialog::InformationDialog(const std::vector<std::string>& lines, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("information"));
    setWindowTitle(QStringLiteral("Information"));
    setModal(true);
    setFont(fixedFont());
    QVBoxLayout* layout = addPictureAndTitle(this);
    addLines(layout, lines);
    auto* cont = new QPushButton(QStringLiteral("Continue"));
    // As default button it is pressed by Enter.
    cont->setDefault(true);
    connect(cont, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cont);
    row->addStretch();
    layout->addLayout(row);
}

ClosingScreen::ClosingScreen(const std::string& title, const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("closingScreen"));
    setWindowTitle(toQt(title));
    setModal(false);
    // Closing deletes the dialog, which is why quitApplication watches it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(fixedFont());
    addLines(addPictureAndTitle(this), lines);
}

} // namespace appui
