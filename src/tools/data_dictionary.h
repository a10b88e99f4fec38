#pragma once
// The Data Dictionary: a registry of tables ("test1.ini" in the working folder) and, per
// registered table, a dBase table of field entries named after it, each entry a field's
// X12 origin in the positions of a map's FIELD= line. The window and its dialogs show
// what these functions return and forward what the person does.

#include "platform/ui.h"
#include "tools/dbase_table.h"
#include "tools/password_store.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

inline constexpr const char* kDictionaryTitle = "Data Dictionary";
inline constexpr const char* kRegistryFile = "test1.ini";
inline constexpr int kMostTables = 21;

// The dictionary table's columns, in the order they stand in the file.
enum class DictionaryColumn {
    FieldName,
    Desc,
    Trans,
    Width,
    Segment,
    SegQual,
    SegQualPos,
    ElementPos,
    SubElPos,
    CondField,
    Occurrence,
    Level,
    LineNo,
    DatasPos,
    Function,
    PrevSeg,
    PrevSegQ,
    PrevSegQp,
    TField,
};
inline constexpr std::size_t kDictionaryColumns = 19;

const std::vector<DbaseColumn>& dictionaryColumns();

// One field entry: a value per column, in the columns' order.
struct FieldEntry {
    std::array<std::string, kDictionaryColumns> values;

    std::string& operator[](DictionaryColumn c) { return values[static_cast<std::size_t>(c)]; }
    const std::string& operator[](DictionaryColumn c) const { return values[static_cast<std::size_t>(c)]; }
};

// A table's settings as the table dialog holds them. The password is never written to the
// registry.
struct TableSettings {
    std::string name;
    std::string fileName;
    std::string driver;
    std::string server;
    std::string dsn;
    std::string user;
    std::string password;
    std::string options;
    std::string directory;
};

std::string registryPath(const std::string& folder);
// The dictionary table of a registered table: its name with ".dbf", in the working folder.
std::string dictionaryTablePath(const std::string& folder, const std::string& table);

// Registered names under keys "1" ... "21" of section "Tables", empty keys skipped.
std::vector<std::string> registeredTables(const std::string& folder);
TableSettings readTableSettings(const std::string& folder, const std::string& table);

// Why a table name cannot name a file of the working folder; empty when it can.
std::string tableNameProblem(const std::string& name);

// "Create Table": the name goes under the first free key unless a registered name already
// begins with it; then the table's section takes the settings, its "Password" key empty
// and the password itself in the store. Every refusal is said in a message. True when the
// table was registered.
bool registerTable(platform::Ui& ui, PasswordStore& passwords, const std::string& folder, const TableSettings& t);

// "Update Table": the registered table's section takes the settings (its "Password" key
// empty) and a password typed in goes to the store; the failures are said in messages.
bool updateTable(platform::Ui& ui, PasswordStore& passwords, const std::string& folder, const TableSettings& t);

// The key a table's password is kept under: the working folder (absolute) and the table, so
// two folders' tables of one name keep their own passwords.
std::string passwordKey(const std::string& folder, const std::string& table);

// "Build Table for": creates (or replaces) the table's dictionary table with no entries.
bool buildDictionaryTable(platform::Ui& ui, const std::string& folder, const std::string& table);

// The left tree of the window.
enum class DictionaryNodeKind {
    PrimaryTable,    // the root
    Table,           // a registered table's name: the table dialog in its update form
    AvailableFields, // "Available Fields (n)"
    Field,           // a field entry
    AddField,
    BuildTable,
    Unreadable, // a dictionary table that cannot be read: says why when chosen
    CreateTable,
    Options,
};

struct DictionaryNode {
    int depth = 0;
    DictionaryNodeKind kind = DictionaryNodeKind::PrimaryTable;
    std::string text;
    std::string table;     // the table the node belongs to, if any
    int record = 0;        // a field entry's record number, from 1
    std::string fieldName; // a field entry's field name, blanks trimmed
};

std::vector<DictionaryNode> dictionaryTree(const std::string& folder);

// "(" + record + "-" + table + ") " + field name
std::string fieldEntryText(int record, const std::string& table, const std::string& fieldName);

// The right tree's label and value pairs for a field entry; nothing when the record is
// missing or its field name no longer begins with the one the entry was listed under.
std::optional<std::vector<std::pair<std::string, std::string>>>
fieldDetails(const std::string& folder, const std::string& table, int record, const std::string& fieldName);

// The edit form's entry, read first; the failures are shown as messages.
std::optional<FieldEntry> readFieldEntry(platform::Ui& ui, const std::string& folder, const std::string& table,
                                         int record, const std::string& fieldName);

// Whether the add form may open (the table's file exists); says so when not.
bool canAddField(platform::Ui& ui, const std::string& folder, const std::string& table);

// "Add" and "Update". True when the table was written.
bool addFieldEntry(platform::Ui& ui, const std::string& folder, const std::string& table, const FieldEntry& entry);
bool updateFieldEntry(platform::Ui& ui, const std::string& folder, const std::string& table, int record,
                      const FieldEntry& entry);

// Appends entries to a dictionary table in one write; the failure is shown as a message.
bool appendFieldEntries(platform::Ui& ui, const std::string& folder, const std::string& table,
                        const std::vector<FieldEntry>& entries);

} // namespace tools
