/*
 * Asks how to view one file: each of four buttons passes its ViewUsing choice to
 * tools::viewFileUsing along with the services and the path shown at the top.
 */
#include "tools/ui/view_file_using_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace toolsui {

ViewFileUsingDialog::ViewFileUsingDialog(const tools::ExampleServices& services, std::string path, QWidget* parent)
    : QDialog(parent), services_(services), path_(std::move(path))
{
    setWindowTitle(QStringLiteral("View File Using"));
    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(platform::qt::toQt(path_), this);
    file->setObjectName(QStringLiteral("file"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, tools::ViewUsing> choices[] = {
        {"X12 Viewer", tools::ViewUsing::X12Viewer},
        {"CSV Viewer", tools::ViewUsing::CsvViewer},
        {"Notepad", tools::ViewUsing::Notepad},
        {"Cancel", tools::ViewUsing::Cancel},
    };
    for (const auto& [caption, choice] : choices) {
        QPushButton* b = platform::qt::addNamedButton(buttons, this, QString::fromLatin1(caption));
        b->setAutoDefault(false);
        // The choice is captured by value, so each button keeps its own choice after the array
        // goes out of scope.
        connect(b, &QPushButton::clicked, this, [this, c = choice] { choose(c); });
    }
    layout->addLayout(buttons);
    platform::qt::useFixedFont(this);
}

void ViewFileUsingDialog::choose(tools::ViewUsing choice)
{
    // The dialog closes when viewFileUsing returns false and stays open when it returns true, so
    // another choice can then be made.
    if (!tools::viewFileUsing(services_, choice, path_))
        accept();
}

} // namespace toolsui
