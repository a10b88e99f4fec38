#pragma once
// What the example server offers and what is installed: the table of example sets with
// their three variants, the two manifests, a project's command file, and the way a project
// description is broken into tree lines. No network and no files here; the flows are in
// examples_flow.h and projects_flow.h.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One row of the example table; the position n fixes the subfolder "qat" + n, the map files
// and the type code. Row 9 has no name: it stands for whatever a site puts in "qat9".
struct ExampleRow {
    int n;
    const char* name;
    const char* typeCode;
};
inline constexpr int kExampleRows = 9;
const ExampleRow& exampleRow(int n); // 1..9

// Within an example the variants are tried and listed in this order.
enum class Variant { MultiLine, SingleLine, Basic };
inline constexpr Variant kVariantOrder[] = {Variant::MultiLine, Variant::SingleLine, Variant::Basic};

struct ExampleVariant {
    int n = 0;
    Variant variant = Variant::Basic;
    bool operator==(const ExampleVariant&) const = default;
};

std::string variantSuffix(Variant v);          // " using the ML option", ...
std::string variantMapFile(int n, Variant v);  // "qat1c.cfg", ...
std::string variantExtraOption(Variant v);     // "ml,", "sl," or nothing
std::string variantName(const ExampleVariant& v);

// The first variant, in table order and within an example ML, SL, Basic, whose full name
// the node text begins with; nothing for a text that begins with none (an example's name).
std::optional<ExampleVariant> variantForText(std::string_view text);

// A set of the example manifest: its name and which variants it offers.
struct ExampleSet {
    std::string name;
    bool basic = false, singleLine = false, multiLine = false;
};
struct ExampleManifest {
    std::vector<ExampleSet> sets;
    std::size_t total = 0; // sets the manifest names; more than sets.size() when it was cut
};
// A site offers eight sets; a manifest naming more than this is cut here, so a runaway file
// cannot fill the window with hundreds of thousands of nodes.
inline constexpr std::size_t kMostListedEntries = 1000;
ExampleManifest readExampleManifest(std::string_view text);

// A node of a window's tree with its children (one level is all the windows use).
struct TreeNode {
    std::string text;
    std::vector<std::string> children;
    bool operator==(const TreeNode&) const = default;
};
// The left tree of the examples window: per set its name, under it its variants ML, SL, Basic.
std::vector<TreeNode> availableExampleNodes(const ExampleManifest& manifest);

struct ProjectEntry {
    std::string name, description;
};
struct ProjectManifest {
    std::vector<ProjectEntry> projects;
    std::size_t total = 0;
};
ProjectManifest readProjectManifest(std::string_view text);
// The left tree of the projects window: per project its name, under it its description lines.
std::vector<TreeNode> availableProjectNodes(const ProjectManifest& manifest);
// The project a left-tree node names: the first whose name the text begins with (1-based).
std::optional<int> projectForText(const ProjectManifest& manifest, std::string_view text);

// "cmd.xml": each value is the contents of all elements of its tag joined; FILE lists the
// project's further files.
struct ProjectCommand {
    std::string type, source, destination, options;
    std::vector<std::string> files;
};
ProjectCommand readProjectCommand(std::string_view text);

// A description in tree lines: a line ends at the first blank met once it holds 40 or more
// characters (the blank is dropped); the rest is the last line.
std::vector<std::string> descriptionLines(std::string_view description);

// Installed projects are listed as "Project 1" ... "Project 4"; a fifth is never shown.
inline constexpr int kMostInstalledProjects = 4;
std::string installedProjectCaption(int k);
// k of a right-tree node "Project k"; nothing for any other text.
std::optional<int> installedProjectNumber(std::string_view text);

} // namespace tools
