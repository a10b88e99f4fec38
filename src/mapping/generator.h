#pragma once
// Builds map texts from the templates, and the interactive "Generate" run of the Mapping Tool.

#include "mapping/map_names.h"
#include "mapping/templates.h"
#include "platform/ui.h"

#include <ctime>
#include <optional>
#include <string>

namespace mapping {

// "MM/DD/YY HH:MM:SS" in local time, as the banner writes it.
std::string generatedStamp(std::time_t when);

// The comment lines a generated map opens with (without the empty line after them).
std::string bannerText(int kind, MapVersion version, const std::string& fileName, const std::string& stamp);

// A complete map. Without a banner the text begins with an empty line, as default maps do.
std::string buildMapText(int kind, MapVersion version, const TemplateAnswers& answers, bool withBanner,
                         const std::string& stamp = {});

// The whole dialogs of a generator run; the Qt layer shows them, tests script them.
class GeneratorScreens {
public:
    virtual ~GeneratorScreens() = default;
    // "Generate X12N Configuration": a kind 1..12, or nothing for "Exit" or closing.
    virtual std::optional<int> chooseKind() = 0;
    // "Select x12 Version Mapping Option": None when closed without a choice.
    virtual MapVersion chooseVersion() = 0;
    // "Save Map": the name the person ended with, and whether "Continue" was pressed.
    struct SaveChoice {
        std::string name;
        bool proceed = false;
    };
    virtual SaveChoice saveMap(const std::string& proposed, bool present) = 0;
    // A number question: the dialog titled with the question, its field preset, "Continue".
    // The plain entry dialog of the Ui serves unless a screen set shows its own.
    virtual long askCount(platform::Ui& ui, const std::string& question, long preset);
};

// Reads a file whole; empty when it cannot be read.
std::string readWholeFile(const std::string& path);
// Writes text whole, replacing any content; false when it could not be written.
bool writeWholeFile(const std::string& path, const std::string& text);

// The "Generate" button: asks every question, builds the map and offers it for saving.
// Returns the name the "Save Map" dialog ended with; empty when the run stopped early.
std::string generateMap(GeneratorScreens& screens, platform::Ui& ui, std::time_t now);

// Writes a finished map under a name, asking before replacing an existing file.
// True when the text was written.
bool saveMapText(platform::Ui& ui, const std::string& name, const std::string& text);

} // namespace mapping
