#pragma once
// "X12 Dazedi Zavora Examples": the list the server offers, installing a variant of an
// example set into base + "/qat" + n, and running it through the parser, the CSV viewer,
// the conversion back to X12 and the X12 Viewer, each step after its question.

#include "tools/example_catalogue.h"
#include "tools/example_download.h"

#include <optional>
#include <string>
#include <vector>

namespace tools {

inline constexpr const char* kExamplesTitle = "X12 Dazedi Zavora Examples";

std::string exampleFolder(const std::string& base, int n);

// "Download List of Available Examples": "manifest.xml" from the server. A failed download
// or a text naming no example gives an empty manifest (with a message); a manifest cut to
// kMostListedEntries says so.
ExampleManifest downloadExampleList(const ExampleServices& s);

// The right tree: per example row 1..9 a node for each of its map files present in its
// folder, in the order Basic, SL, ML.
std::vector<std::string> installedExamples(const std::string& base);

// Installing a variant; true when both files arrived.
bool installExample(const ExampleServices& s, const std::string& base, const ExampleVariant& v);

// The options strings of the two runs.
std::string exampleOptions(const std::string& base, const ExampleVariant& v);
std::string convertBackOptions(const std::string& base, const ExampleVariant& v);

// Whether the run back to X12 is offered: only where it gives the source's claims again,
// that is for the Basic layout (one row a claim) with a map that has SEGMENT= lines (without
// them the run back writes an empty envelope).
bool offersConversionBack(const std::string& mapPath, Variant variant);

// Running an installed variant; the conversion back is offered only where the map allows it.
void runExample(const ExampleServices& s, const std::string& base, const ExampleVariant& v);

// A node of the left tree chosen: installs its variant, then runs the variant of the node
// highlighted in the right tree, if any. A text naming no variant does nothing.
void selectAvailableExample(const ExampleServices& s, const std::string& base, const std::string& text,
                            const std::optional<std::string>& highlightedInstalled);
// A node of the right tree chosen: runs its variant.
void selectInstalledExample(const ExampleServices& s, const std::string& base, const std::string& text);

} // namespace tools
