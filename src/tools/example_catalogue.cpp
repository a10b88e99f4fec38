/*
 * Holds the fixed table of nine example rows and derives each variant's display name, map file
 * name and extra parser option from a row number and a Variant. It turns manifest and command
 * texts into plain structs through the base tag helpers, and turns those structs into the
 * one-level tree nodes the windows show. Node texts are mapped back to variants or projects by
 * prefix matching against the same names used to build them. Nothing here keeps state beyond the
 * constant table.
 */
#include "tools/example_catalogue.h"

#include "base/tags.h"
#include "base/text.h"

#include <algorithm>

namespace tools {

namespace {

// Rows must stay in n order at index n - 1, because exampleRow indexes by n - 1 and variantForText
// returns the first row whose name matches.
constexpr ExampleRow kRows[kExampleRows] = {
    {1, "835 Remittance", "835"},
    {2, "837I Institutional Claims", "837I"},
    {3, "837P Professional Claims", "837P"},
    {4, "271 Eligibility Response", "271"},
    {5, "837D Dental Claims", "837D"},
    {6, "270 Eligibility Inquiry", "270"},
    {7, "834 Benefit Enrollment", "834"},
    {8, "277 Claim Status Response", "277"},
    {9, "", ""},
};

// substr clamps to the text's length, so a text shorter than start yields a shorter piece that
// cannot compare equal, and an empty start matches every text.
bool beginsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// The n-th value of a tag, or empty when the document has fewer.
std::string nth(const std::vector<std::string>& values, std::size_t n)
{
    // Tag lists are paired by position, so the i-th NAME goes with the i-th MAPA and so on; a
    // missing value reads as empty.
    return n < values.size() ? values[n] : std::string();
}

} // namespace

// Out-of-range numbers are clamped rather than rejected: 0 gives row 1 and 12 gives row 9, and the
// result is then shifted to a 0-based index.
const ExampleRow& exampleRow(int n) { return kRows[std::clamp(n, 1, kExampleRows) - 1]; }

// Basic leaves the switch and reaches the final return, as would any value outside the three
// enumerators.
std::string variantSuffix(Variant v)
{
    switch (v) {
    case Variant::MultiLine:
        return " using the ML option";
    case Variant::SingleLine:
        return " using the SL option";
    case Variant::Basic:
        break;
    }
    return " Basic";
}

// For example, n = 3 with MultiLine gives "qat3c.cfg", and n = 1 with Basic gives "qat1a.cfg".
std::string variantMapFile(int n, Variant v)
{
    const char letter = v == Variant::Basic ? 'a' : v == Variant::SingleLine ? 'b' : 'c';
    return "qat" + std::to_string(n) + letter + ".cfg";
}

// The trailing comma is there because this text is put directly in front of the other options.
std::string variantExtraOption(Variant v)
{
    switch (v) {
    case Variant::MultiLine:
        return "ml,";
    case Variant::SingleLine:
        return "sl,";
    case Variant::Basic:
        break;
    }
    return {};
}

// For example, {2, SingleLine} gives "837I Institutional Claims using the SL option".
std::string variantName(const ExampleVariant& v) { return exampleRow(v.n).name + variantSuffix(v.variant); }

// A bare example name such as "835 Remittance" matches nothing, because every full variant name is
// that name plus a suffix and so is longer than the text.
std::optional<ExampleVariant> variantForText(std::string_view text)
{
    for (const ExampleRow& row : kRows)
        for (Variant v : kVariantOrder) {
            const ExampleVariant candidate{row.n, v};
            if (beginsWith(text, variantName(candidate)))
                return candidate;
        }
    return std::nullopt;
}

ExampleManifest readExampleManifest(std::string_view text)
{
    ExampleManifest m;
    // total counts QATEST tags on their own, so it may differ from the number of NAME values; a
    // manifest with 1500 tags gives a total of 1500 but only 1000 sets.
    m.total = static_cast<std::size_t>(base::tagCount(text, "QATEST"));
    const auto names = base::tagValues(text, "NAME");
    const auto mapA = base::tagValues(text, "MAPA");
    const auto mapB = base::tagValues(text, "MAPB");
    const auto mapC = base::tagValues(text, "MAPC");
    const std::size_t listed = std::min(m.total, kMostListedEntries);
    m.sets.reserve(listed);
    for (std::size_t i = 0; i < listed; ++i) {
        ExampleSet s;
        s.name = nth(names, i);
        // A variant is offered when the value of its map tag at the same position is non-empty.
        s.basic = !nth(mapA, i).empty();
        s.singleLine = !nth(mapB, i).empty();
        s.multiLine = !nth(mapC, i).empty();
        m.sets.push_back(std::move(s));
    }
    return m;
}

std::vector<TreeNode> availableExampleNodes(const ExampleManifest& manifest)
{
    std::vector<TreeNode> nodes;
    nodes.reserve(manifest.sets.size());
    for (const ExampleSet& s : manifest.sets) {
        // Children are added in ML, SL, Basic order to match kVariantOrder; a set offering no
        // variant still gets a node, just with no children.
        TreeNode node{s.name, {}};
        if (s.multiLine)
            node.children.push_back(s.name + variantSuffix(Variant::MultiLine));
        if (s.singleLine)
            node.children.push_back(s.name + variantSuffix(Variant::SingleLine));
        if (s.basic)
            node.children.push_back(s.name + variantSuffix(Variant::Basic));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

ProjectManifest readProjectManifest(std::string_view text)
{
    ProjectManifest m;
    // The same cap as the example manifest applies here, and total again counts the QAPROJECT
    // tags.
    m.total = static_cast<std::size_t>(base::tagCount(text, "QAPROJECT"));
    const auto names = base::tagValues(text, "PROJECT");
    const auto descriptions = base::tagValues(text, "DESCRIPTION");
    const std::size_t listed = std::min(m.total, kMostListedEntries);
    m.projects.reserve(listed);
    for (std::size_t i = 0; i < listed; ++i)
        m.projects.push_back({nth(names, i), nth(descriptions, i)});
    return m;
}

std::vector<TreeNode> availableProjectNodes(const ProjectManifest& manifest)
{
    std::vector<TreeNode> nodes;
    nodes.reserve(manifest.projects.size());
    for (const ProjectEntry& p : manifest.projects)
        nodes.push_back({p.name, descriptionLines(p.description)});
    return nodes;
}

// The result is 1-based, and the first match wins, so an earlier project named "Proj" claims the
// nodes of a later "Proj2".
std::optional<int> projectForText(const ProjectManifest& manifest, std::string_view text)
{
    for (std::size_t i = 0; i < manifest.projects.size(); ++i) {
        const std::string& name = manifest.projects[i].name;
        // A nameless entry would otherwise claim every node.
        if (!name.empty() && beginsWith(text, name))
            return static_cast<int>(i + 1);
    }
    return std::nullopt;
}

ProjectCommand readProjectCommand(std::string_view text)
{
    ProjectCommand c;
    c.type = base::tagValue(text, "TYPE");
    c.source = base::tagValue(text, "SOURCE");
    c.destination = base::tagValue(text, "DESTINATION");
    c.options = base::tagValue(text, "OPTIONS");
    c.files = base::tagValues(text, "FILE");
    return c;
}

// For example, 40 letters followed by " bb" give two lines, the 40 letters and "bb". A word is
// never split, and an empty description gives no lines.
std::vector<std::string> descriptionLines(std::string_view description)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : description) {
        // A blank met before the line reaches 40 characters is kept in the line. A blank right
        // after a break goes into the new, empty line.
        if (c == ' ' && line.size() >= 40) {
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        line += c;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string installedProjectCaption(int k) { return "Project " + std::to_string(k); }

// Only an exact caption matches, so "Project 5", "Project 01" and "Project 1 " all give nothing.
std::optional<int> installedProjectNumber(std::string_view text)
{
    for (int k = 1; k <= kMostInstalledProjects; ++k)
        if (text == installedProjectCaption(k))
            return k;
    return std::nullopt;
}

} // namespace tools
