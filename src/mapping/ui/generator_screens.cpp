/*
 * Modal Qt dialogs that answer the map generator's questions. Each method builds a QDialog on the
 * stack under parent_ and connects its buttons to lambdas that capture the dialog and a local
 * result by reference. It then runs exec() and returns that result once the dialog closes; the
 * captures stay valid because exec() blocks until then. Every dialog gets the fixed font before it
 * is shown, and widgets get object names so they can be found by name.
 */
#include "mapping/ui/generator_screens.h"

#include "mapping/map_names.h"
#include "base/text.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mappingui {

using platform::qt::fromQt;
using platform::qt::toQt;

std::optional<int> QtGeneratorScreens::chooseKind()
{
    QDialog d(parent_);
    d.setObjectName("generateKindDialog");
    d.setWindowTitle("Generate X12N Configuration");
    auto* grid = new QGridLayout(&d);
    // Stays empty when the dialog is closed through Exit or the window frame.
    std::optional<int> chosen;
    // Requests and responses on the left, claims, remittance, enrollment and payments on the right.
    using kinds::Kind;
    const Kind left[] = {Kind::EligibilityInquiry270, Kind::EligibilityResponse271, Kind::StatusInquiry276,
                         Kind::StatusResponse277,     Kind::ReviewRequest278,       Kind::ReviewResponse278};
    const Kind right[] = {Kind::Institutional837, Kind::Professional837, Kind::Dental837,
                          Kind::Remittance835,    Kind::Enrollment834,   Kind::PaymentOrder820};
    // Each button carries the kind's number both as its result and in its object name, which is
    // "kind" followed by that number.
    auto add = [&](Kind k, int row, int column) {
        const int kind = kinds::number(k);
        auto* b = new QPushButton(kinds::row(k).button, &d);
        b->setObjectName(QString("kind%1").arg(kind));
        QObject::connect(b, &QPushButton::clicked, &d, [&d, &chosen, kind] {
            chosen = kind;
            d.accept();
        });
        grid->addWidget(b, row, column);
    };
    // Six rows of two buttons, with Exit spanning both columns below them in row 6.
    for (int i = 0; i < 6; ++i) {
        add(left[i], i, 0);
        add(right[i], i, 1);
    }
    auto* exit = new QPushButton("Exit", &d);
    exit->setObjectName("exit");
    QObject::connect(exit, &QPushButton::clicked, &d, &QDialog::reject);
    grid->addWidget(exit, 6, 0, 1, 2);
    platform::qt::useFixedFont(&d);
    d.exec();
    return chosen;
}

mapping::MapVersion QtGeneratorScreens::chooseVersion()
{
    QDialog d(parent_);
    d.setObjectName("versionDialog");
    d.setWindowTitle("Select x12 Version Mapping Option");
    auto* box = new QVBoxLayout(&d);
    // Returned unchanged if the dialog closes without a button press.
    mapping::MapVersion chosen = mapping::MapVersion::None;
    const std::pair<const char*, mapping::MapVersion> buttons[] = {
        {"Transaction Based", mapping::MapVersion::TransactionBased},
        {"Version Specific 5010", mapping::MapVersion::V5010},
        {"Version Secific 4010", mapping::MapVersion::V4010},
    };
    for (const auto& [text, version] : buttons) {
        auto* b = new QPushButton(text, &d);
        const mapping::MapVersion v = version;
        QObject::connect(b, &QPushButton::clicked, &d, [&d, &chosen, v] {
            chosen = v;
            d.accept();
        });
        box->addWidget(b);
    }
    platform::qt::useFixedFont(&d);
    d.exec();
    return chosen;
}

long QtGeneratorScreens::askCount(platform::Ui&, const std::string& question, long preset)
{
    QDialog d(parent_);
    d.setObjectName("numberDialog");
    d.setWindowTitle(toQt(question));
    auto* box = new QVBoxLayout(&d);
    // The field starts with the preset, so pressing Continue without typing keeps the preset.
    auto* field = new QLineEdit(QString::number(preset), &d);
    field->setObjectName("number");
    box->addWidget(field);
    auto* go = new QPushButton("Continue", &d);
    // As the default button, Continue is also pressed by Enter in the field.
    go->setDefault(true);
    QObject::connect(go, &QPushButton::clicked, &d, &QDialog::accept);
    box->addWidget(go);
    platform::qt::useFixedFont(&d);
    d.exec();
    // However the dialog was left, the number in the field is the answer.
    return base::leadingNumber(fromQt(field->text()));
}

mapping::GeneratorScreens::SaveChoice QtGeneratorScreens::saveMap(const std::string& proposed, bool present)
{
    QDialog d(parent_);
    d.setObjectName("saveMapDialog");
    d.setWindowTitle("Save Map");
    auto* box = new QVBoxLayout(&d);
    box->addWidget(new QLabel(present ? "File Present " : "File Not Present ", &d));
    // Pads the name to 255 characters with spaces, and a longer name is kept whole. The cursor is
    // then set back to 0 so the start of the name is what shows.
    std::string padded = proposed;
    if (padded.size() < 255)
        padded.resize(255, ' ');
    auto* field = new QLineEdit(toQt(padded), &d);
    field->setObjectName("name");
    field->setCursorPosition(0);
    box->addWidget(field);
    auto* buttons = new QHBoxLayout;
    auto* go = new QPushButton("Continue", &d);
    auto* cancel = new QPushButton("Cancel", &d);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    QObject::connect(go, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    platform::qt::useFixedFont(&d);
    const bool proceed = d.exec() == QDialog::Accepted;
    // The field text is returned on Cancel as well; proceed tells the caller whether to use it.
    return {base::trimBlanks(fromQt(field->text())), proceed};
}

} // namespace mappingui
