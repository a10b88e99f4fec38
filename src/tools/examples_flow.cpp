/*
 * Drives the examples window. It downloads and reports the manifest, lists the variants installed
 * under base as qat1..qat9, and installs a variant by fetching its source.x12 and map file into
 * the example's folder. runExample then chains the parser run to CSV, the CSV viewer, the run back
 * to X12 and the X12 viewer, asking a question before each later step. The two tree-selection
 * handlers map a node's text back to a variant through variantForText before doing any of this.
 */
#include "tools/examples_flow.h"

#include "parser/map_file.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace tools {

namespace {

bool isFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// For example, row 3 gives "new837P.x12".
std::string newX12Name(const ExampleVariant& v) { return std::string("new") + exampleRow(v.n).typeCode + ".x12"; }

} // namespace

// For example, base "/home/u/qa" and n = 4 give "/home/u/qa/qat4".
std::string exampleFolder(const std::string& base, int n) { return joinPath(base, "qat" + std::to_string(n)); }

ExampleManifest downloadExampleList(const ExampleServices& s)
{
    // When the download fails, download has already shown its message, so an empty manifest is
    // returned without a second message.
    const std::optional<std::string> text = download(s, "manifest.xml");
    if (!text)
        return {};
    ExampleManifest m = readExampleManifest(*text);
    if (m.total == 0)
        s.ui->message(kExamplesTitle, "The list " + serverUrl(s.server, "manifest.xml") + " names no examples.");
    else if (m.total > m.sets.size())
        s.ui->message(kExamplesTitle, "The list names " + std::to_string(m.total) + " examples; the first " +
                                          std::to_string(m.sets.size()) + " are shown.");
    return m;
}

std::vector<std::string> installedExamples(const std::string& base)
{
    std::vector<std::string> nodes;
    for (int n = 1; n <= kExampleRows; ++n) {
        const std::string folder = exampleFolder(base, n);
        // This order, Basic, SL, ML, is the reverse of the left tree's kVariantOrder.
        for (Variant v : {Variant::Basic, Variant::SingleLine, Variant::MultiLine})
            if (isFile(joinPath(folder, variantMapFile(n, v))))
                nodes.push_back(variantName({n, v}));
    }
    return nodes;
}

bool installExample(const ExampleServices& s, const std::string& base, const ExampleVariant& v)
{
    if (!s.ui->askYesNo("Set up this example?", "Download and install the " + variantName(v) + " example?", true))
        return false;
    const std::string folder = exampleFolder(base, v.n);
    if (!ensureFolder(*s.ui, base, folder))
        return false;
    // The server keeps each example under the same "qat" + n name as the local folder.
    const std::string remote = "qat" + std::to_string(v.n) + "/";
    // Both downloads are attempted even when the first fails, so each failure shows its own
    // message; either failure makes the result false.
    const bool source = downloadToFile(s, remote + "source.x12", joinPath(folder, "source.x12"));
    const std::string map = variantMapFile(v.n, v.variant);
    const bool mapArrived = downloadToFile(s, remote + map, joinPath(folder, map));
    return source && mapArrived;
}

// For example, base "/b" and {1, MultiLine} give
// "ml,ow,ho,outfile=/b/qat1/output.csv,map=/b/qat1/qat1c.cfg".
std::string exampleOptions(const std::string& base, const ExampleVariant& v)
{
    const std::string folder = exampleFolder(base, v.n);
    return variantExtraOption(v.variant) + "ow,ho,outfile=" + joinPath(folder, "output.csv") +
           ",map=" + joinPath(folder, variantMapFile(v.n, v.variant));
}

std::string convertBackOptions(const std::string& base, const ExampleVariant& v)
{
    // The CSV has the header row the first run wrote; the run back must know to pass over it.
    const std::string folder = exampleFolder(base, v.n);
    return variantExtraOption(v.variant) + "ow,outfile=" + joinPath(folder, newX12Name(v)) +
           ",map=" + joinPath(folder, variantMapFile(v.n, v.variant)) + ",ho";
}

bool offersConversionBack(const std::string& mapPath, Variant variant)
{
    // The SL and ML layouts write a row per service line, and the run back makes a claim of
    // every row: a claim with three lines would come back as three claims.
    if (variant != Variant::Basic)
        return false;
    // A map that cannot be read is the parser's to report, in its log.
    const std::optional<parser::MapFile> map = parser::loadMap(mapPath);
    // An unreadable map still offers the run, and a readable one offers it only when it has
    // segments.
    return !map || !map->segments.empty();
}

void runExample(const ExampleServices& s, const std::string& base, const ExampleVariant& v)
{
    const std::string folder = exampleFolder(base, v.n);
    const std::string output = joinPath(folder, "output.csv");
    std::error_code ec;
    // Removing the old output first means the isFile check below sees only what this run wrote; a
    // missing file's error is ignored.
    fs::remove(output, ec);
    s.runParser(exampleRunParameters(s, "X12,CSV", joinPath(folder, "source.x12"), folder, exampleOptions(base, v)));

    // The CSV question is asked only when the run left an output file, and the viewer is called
    // only if one was supplied.
    if (isFile(output) && s.ui->askYesNo("View CSV File?", "View the " + output + " CSV file?", true) && s.viewCsv)
        s.viewCsv(output);

    if (!offersConversionBack(joinPath(folder, variantMapFile(v.n, v.variant)), v.variant))
        return;
    const std::string type = exampleRow(v.n).typeCode;
    if (!s.ui->askYesNo("Convert Back to CSV File?",
                        "Convert the " + output + " CSV file back to an X12 " + type + " file?", true))
        return;
    // The run back reads the CSV just written and writes new<type>.x12 into the same folder.
    s.runParser(exampleRunParameters(s, "CSV,X12", output, folder, convertBackOptions(base, v)));

    const std::string x12 = joinPath(folder, newX12Name(v));
    if (s.ui->askYesNo("View " + newX12Name(v) + " File?", "View the " + x12 + " file?", true) && s.viewX12)
        s.viewX12(x12);
}

void selectAvailableExample(const ExampleServices& s, const std::string& base, const std::string& text,
                            const std::optional<std::string>& highlightedInstalled)
{
    const std::optional<ExampleVariant> v = variantForText(text);
    if (!v)
        return;
    // The result of the install is not checked, so the highlighted installed variant runs even
    // when the install was declined or failed.
    installExample(s, base, *v);
    if (highlightedInstalled)
        selectInstalledExample(s, base, *highlightedInstalled);
}

void selectInstalledExample(const ExampleServices& s, const std::string& base, const std::string& text)
{
    // A text naming no variant, such as an example's bare name, does nothing.
    if (const std::optional<ExampleVariant> v = variantForText(text))
        runExample(s, base, *v);
}

} // namespace tools
