#pragma once
// Print field selection and listings: which fields a listing prints, kept in small
// configuration files of the working folder ("QZ835.csv", "qz835.xml", ...), and the three
// printouts over them: the field layout sheet, the totals sheet and the listing. The
// printouts carry data for 835 sets; other set types print without lines.

#include "table/segment_table.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Ui;
}
namespace print {
struct PrintContext;
}

namespace sets {

// Where the 835 printouts read their values. Claims and lines count from 1.
struct RemitFieldSource {
    virtual ~RemitFieldSource() = default;
    virtual std::size_t claimCount() const = 0;
    virtual std::size_t serviceLineCount(std::size_t claim) const = 0;
    virtual std::string claimField(std::size_t claim, std::string_view name) const = 0;
    virtual std::string providerAdjustmentField(std::size_t claim, std::string_view name) const = 0;
    virtual std::string serviceLineField(std::size_t claim, std::size_t line, std::string_view name) const = 0;
};

// One field the dialog offers.
struct PrintFieldEntry {
    std::string name;
    std::string description;
    int width = 0;
    char level = 'H'; // 'H' claim level, 'L' service-line level
    char type = 'C';  // 'C' text, '$' amount, 'D' date
};

// The available fields of a set type: one entry for 837, 271, 277 and 835, none for the rest.
std::vector<PrintFieldEntry> availableFields(std::string_view setType);

// The claim type of an 837 table: the claim type of item 1, upper-cased ("PROFESSIONAL", ...).
std::string claimTypeOf(const viewer::SegmentTable& table);

// Whether the table has anything to list: a subscriber HL (HL03 "22") or a CLP.
bool hasListableItems(const viewer::SegmentTable& table);

// The configuration files of a set type (and claim type for an 837), in the order they are
// looked for; "" where the type has none of that form.
struct ConfigurationNames {
    std::string csv;
    std::string xml;
};
ConfigurationNames configurationNames(std::string_view setType, std::string_view claimType);
// The file "Save" writes: the XML name; "qz" + set type + ".xml" for types other than 837;
// "" for an 837 of no known claim type.
std::string saveName(std::string_view setType, std::string_view claimType);

// The CSV form: every comma ends a name; CR and vertical tab are dropped, everything else
// (line feeds too) belongs to a name; a rest after the last comma is a last name.
std::vector<std::string> readCsvConfiguration(std::string_view bytes);
// The XML form: the texts between <FIELD> and </FIELD>, tags in any case.
std::vector<std::string> readXmlConfiguration(std::string_view bytes);
// The XML form as "Save" and "Generate Map" write it: one <FIELD> line per non-empty name.
std::string xmlConfiguration(const std::vector<std::string>& fields);

// The fields of a professional 837 when nothing is configured: 164 names.
const std::vector<std::string>& professionalDefaults();
// The defaults of a set type and claim type: the professional list, else the names of the
// available fields.
std::vector<std::string> defaultPrintFields(std::string_view setType, std::string_view claimType);

// The map log "qzmap.log" of the folder ("" = the current folder).
std::string mapLogPath(const std::string& folder);
// Rewrites the map log with what loading the available fields found.
void logAvailableFields(const std::string& folder, std::string_view setType, std::size_t count);

// The print fields: the first configuration file that exists, else (or when forced) the
// defaults; other set types get one empty name. Every load is appended to the map log when
// it exists. ui shows "Loading Configuration " while a file is read; it may be null.
std::vector<std::string> loadPrintFields(const std::string& folder, std::string_view setType,
                                         std::string_view claimType, bool forceDefaults, platform::Ui* ui);

// "Save": the fields in the XML form, after asking before replacing a file; true when written.
bool savePrintFields(platform::Ui& ui, const std::string& folder, std::string_view setType, std::string_view claimType,
                     const std::vector<std::string>& fields);

// The three printouts.
enum class PrintKind { Fields = 1, Totals = 2, Listing = 3 };
// "Fields", "Totals", "Listing": the list printer's title.
const char* printoutTitle(PrintKind kind);

// A value as the printouts show it by its type: "$" money with two decimals, "D" CCYYMMDD as
// MM/DD/CCYY, anything else unchanged.
std::string printValue(std::string_view value, char type);

// The 835 printouts.
std::vector<std::string> fieldLayoutLines(const std::vector<PrintFieldEntry>& catalogue,
                                          const std::vector<std::string>& fields);
std::vector<std::string> totalsLines(const std::vector<PrintFieldEntry>& catalogue,
                                     const std::vector<std::string>& fields, const RemitFieldSource* source);
std::vector<std::string> remitListingLines(const std::vector<PrintFieldEntry>& catalogue,
                                           const std::vector<std::string>& fields, const RemitFieldSource& source);

// The printout of a kind for a set type: one empty line for types other than 835 (and for an
// 835 without a source, where the totals and listing have no claims to show).
std::vector<std::string> printoutLines(PrintKind kind, std::string_view setType,
                                       const std::vector<PrintFieldEntry>& catalogue,
                                       const std::vector<std::string>& fields, const RemitFieldSource* source);

// Builds a printout under "Please Stand By.." and hands it to the list printer.
void printPrintFields(print::PrintContext& ctx, PrintKind kind, std::string_view setType,
                      const std::vector<PrintFieldEntry>& catalogue, const std::vector<std::string>& fields,
                      const RemitFieldSource* source);

// The dialog's two lists and what its buttons do to them.
class PrintFieldSelection {
public:
    PrintFieldSelection(std::string setType, std::string claimType, std::vector<PrintFieldEntry> available,
                        std::vector<std::string> fields);

    const std::string& setType() const { return setType_; }
    const std::string& claimType() const { return claimType_; }
    const std::vector<PrintFieldEntry>& available() const { return available_; }
    const std::vector<std::string>& fields() const { return fields_; }
    void setFields(std::vector<std::string> fields) { fields_ = std::move(fields); }

    // The left list: the descriptions of the available fields.
    std::vector<std::string> availableLines() const;
    // The right list: each field as the description of the available field of exactly its
    // name, else as the name itself.
    std::vector<std::string> fieldLines() const;

    // "Add": appends available field i (replacing the single empty name of an empty list);
    // returns the row the highlight moves to (the next available field, or i at the end).
    std::size_t add(std::size_t i);
    // "Remove": empties field i and drops every empty name.
    void remove(std::size_t i);

private:
    std::string setType_;
    std::string claimType_;
    std::vector<PrintFieldEntry> available_;
    std::vector<std::string> fields_;
};

// What the dialog opens on; nothing when the table has nothing to list (the dialog does not
// open). Logs the available fields and loads the print fields of folder.
std::optional<PrintFieldSelection> openPrintFieldSelection(const std::string& folder, const viewer::SegmentTable& table,
                                                           const std::string& setType, platform::Ui* ui);

// "Generate Map": the question-and-answer wizard. chooseType is the "Select Transaction Type"
// dialog ("837I", "837P", "837D", "835", "270", "271", "276" or "277"; "" when closed, which
// chooses "837I"). Returns the file written, nothing when the person declined or cancelled.
std::optional<std::string> generateMap(platform::Ui& ui, const std::string& folder,
                                       const std::function<std::string()>& chooseType);

// The transaction types of "Select Transaction Type", in button order.
const std::vector<std::string>& wizardTransactionTypes();

} // namespace sets
