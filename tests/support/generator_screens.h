#pragma once
// Scripted screens of the Mapping Tool's "Generate" run: the kind, version and save answers
// are set beforehand; what the save dialog was offered is recorded.

#include "mapping/generator.h"

#include <optional>
#include <string>

namespace x12test {

class ScriptedGeneratorScreens : public mapping::GeneratorScreens {
public:
    std::optional<int> kind; // nothing: the kind dialog was closed
    mapping::MapVersion version = mapping::MapVersion::None;
    bool proceed = true;
    std::string typedName; // empty: keep the proposed name
    std::string proposedSeen;
    bool presentSeen = false;
    int saveCalls = 0;

    std::optional<int> chooseKind() override { return kind; }
    mapping::MapVersion chooseVersion() override { return version; }
    SaveChoice saveMap(const std::string& proposed, bool present) override
    {
        ++saveCalls;
        proposedSeen = proposed;
        presentSeen = present;
        // The entry field holds the name padded with blanks.
        std::string name = typedName.empty() ? proposed : typedName;
        name.resize(255, ' ');
        return {name, proceed};
    }
};

} // namespace x12test
