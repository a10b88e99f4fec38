#pragma once
// The generator's own dialogs: the kind buttons, the version buttons, the number questions
// with their "Continue" button, and "Save Map".

#include "mapping/generator.h"

#include <QPointer>
#include <QWidget>

namespace mappingui {

class QtGeneratorScreens : public mapping::GeneratorScreens {
public:
    explicit QtGeneratorScreens(QWidget* parent = nullptr) : parent_(parent) {}

    std::optional<int> chooseKind() override;
    mapping::MapVersion chooseVersion() override;
    SaveChoice saveMap(const std::string& proposed, bool present) override;
    long askCount(platform::Ui& ui, const std::string& question, long preset) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace mappingui
