/*
 * Decides which print fields a transaction set uses and where they are kept. It names the CSV and
 * XML configuration files for each set and claim type, reads and writes them, falls back to
 * built-in defaults, and records each load in qzmap.log in the same folder.
 * openPrintFieldSelection runs the steps in order: it checks the table for HL or CLP rows, creates
 * a fresh log with the catalogue size, works out the 837 claim type, loads the fields, and hands
 * them with the catalogue to a PrintFieldSelection. The selection then edits the list in place.
 */
#include "sets/print_fields.h"

#include "base/display_date.h"
#include "base/environment.h"
#include "base/file_io.h"
#include "base/output_file.h"
#include "base/text.h"
#include "platform/ui.h"
#include "print/print_lines.h"
#include "sets/claims/claim_lookup.h"

#include <ctime>
#include <filesystem>

namespace sets {

namespace {

// Configuration and log lines end with CR LF on every platform.
constexpr const char* kCrLf = "\r\n";

std::string inFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    // A checking error counts as absent, and so does a directory of that name.
    return std::filesystem::is_regular_file(path, ec);
}

void appendToMapLog(const std::string& folder, const std::vector<std::string>& lines)
{
    const std::string path = mapLogPath(folder);
    // Only an existing log is appended to. logAvailableFields creates it, so a load that is not
    // preceded by that call logs nothing.
    if (!fileExists(path))
        return;
    std::string text;
    for (const std::string& line : lines)
        text += line + kCrLf;
    // The log is a by-product: a load goes on when it cannot be written.
    (void)base::writeTextFile(text, path, base::WriteMode::Append);
}

std::string loadStamp()
{
    const std::time_t now = std::time(nullptr);
    // The date and clock time come from the same time_t, so both halves describe one moment.
    return base::displayDate(now) + " " + base::clockTime(now) + " - Loading Configuration ";
}

} // namespace

std::vector<PrintFieldEntry> availableFields(std::string_view setType)
{
    // Each catalogue here holds one entry; any other set gets an empty catalogue.
    if (setType == "837" || setType == "271" || setType == "277")
        return {{"SUBFNAME", "Subscriber First Name", 35, 'H', 'C'}};
    if (setType == "835")
        return {{"CLAIMPATCTL", "Claim Patient Control Number", 20, 'H', 'C'}};
    return {};
}

std::string claimTypeOf(const viewer::SegmentTable& table)
{
    // The CLAIMTYPE value found at 1, 1 is upper-cased, because configurationNames compares
    // against upper-case names.
    const viewer::ClaimLookup lookup(table, viewer::buildItemIndex(table, viewer::ItemField::Batch));
    return base::upperCase(lookup.claimField(1, 1, "CLAIMTYPE"));
}

bool hasListableItems(const viewer::SegmentTable& table)
{
    // Any HL row makes the set listable; without one, at least one CLP row is needed.
    if (viewer::countRows(table, "HL") > 0)
        return true;
    for (std::size_t r = 0; r < table.size(); ++r)
        if (table.id(r) == "CLP")
            return true;
    return false;
}

ConfigurationNames configurationNames(std::string_view setType, std::string_view claimType)
{
    if (setType == "837") {
        if (claimType == "INSTITUTIONAL")
            return {"QZ837i.csv", "qz837i.xml"};
        if (claimType == "PROFESSIONAL")
            return {"QZ837p.csv", "qz837p.xml"};
        if (claimType == "DENTAL")
            return {"QZ837d.csv", "qz837d.xml"};
        // An 837 of unknown claim type has no files. Loading then uses the defaults, and
        // savePrintFields refuses to save.
        return {};
    }
    if (setType == "835")
        return {"QZ835.csv", "qz835.xml"};
    // 277 and 271 are read from XML only, since an empty CSV name is skipped while loading.
    if (setType == "277")
        return {"", "qz277.xml"};
    if (setType == "271")
        return {"", "qz271.xml"};
    return {};
}

std::string saveName(std::string_view setType, std::string_view claimType)
{
    if (setType == "837")
        return configurationNames(setType, claimType).xml;
    // Other sets are saved as "qz" plus the set (270 gives qz270.xml), even where
    // configurationNames gives them no file to load.
    return "qz" + std::string(setType) + ".xml";
}

std::vector<std::string> readCsvConfiguration(std::string_view bytes)
{
    std::vector<std::string> names;
    std::string name;
    for (char c : bytes) {
        // Only commas separate names. CR and vertical tab are dropped, and every other byte is
        // kept in the name.
        if (c == '\r' || c == '\v')
            continue;
        if (c == ',') {
            // Two commas in a row give an empty name, which is kept.
            names.push_back(std::move(name));
            name.clear();
        } else {
            name += c;
        }
    }
    // A trailing comma adds no empty last name: "A,B," gives A and B.
    if (!name.empty())
        names.push_back(std::move(name));
    return names;
}

std::vector<std::string> readXmlConfiguration(std::string_view bytes)
{
    // Tags are found without regard to case in an upper-cased copy, and the offsets are then used
    // to cut names from the original bytes, so the names keep their case.
    const std::string upper = base::upperCase(bytes);
    std::vector<std::string> names;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = upper.find("<FIELD>", at);
        if (open == std::string::npos)
            break;
        // 7 is the length of "<FIELD>", just as 8 below is the length of "</FIELD>".
        const std::size_t from = open + 7;
        const std::size_t close = upper.find("</FIELD>", from);
        // An unclosed last tag ends the scan; names found before it are kept.
        if (close == std::string::npos)
            break;
        names.emplace_back(bytes.substr(from, close - from));
        at = close + 8;
    }
    return names;
}

std::string xmlConfiguration(const std::vector<std::string>& fields)
{
    std::string out =
        std::string("<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>") + kCrLf + "<CONFIGURATION>" + kCrLf;
    for (const std::string& f : fields)
        if (!f.empty())
            out += "<FIELD>" + f + "</FIELD>" + kCrLf;
    out += std::string("</CONFIGURATION>") + kCrLf;
    return out;
}

const std::vector<std::string>& professionalDefaults()
{
    // Built once, on first use: 44 fixed names, then PROC1 through ADJUDID1 up to PROC10 through
    // ADJUDID10, grouped by line.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v = {
            "SUBLNAME", "SUBFNAME", "SUBMI",     "SUBNAMEPREFIX", "SUBNAMESUFIX",  "SUBIDCODE",    "SUBADDR1",
            "SUBADDR2", "SUBCITY",  "SUBST",     "SUBZIP",        "SUBSEX",        "SUBSTATUS",    "SUBDOB",
            "SUBREL",   "SUBORDER", "PAYERNAME", "PAYERADDR1",    "PAYERADDR2",    "PAYERCITY",    "PAYERST",
            "PAYERZIP", "PATLNAME", "PATFNAME",  "PATMI",         "PATNAMEPREFIX", "PATNAMESUFIX", "PATADDR1",
            "PATADDR2", "PATCITY",  "PATST",     "PATZIP",        "PATSEX",        "PATMSTAT",     "PATDOB",
            "PATREL",   "CLAIMID",  "CLAIMAMT",  "POSCODE",       "DX1",           "DX2",          "DX3",
            "DX4",      "DX5"};
        for (int n = 1; n <= 10; ++n)
            for (const char* family : {"PROC", "MODA", "MODB", "MODC", "DOS", "AMT", "UNITS", "DXLINK", "POSLINECODE",
                                       "PRICEAMT", "PRICEREF", "ADJUDID"})
                v.push_back(family + std::to_string(n));
        return v;
    }();
    return names;
}

std::vector<std::string> defaultPrintFields(std::string_view setType, std::string_view claimType)
{
    if (setType == "837" && claimType == "PROFESSIONAL")
        return professionalDefaults();
    std::vector<std::string> names;
    for (const PrintFieldEntry& e : availableFields(setType))
        names.push_back(e.name);
    return names;
}

std::string mapLogPath(const std::string& folder) { return inFolder(folder, "qzmap.log"); }

void logAvailableFields(const std::string& folder, std::string_view setType, std::size_t count)
{
    std::string text;
    // Only 271, 277 and 835 get a Maptype line.
    if (setType == "271")
        text += std::string("Maptype = 271") + kCrLf;
    else if (setType == "277")
        text += std::string("Maptype = 277 ") + kCrLf;
    else if (setType == "835")
        text += std::string("Maptype = 835") + kCrLf;
    // XOA and TXOA both record the catalogue size.
    text += "XOA = " + std::to_string(count) + kCrLf;
    text += "TXOA = " + std::to_string(count) + kCrLf;
    (void)base::writeTextFile(text, mapLogPath(folder), base::WriteMode::Create);
}

std::vector<std::string> loadPrintFields(const std::string& folder, std::string_view setType,
                                         std::string_view claimType, bool forceDefaults, platform::Ui* ui)
{
    const bool is837 = setType == "837";
    const bool is835 = setType == "835";
    const ConfigurationNames names = configurationNames(setType, claimType);
    // A set that is neither 837 nor 835 and has no XML name returns a single empty name and logs
    // nothing. An 837 of unknown type goes on to the defaults.
    if (!is837 && !is835 && names.xml.empty())
        return {""};

    std::vector<std::string> log{loadStamp()};
    std::optional<std::vector<std::string>> read;
    std::string readName;
    bool readCsv = false;
    if (!forceDefaults) {
        // CSV is tried before XML, and only the first file that exists is read.
        for (const std::string& name : {names.csv, names.xml}) {
            if (name.empty() || !fileExists(inFolder(folder, name)))
                continue;
            if (ui)
                ui->progressOpen("Please Wait..", "Loading Configuration ");
            const std::optional<std::string> bytes = base::readFileBytes(inFolder(folder, name));
            if (ui)
                ui->progressClose();
            readCsv = name == names.csv;
            readName = name;
            // An unreadable file reads as empty. It still counts as read, so the result is an
            // empty list rather than the defaults.
            read = readCsv ? readCsvConfiguration(bytes.value_or("")) : readXmlConfiguration(bytes.value_or(""));
            break;
        }
    }

    // Only the 837 log lines show the directory, with an empty folder shown as the current
    // directory.
    const std::string directory = folder.empty() ? base::currentDirectory() : folder;
    std::vector<std::string> fields;
    if (read) {
        fields = std::move(*read);
        if (is835) {
            log.push_back(readCsv ? "835 CSV Map file " : "835 XML Map file ");
            for (std::size_t i = 0; i < fields.size(); ++i)
                log.push_back(std::to_string(i + 1) + " Field = " + fields[i]);
        } else if (is837) {
            log.push_back(readCsv ? " CSV 837 Map File Present " : "XML 837 Map File Present ");
            log.push_back("Map File : " + readName);
            log.push_back("Current Directory =" + directory);
            log.push_back(" Field Count " + std::to_string(fields.size()));
        }
    } else {
        // The defaults are used when forceDefaults is set or no configuration file exists.
        fields = defaultPrintFields(setType, claimType);
        if (is835)
            log.push_back("No Map Found, Using Default 835 Mapping. ");
        else if (is837)
            log.push_back("Mapping File Not Found. Using Default System Map " + std::string(claimType));
    }
    appendToMapLog(folder, log);
    return fields;
}

bool savePrintFields(platform::Ui& ui, const std::string& folder, std::string_view setType, std::string_view claimType,
                     const std::vector<std::string>& fields)
{
    const std::string name = saveName(setType, claimType);
    // Only an 837 of unknown claim type gets here, since other sets always have a name.
    if (name.empty()) {
        ui.message("Information", "The claim type of this set is not known, so its print fields have no file.");
        return false;
    }
    const std::string path = inFolder(folder, name);
    // Overwriting needs a yes, and the default answer is no.
    if (fileExists(path) && !ui.askYesNo(" WARNING.", name + " Already Exists. Overwrite it?", false))
        return false;
    base::OutputFile file;
    if (file.open(path, base::OutputFile::Mode::Create))
        file.write(xmlConfiguration(fields));
    if (!file.commit()) {
        ui.message("Information", path + " could not be written: " + file.error());
        return false;
    }
    return true;
}

PrintFieldSelection::PrintFieldSelection(std::string setType, std::string claimType,
                                         std::vector<PrintFieldEntry> available, std::vector<std::string> fields)
    : setType_(std::move(setType)),
      claimType_(std::move(claimType)),
      available_(std::move(available)),
      fields_(std::move(fields))
{ }

std::vector<std::string> PrintFieldSelection::availableLines() const
{
    std::vector<std::string> lines;
    for (const PrintFieldEntry& e : available_)
        lines.push_back(e.description);
    return lines;
}

std::vector<std::string> PrintFieldSelection::fieldLines() const
{
    std::vector<std::string> lines;
    for (const std::string& f : fields_) {
        std::string shown = f;
        for (const PrintFieldEntry& e : available_)
            if (e.name == f) {
                shown = e.description;
                break;
            }
        lines.push_back(shown);
    }
    return lines;
}

std::size_t PrintFieldSelection::add(std::size_t i)
{
    if (i >= available_.size())
        return i;
    // A list holding only one empty name (what loadPrintFields returns for sets without files)
    // counts as empty, so the first add replaces it.
    if (fields_.size() == 1 && fields_[0].empty())
        fields_.clear();
    fields_.push_back(available_[i].name);
    // Returns the entry to select next, staying on the last one. With three entries, add(2)
    // returns 2, and add(5) returns 5 with nothing added.
    return i + 1 < available_.size() ? i + 1 : i;
}

void PrintFieldSelection::remove(std::size_t i)
{
    // Because every empty name is then erased, removing any entry also drops other empty names
    // already in the list.
    if (i < fields_.size())
        fields_[i].clear();
    std::erase_if(fields_, [](const std::string& f) { return f.empty(); });
}

std::optional<PrintFieldSelection> openPrintFieldSelection(const std::string& folder, const viewer::SegmentTable& table,
                                                           const std::string& setType, platform::Ui* ui)
{
    // A set with neither HL nor CLP rows opens nothing and leaves the log untouched.
    if (!hasListableItems(table))
        return std::nullopt;
    std::vector<PrintFieldEntry> available = availableFields(setType);
    logAvailableFields(folder, setType, available.size());
    // Only an 837 needs a claim type; the other sets load by set alone.
    const std::string claimType = setType == "837" ? claimTypeOf(table) : std::string();
    std::vector<std::string> fields = loadPrintFields(folder, setType, claimType, false, ui);
    return PrintFieldSelection(setType, claimType, std::move(available), std::move(fields));
}

} // namespace sets
