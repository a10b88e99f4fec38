#include "tools/dictionary_import.h"

#include "base/file_io.h"
#include "base/text.h"

#include <array>
#include <filesystem>
#include <optional>

namespace tools {

namespace {

using C = DictionaryColumn;

// The column of each map position, from position 1; the length of data (14) has no column.
constexpr std::array<std::optional<C>, 19> kPositions = {
    C::FieldName, C::Width,      C::Segment,  C::SegQual,   C::SegQualPos, C::ElementPos, C::SubElPos,
    C::CondField, C::Occurrence, C::Level,    C::LineNo,    C::Desc,       C::DatasPos,   std::nullopt,
    C::Function,  C::PrevSeg,    C::PrevSegQ, C::PrevSegQp, C::TField,
};

} // namespace

std::vector<FieldEntry> importedEntries(std::string_view mapText)
{
    std::vector<FieldEntry> entries;
    // Any line end counts, and so does a last line without one: a map written on this
    // system ends its lines with LF alone, and its last field is as much a field as the rest.
    for (const std::string& line : base::splitLines(mapText)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos ||
            !base::prefixTest(base::upperCase(base::trimBlanks(line.substr(0, eq))), "FIELD"))
            continue;
        std::string value;
        for (char ch : std::string_view(line).substr(eq + 1))
            if (ch != '=')
                value += ch;
        FieldEntry e;
        std::size_t position = 0;
        for (const std::string& part : base::splitAt(value, ',')) {
            if (position >= kPositions.size())
                break;
            if (const auto column = kPositions[position++])
                e[*column] = part;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

bool importMap(platform::Ui& ui, const std::string& folder, const std::string& table, const std::string& startIn)
{
    if (!ui.askYesNo("Import Map?", "Import Map?", true))
        return false;
    const auto map = ui.openFile("Select a Map File", startIn, "*.cfg");
    if (!map)
        return false;
    if (const std::string problem = tableNameProblem(table); !problem.empty()) {
        ui.message(kDictionaryTitle, problem);
        return false;
    }
    const std::string path = dictionaryTablePath(folder, table);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        ui.message(kDictionaryTitle, "dtable not there " + path);
        return false;
    }
    const std::optional<std::string> text = base::readFileBytes(*map);
    if (!text)
        return false;
    const std::vector<FieldEntry> entries = importedEntries(*text);
    if (entries.empty())
        return false;
    return appendFieldEntries(ui, folder, table, entries);
}

} // namespace tools
