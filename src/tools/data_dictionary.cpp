/*
 * Keeps the Data Dictionary on disk. An INI-style registry lists up to kMostTables table names
 * under numbered keys, with one section of settings per table, and each registered name has a
 * dBase file of field entries beside it. Reads build the window's tree and the entry forms; an
 * entry is addressed by its 1-based record number in the file and checked again against its field
 * name. Every change reads the whole table, refuses files whose columns differ from
 * dictionaryColumns(), and writes the whole table back with its deletion flags, reporting each
 * failure through ui.message.
 */
#include "tools/data_dictionary.h"

#include "base/private_profile.h"
#include "base/text.h"

#include <algorithm>
#include <filesystem>

namespace tools {

namespace {

namespace fs = std::filesystem;

const char* const kTablesSection = "Tables";

std::string cantFind(const std::string& path) { return "Cant find " + path; }

// Only a regular file counts; a directory of that name, or an error from the file system, gives
// false.
bool exists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Values are taken by column name, not position, so a table whose columns stand in another order
// still fills the right slots. A column the table lacks, or a record too short to reach it, leaves
// that value empty.
FieldEntry entryOf(const DbaseTable& table, const DbaseRecord& record)
{
    FieldEntry e;
    const auto& columns = dictionaryColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int at = table.columnIndex(columns[i].name);
        if (at >= 0 && static_cast<std::size_t>(at) < record.size())
            e.values[i] = record[static_cast<std::size_t>(at)];
    }
    return e;
}

// The record's values follow the dictionaryColumns() order, which is the order every write here
// lays the columns out in.
DbaseRecord recordOf(const FieldEntry& e) { return DbaseRecord(e.values.begin(), e.values.end()); }

// Only a table laid out as a dictionary table is rewritten: any other table would lose its
// own columns.
bool isDictionaryLayout(const DbaseTable& t)
{
    const auto& columns = dictionaryColumns();
    if (t.columns.size() != columns.size())
        return false;
    // Each dictionary column must be found at its own position (names compared without case) and
    // with the same width; the first mismatch refuses the table.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (t.columnIndex(columns[i].name) != static_cast<int>(i) || t.columns[i].width != columns[i].width)
            return false;
    return true;
}

// The table for a change: read whole, or nothing with the reason shown.
std::optional<DbaseTable> tableForChange(platform::Ui& ui, const std::string& path)
{
    if (!exists(path)) {
        ui.message(kDictionaryTitle, cantFind(path));
        return std::nullopt;
    }
    DbaseReading r = readDbaseTable(path);
    if (!r.error.empty()) {
        ui.message(kDictionaryTitle, r.error);
        return std::nullopt;
    }
    if (!isDictionaryLayout(r.table)) {
        ui.message(kDictionaryTitle, path + " is not a Data Dictionary table");
        return std::nullopt;
    }
    return std::move(r.table);
}

bool write(platform::Ui& ui, const std::string& path, const std::vector<DbaseRecord>& records,
           const std::vector<bool>& deleted = {})
{
    // An empty deleted list flags no record, so a table built from nothing holds only live
    // records.
    const std::string error = writeDbaseTable(path, dictionaryColumns(), records, deleted);
    if (!error.empty())
        ui.message(kDictionaryTitle, error);
    return error.empty();
}

} // namespace

const std::vector<DbaseColumn>& dictionaryColumns()
{
    // Built once, on first use. The order and count here must match DictionaryColumn and
    // kDictionaryColumns, because FieldEntry indexes its values by the enum.
    static const std::vector<DbaseColumn> columns = {
        {"FIELDNAME", 120}, {"DESC", 255},      {"TRANS", 255},     {"WIDTH", 255},   {"SEGMENT", 255},
        {"SEGQUAL", 255},   {"SEGQUALPOS", 16}, {"ELEMENTPOS", 16}, {"SUBELPOS", 16}, {"CONDFIELD", 120},
        {"OCCURRENCE", 16}, {"LEVEL", 5},       {"LINENO", 16},     {"DATASPOS", 16}, {"FUNCTION", 255},
        {"PREVSEG", 16},    {"PREVSEGQ", 16},   {"PREVSEGQP", 16},  {"TFIELD", 120},
    };
    return columns;
}

std::string registryPath(const std::string& folder) { return (fs::path(folder) / kRegistryFile).string(); }

std::string dictionaryTablePath(const std::string& folder, const std::string& table)
{
    return (fs::path(folder) / (table + ".dbf")).string();
}

std::vector<std::string> registeredTables(const std::string& folder)
{
    std::vector<std::string> names;
    const std::string path = registryPath(folder);
    // Every key from 1 to kMostTables is read, so gaps left by empty keys are allowed and the
    // names come back in key order.
    for (int key = 1; key <= kMostTables; ++key) {
        std::string name = base::readProfileString(path, kTablesSection, std::to_string(key));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

TableSettings readTableSettings(const std::string& folder, const std::string& table)
{
    const std::string path = registryPath(folder);
    auto get = [&](const char* key) { return base::readProfileString(path, table, key); };
    // The password is not read from the registry and stays empty.
    TableSettings t;
    t.name = table;
    t.fileName = get("File Name");
    t.driver = get("Driver");
    t.server = get("Server");
    t.dsn = get("DSN");
    t.user = get("User");
    t.options = get("Options");
    t.directory = get("Directory");
    return t;
}

std::string tableNameProblem(const std::string& name)
{
    // Blank names get their own message before the other tests run.
    if (base::isBlank(name))
        return "Can't add Blank Table Name";
    // The name is a file name in the working folder and a section of the registry.
    const bool plain =
        name == base::trimBlanksAndTabs(name) && name != "." && name != ".." &&
        name.find_first_of("/\\[]") == std::string::npos &&
        std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    // For example, " test" fails because trimming changes it, and "a/b" fails on the slash; both
    // give "Can't use ... as a Table Name".
    return plain ? std::string() : "Can't use " + name + " as a Table Name";
}

namespace {

// The table's section of the registry; its "Password" key stays empty.
bool writeSettings(const std::string& folder, const TableSettings& t)
{
    const std::string path = registryPath(folder);
    // The keys are written in this order; the null pointer writes an empty Password.
    const std::pair<const char*, const std::string*> keys[] = {
        {"File Name", &t.fileName}, {"Driver", &t.driver}, {"Server", &t.server},   {"DSN", &t.dsn},
        {"User", &t.user},          {"Password", nullptr}, {"Options", &t.options}, {"Directory", &t.directory},
    };
    bool ok = true;
    // The && stops at the first failed write, so the keys after it are left as they were.
    for (const auto& [key, value] : keys)
        ok = ok && base::writeProfileString(path, t.name, key, value ? *value : std::string());
    return ok;
}

// A password typed in goes to the store under the folder and the table; none typed leaves
// the one kept before.
void storePassword(platform::Ui& ui, PasswordStore& passwords, const std::string& folder, const TableSettings& t)
{
    if (t.password.empty())
        return;
    const std::string why = passwords.store(passwordKey(folder, t.name), t.password);
    // A store failure is only reported: the registry writes made before it still stand, and the
    // caller still gets true.
    if (!why.empty())
        ui.message(kDictionaryTitle, "The password of " + t.name + " was not stored: " + why);
}

} // namespace

bool registerTable(platform::Ui& ui, PasswordStore& passwords, const std::string& folder, const TableSettings& t)
{
    if (const std::string problem = tableNameProblem(t.name); !problem.empty()) {
        ui.message(kDictionaryTitle, problem);
        return false;
    }
    const std::string path = registryPath(folder);
    // freeKey stays 0 until the first empty key is met. The scan still runs through every key, so
    // a clash with a name under a later key is found.
    int freeKey = 0;
    for (int key = 1; key <= kMostTables; ++key) {
        const std::string held = base::readProfileString(path, kTablesSection, std::to_string(key));
        if (held.empty()) {
            if (freeKey == 0)
                freeKey = key;
        } else if (base::prefixTest(held, t.name)) {
            // base::prefixTest decides the clash between the held name and the new one. The first
            // clash found stops the registration with nothing written.
            ui.message(kDictionaryTitle, t.name + " was not registered: " + held + " is registered already");
            return false;
        }
    }
    if (freeKey == 0) {
        ui.message(kDictionaryTitle,
                   t.name + " was not registered: " + std::to_string(kMostTables) + " tables are registered already");
        return false;
    }
    // The name is written under its key before the settings. If a settings write then fails, the
    // name stays registered while the message reports failure.
    const bool ok =
        base::writeProfileString(path, kTablesSection, std::to_string(freeKey), t.name) && writeSettings(folder, t);
    if (!ok) {
        ui.message(kDictionaryTitle, path + " could not be written");
        return false;
    }
    // The password goes to the store only after the registry was written.
    storePassword(ui, passwords, folder, t);
    return true;
}

bool updateTable(platform::Ui& ui, PasswordStore& passwords, const std::string& folder, const TableSettings& t)
{
    const std::vector<std::string> tables = registeredTables(folder);
    // Here the name must match a registered one exactly, unlike the prefix test in registerTable.
    if (std::find(tables.begin(), tables.end(), t.name) == tables.end()) {
        ui.message(kDictionaryTitle, t.name + " is not registered");
        return false;
    }
    if (!writeSettings(folder, t)) {
        ui.message(kDictionaryTitle, registryPath(folder) + " could not be written");
        return false;
    }
    storePassword(ui, passwords, folder, t);
    return true;
}

std::string passwordKey(const std::string& folder, const std::string& table)
{
    std::error_code ec;
    // An empty folder means the current one; errors from absolute and weakly_canonical are taken
    // into ec and not reported. Example: folder "data" with /home/u as the current folder and
    // table "T" gives "/home/u/data/T".
    fs::path where = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    where = fs::weakly_canonical(where, ec).lexically_normal();
    std::string key = where.string();
    // A slash is added only when one is missing, so a folder "/" yields "/T" rather than "//T".
    if (key.empty() || key.back() != '/')
        key += '/';
    return key + table;
}

bool buildDictionaryTable(platform::Ui& ui, const std::string& folder, const std::string& table)
{
    if (const std::string problem = tableNameProblem(table); !problem.empty()) {
        ui.message(kDictionaryTitle, problem);
        return false;
    }
    // An existing file of that name is replaced by one with the dictionary columns and no records.
    return write(ui, dictionaryTablePath(folder, table), {});
}

std::string fieldEntryText(int record, const std::string& table, const std::string& fieldName)
{
    // For example, record 3 of table test1 with field NAME gives "(3-test1) NAME".
    return "(" + std::to_string(record) + "-" + table + ") " + fieldName;
}

std::vector<DictionaryNode> dictionaryTree(const std::string& folder)
{
    using K = DictionaryNodeKind;
    // Nodes come out flat, in display order, each with its depth: the root at 0, tables at 1,
    // their items at 2 and field entries at 3.
    std::vector<DictionaryNode> nodes{{0, K::PrimaryTable, "Primary Table", {}, 0, {}}};
    const std::vector<std::string> tables = registeredTables(folder);
    for (const std::string& table : tables) {
        nodes.push_back({1, K::Table, table, table, 0, {}});
        const std::string path = dictionaryTablePath(folder, table);
        const std::string problem = tableNameProblem(table);
        // A valid name with no file offers Build Table. A bad name is shown as unreadable with its
        // problem and is never used as a path.
        if (problem.empty() && !exists(path)) {
            nodes.push_back({2, K::BuildTable, "Build Table for " + table, table, 0, {}});
            continue;
        }
        DbaseReading r;
        if (problem.empty())
            r = readDbaseTable(path);
        else
            r.error = problem;
        if (!r.error.empty()) {
            nodes.push_back({2, K::Unreadable, r.error, table, 0, {}});
            continue;
        }
        // Records flagged deleted are gone for the person; the others keep their numbers in
        // the file, which is how an entry is addressed.
        const std::size_t live = r.table.records.size() -
                                 static_cast<std::size_t>(std::count(r.table.deleted.begin(), r.table.deleted.end(), true));
        // For example, five records of which 2 and 4 are deleted give "Available Fields (3)" and
        // entries numbered 1, 3 and 5.
        nodes.push_back({2, K::AvailableFields, "Available Fields (" + std::to_string(live) + ")", table, 0, {}});
        // Without a FIELDNAME column the entries are still listed, with empty names.
        const int nameAt = r.table.columnIndex("FIELDNAME");
        for (std::size_t i = 0; i < r.table.records.size(); ++i) {
            if (r.table.isDeleted(i))
                continue;
            const std::string name =
                nameAt >= 0 ? base::trimBlanks(r.table.records[i][static_cast<std::size_t>(nameAt)]) : std::string();
            const int record = static_cast<int>(i + 1);
            nodes.push_back({3, K::Field, fieldEntryText(record, table, name), table, record, name});
        }
        // Add Field comes after the entries of each readable table.
        nodes.push_back({2, K::AddField, "Add Field to " + table, table, 0, {}});
    }
    // Create a Primary Table is offered only when no name is registered; Options always ends the
    // list.
    if (tables.empty())
        nodes.push_back({1, K::CreateTable, "Create a Primary Table", {}, 0, {}});
    nodes.push_back({1, K::Options, "Options", {}, 0, {}});
    return nodes;
}

namespace {

// The record an entry addresses, when it is there and still carries the entry's field name.
enum class Lookup { Found, NoFile, Unreadable, NoRecord };

// result starts as NoFile, which is what an invalid name or a missing file returns.
struct Addressed {
    Lookup result = Lookup::NoFile;
    FieldEntry entry;
    std::string error;
};

Addressed addressed(const std::string& folder, const std::string& table, int record, const std::string& fieldName)
{
    Addressed a;
    const std::string path = dictionaryTablePath(folder, table);
    if (!tableNameProblem(table).empty() || !exists(path))
        return a;
    const DbaseReading r = readDbaseTable(path);
    if (!r.error.empty()) {
        a.result = Lookup::Unreadable;
        a.error = r.error;
        return a;
    }
    // From here every early return reports NoRecord. That covers a number outside 1..count, a
    // deleted record, and a record whose trimmed field name no longer passes prefixTest against
    // the listed name.
    a.result = Lookup::NoRecord;
    if (record < 1 || static_cast<std::size_t>(record) > r.table.records.size() ||
        r.table.isDeleted(static_cast<std::size_t>(record - 1)))
        return a;
    FieldEntry e = entryOf(r.table, r.table.records[static_cast<std::size_t>(record - 1)]);
    if (!base::prefixTest(base::trimBlanks(e[DictionaryColumn::FieldName]), fieldName))
        return a;
    a.result = Lookup::Found;
    a.entry = std::move(e);
    return a;
}

} // namespace

std::optional<std::vector<std::pair<std::string, std::string>>>
fieldDetails(const std::string& folder, const std::string& table, int record, const std::string& fieldName)
{
    const Addressed a = addressed(folder, table, record, fieldName);
    if (a.result != Lookup::Found)
        return std::nullopt;
    using C = DictionaryColumn;
    // Field Name always comes first, even when empty. The others follow only when non-empty, in
    // this list's order rather than the file's.
    std::vector<std::pair<std::string, std::string>> details{{"Field Name", a.entry[C::FieldName]}};
    const std::pair<const char*, C> optional[] = {
        {"Field Description", C::Desc},
        {"X12 Transaction", C::Trans},
        {"Field Width", C::Width},
        {"Segment", C::Segment},
        {"Segment Qualifier", C::SegQual},
        {"Segment Qulaifier Position", C::SegQualPos},
        {"Previous Segment", C::PrevSeg},
        {"Previous Segment Qualifier", C::PrevSegQ},
        {"Previous Segment Qulaifier Position", C::PrevSegQp},
        {"Element Position", C::ElementPos},
        {"Sub-Element Position", C::SubElPos},
        {"Conditional Field", C::CondField},
        {"Toggle Field", C::TField},
        {"Occurrence", C::Occurrence},
        {"Level", C::Level},
        {"Line Number", C::LineNo},
        {"Data Starting Position", C::DatasPos},
        {"Function", C::Function},
    };
    for (const auto& [label, column] : optional)
        if (!a.entry[column].empty())
            details.emplace_back(label, a.entry[column]);
    return details;
}

std::optional<FieldEntry> readFieldEntry(platform::Ui& ui, const std::string& folder, const std::string& table,
                                         int record, const std::string& fieldName)
{
    Addressed a = addressed(folder, table, record, fieldName);
    // Each failed lookup gets its own message; NoRecord covers a wrong number, a deleted record
    // and a changed field name alike.
    switch (a.result) {
    case Lookup::Found: return std::move(a.entry);
    case Lookup::NoFile: ui.message(kDictionaryTitle, "Error Can't find " + dictionaryTablePath(folder, table)); break;
    case Lookup::Unreadable: ui.message(kDictionaryTitle, a.error); break;
    case Lookup::NoRecord: ui.message(kDictionaryTitle, "Error db#xfld"); break;
    }
    return std::nullopt;
}

bool canAddField(platform::Ui& ui, const std::string& folder, const std::string& table)
{
    const std::string path = dictionaryTablePath(folder, table);
    // Only the name and the file's presence are checked; a file that cannot be read is refused
    // later, when the change reads it.
    if (tableNameProblem(table).empty() && exists(path))
        return true;
    ui.message(kDictionaryTitle, cantFind(path));
    return false;
}

bool appendFieldEntries(platform::Ui& ui, const std::string& folder, const std::string& table,
                        const std::vector<FieldEntry>& entries)
{
    const std::string path = dictionaryTablePath(folder, table);
    std::optional<DbaseTable> t = tableForChange(ui, path);
    if (!t)
        return false;
    // Appended records lie past the end of the deleted list, so the write stores them as live.
    t->records.reserve(t->records.size() + entries.size());
    for (const FieldEntry& e : entries)
        t->records.push_back(recordOf(e));
    return write(ui, path, t->records, t->deleted);
}

bool addFieldEntry(platform::Ui& ui, const std::string& folder, const std::string& table, const FieldEntry& entry)
{
    // The blank test comes before the table is read, so a blank name costs no file access.
    if (base::isBlank(entry[DictionaryColumn::FieldName])) {
        ui.message(kDictionaryTitle, "Can't add Blank Field Name");
        return false;
    }
    return appendFieldEntries(ui, folder, table, {entry});
}

bool updateFieldEntry(platform::Ui& ui, const std::string& folder, const std::string& table, int record,
                      const FieldEntry& entry)
{
    if (base::isBlank(entry[DictionaryColumn::FieldName])) {
        ui.message(kDictionaryTitle, "Can't add Blank Field Name");
        return false;
    }
    const std::string path = dictionaryTablePath(folder, table);
    std::optional<DbaseTable> t = tableForChange(ui, path);
    if (!t)
        return false;
    // Only the record number is checked here, not the field name, and a deleted record cannot be
    // overwritten.
    if (record < 1 || static_cast<std::size_t>(record) > t->records.size() ||
        t->isDeleted(static_cast<std::size_t>(record - 1))) {
        ui.message(kDictionaryTitle, "Error db#xfld");
        return false;
    }
    // The record is replaced in place, so every other entry keeps its number and its deletion
    // flag.
    t->records[static_cast<std::size_t>(record - 1)] = recordOf(entry);
    return write(ui, path, t->records, t->deleted);
}

} // namespace tools
