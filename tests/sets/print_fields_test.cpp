/*
 * Exercises the print-field layer. It reads CSV and XML field maps, writes the XML form, and names
 * map files by set and claim type. It also covers the default lists, loading a map with its
 * qzmap.log entries, saving behind an overwrite question and editing a PrintFieldSelection. Value
 * formatting is tested along with the remittance listing, layout and totals sheets and their
 * printing. Remittance data comes from FakeRemit, which answers the RemitFieldSource calls from
 * plain maps, with claim and line numbers counted from 1.
 */
#include "sets/print_fields.h"

#include "base/file_io.h"
#include "table/segment_table.h"

#include "support/fake_ui.h"
#include "support/print_screens.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace sets;

namespace {

// Claims of a remittance as a test describes them: claim fields, provider-adjustment fields
// and, per service line, line fields.
struct FakeClaim {
    std::map<std::string, std::string> claim;
    // Kept apart from the claim fields, so tests can show that the listing and totals also find a
    // value that exists only here.
    std::map<std::string, std::string> adjustment;
    std::vector<std::map<std::string, std::string>> lines;
};

class FakeRemit : public RemitFieldSource {
public:
    explicit FakeRemit(std::vector<FakeClaim> claims) : claims_(std::move(claims)) { }
    std::size_t claimCount() const override { return claims_.size(); }
    // Claim numbers count from 1; at() throws for a claim outside the list instead of reading past
    // it.
    std::size_t serviceLineCount(std::size_t claim) const override { return claims_.at(claim - 1).lines.size(); }
    std::string claimField(std::size_t claim, std::string_view name) const override
    {
        return find(claims_.at(claim - 1).claim, name);
    }
    std::string providerAdjustmentField(std::size_t claim, std::string_view name) const override
    {
        return find(claims_.at(claim - 1).adjustment, name);
    }
    std::string serviceLineField(std::size_t claim, std::size_t line, std::string_view name) const override
    {
        const auto& lines = claims_.at(claim - 1).lines;
        // A line number outside 1..size gives an empty value instead of throwing, unlike a bad
        // claim number.
        return line >= 1 && line <= lines.size() ? find(lines[line - 1], name) : std::string();
    }

private:
    static std::string find(const std::map<std::string, std::string>& m, std::string_view name)
    {
        auto it = m.find(std::string(name));
        return it == m.end() ? std::string() : it->second;
    }
    std::vector<FakeClaim> claims_;
};

// A catalogue with a service-line block, for the listing's walk.
const std::vector<PrintFieldEntry> kCatalogue = {
    {"CLAIMPATCTL", "Claim Patient Control Number", 6, 'H', 'C'},
    {"CLAIMTOTALPAID", "Claim Total Paid", 8, 'H', '$'},
    {"PROCEDURE", "Procedure Code", 5, 'L', 'C'},
    {"DATEOFSERVICE", "Date of Service", 10, 'L', 'D'},
};

// Claim 1 has a paid amount and two service lines, the second without a date; claim 2 has a
// 23-character control number, a paid amount only as a provider adjustment, and no service lines.
const FakeRemit kTwoClaims({
    {{{"CLAIMPATCTL", "PCN1"}, {"CLAIMTOTALPAID", "12.5"}},
     {},
     {{{"PROCEDURE", "99213"}, {"DATEOFSERVICE", "20240105"}}, {{"PROCEDURE", "85025"}}}},
    {{{"CLAIMPATCTL", "PATIENTCONTROL-NUMBER-2"}}, {{"CLAIMTOTALPAID", "-5"}}, {}},
});

viewer::SegmentTable tableOf(const std::string& text)
{
    return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
}

} // namespace

TEST(PrintFieldConfiguration, CsvNamesEndAtEveryComma)
{
    struct Case {
        const char* bytes;
        std::vector<std::string> names;
    } cases[] = {
        {"CLAIMPATCTL,CLAIMTOTALPAID", {"CLAIMPATCTL", "CLAIMTOTALPAID"}},
        {"A,B,", {"A", "B"}},
        {",A", {"", "A"}},
        {"A,,B", {"A", "", "B"}},
        // Line ends: the CR goes, the LF stays with the next name.
        {"A,\r\nB,\r\n", {"A", "\nB", "\n"}},
        {"A\v,B\r", {"A", "B"}},
        {"", {}},
    };
    // Every comma ends a name, even an empty one; text after the last comma becomes a name only if
    // something is left once CR and VT are dropped, so "A,B," gives two names and "A\v,B\r" still
    // ends with B.
    for (const Case& c : cases)
        EXPECT_EQ(readCsvConfiguration(c.bytes), c.names) << c.bytes;
}

TEST(PrintFieldConfiguration, XmlIsReadBetweenFieldTagsOfAnyCaseAndWrittenInItsOwnForm)
{
    // Field tags match in any case, text outside them is ignored and a last field without a
    // closing tag is dropped.
    EXPECT_EQ(readXmlConfiguration("<configuration><Field>A</Field>\r\n<FIELD>B C</field><FIELD>unclosed"),
              (std::vector<std::string>{"A", "B C"}));
    const std::string written = xmlConfiguration({"CLAIMPATCTL", "", "PROCEDURE"});
    // Empty names are left out of the written file, which uses CR LF line ends and keeps the
    // declaration's doubled space.
    EXPECT_EQ(written, "<?xml version=\"1.0\"  encoding=\"ISO-8859-1\"?>\r\n<CONFIGURATION>\r\n"
                       "<FIELD>CLAIMPATCTL</FIELD>\r\n<FIELD>PROCEDURE</FIELD>\r\n</CONFIGURATION>\r\n");
    EXPECT_EQ(readXmlConfiguration(written), (std::vector<std::string>{"CLAIMPATCTL", "PROCEDURE"}));
}

TEST(PrintFieldConfiguration, FileNamesBySetTypeAndClaimType)
{
    struct Case {
        const char* setType;
        const char* claimType;
        const char* csv;
        const char* xml;
        const char* save;
    } cases[] = {
        {"837", "INSTITUTIONAL", "QZ837i.csv", "qz837i.xml", "qz837i.xml"},
        {"837", "PROFESSIONAL", "QZ837p.csv", "qz837p.xml", "qz837p.xml"},
        {"837", "DENTAL", "QZ837d.csv", "qz837d.xml", "qz837d.xml"},
        {"837", "CLAIM TYPE ERROR", "", "", ""},
        {"835", "", "QZ835.csv", "qz835.xml", "qz835.xml"},
        {"277", "", "", "qz277.xml", "qz277.xml"},
        {"271", "", "", "qz271.xml", "qz271.xml"},
        {"997", "", "", "", "qz997.xml"},
    };
    // Only 837 and 835 have CSV names, with an upper-case QZ prefix; XML and save names are lower
    // case. A 997 has nothing to load yet still a save name, and an unrecognised claim type gives
    // no names at all.
    for (const Case& c : cases) {
        const ConfigurationNames n = configurationNames(c.setType, c.claimType);
        EXPECT_EQ(n.csv, c.csv) << c.setType << c.claimType;
        EXPECT_EQ(n.xml, c.xml) << c.setType << c.claimType;
        EXPECT_EQ(saveName(c.setType, c.claimType), c.save) << c.setType << c.claimType;
    }
}

TEST(PrintFieldConfiguration, DefaultsAreTheProfessionalListOrTheAvailableFields)
{
    // The professional list has 164 names, with DX5 just before PROC1 and ADJUDID10 last.
    const std::vector<std::string>& p = professionalDefaults();
    ASSERT_EQ(p.size(), 164u);
    EXPECT_EQ(p[0], "SUBLNAME");
    EXPECT_EQ(p[43], "DX5");
    EXPECT_EQ(p[44], "PROC1");
    EXPECT_EQ(p[55], "ADJUDID1");
    EXPECT_EQ(p[163], "ADJUDID10");
    EXPECT_EQ(defaultPrintFields("837", "PROFESSIONAL"), p);
    EXPECT_EQ(defaultPrintFields("837", "DENTAL"), std::vector<std::string>{"SUBFNAME"});
    EXPECT_EQ(defaultPrintFields("835", ""), std::vector<std::string>{"CLAIMPATCTL"});
    // A set type without a list, such as 864, gets no defaults.
    EXPECT_TRUE(defaultPrintFields("864", "").empty());
}

TEST(PrintFieldLoading, FirstExistingFileWinsElseDefaultsAndTheMapLogSaysWhich)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        bool force;
        std::vector<std::string> fields;
        std::vector<std::string> log; // after the available-fields lines and the date line
    } cases[] = {
        {"CSV before XML",
         {{"QZ835.csv", "CLAIMPATCTL,PROCEDURE"}, {"qz835.xml", "<FIELD>X</FIELD>"}},
         false,
         {"CLAIMPATCTL", "PROCEDURE"},
         {"835 CSV Map file ", "1 Field = CLAIMPATCTL", "2 Field = PROCEDURE"}},
        {"XML alone", {{"qz835.xml", "<FIELD>X</FIELD>"}}, false, {"X"}, {"835 XML Map file ", "1 Field = X"}},
        {"none", {}, false, {"CLAIMPATCTL"}, {"No Map Found, Using Default 835 Mapping. "}},
        {"defaults forced",
         {{"QZ835.csv", "A,B"}},
         true,
         {"CLAIMPATCTL"},
         {"No Map Found, Using Default 835 Mapping. "}},
    };
    // Each case gets a fresh folder, so no file from one case can be found by the next.
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        for (const auto& [name, text] : c.files)
            dir.write(name, text);
        logAvailableFields(dir.path(), "835", 1);
        x12test::FakeUi ui;
        // The CSV map is tried before the XML one, and force skips both and returns the defaults.
        EXPECT_EQ(loadPrintFields(dir.path(), "835", "", c.force, &ui), c.fields) << c.name;
        // The log must hold the three lines for type 835 and count 1, then a line with " - Loading
        // Configuration ", then the lines of the source used: 4 plus the case's lines.
        const std::vector<std::string> log = base::splitLines(base::readFileBytes(dir / "qzmap.log").value());
        ASSERT_EQ(log.size(), 4 + c.log.size()) << c.name;
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
                  (std::vector<std::string>{"Maptype = 835", "XOA = 1", "TXOA = 1"}));
        EXPECT_NE(log[3].find(" - Loading Configuration "), std::string::npos);
        EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()), c.log) << c.name;
        // A progress box appears only when a map file is actually read.
        EXPECT_EQ(ui.progress.size(), c.files.empty() || c.force ? 0u : 1u) << c.name;
    }
}

TEST(PrintFieldLoading, An837LogsItsFileAndCountAndOtherTypesGetOneEmptyName)
{
    testing_support::TempDir dir;
    dir.write("qz837p.xml", "<FIELD>SUBLNAME</FIELD><FIELD>CLAIMID</FIELD>");
    // An empty qzmap.log must exist for loading to log at all, as the last part of this test
    // shows.
    dir.write("qzmap.log", "");
    EXPECT_EQ(loadPrintFields(dir.path(), "837", "PROFESSIONAL", false, nullptr),
              (std::vector<std::string>{"SUBLNAME", "CLAIMID"}));
    // No qz837d.xml exists, so the dental defaults come back and the log names the claim type.
    EXPECT_EQ(loadPrintFields(dir.path(), "837", "DENTAL", false, nullptr), std::vector<std::string>{"SUBFNAME"});
    const std::vector<std::string> log = base::splitLines(base::readFileBytes(dir / "qzmap.log").value());
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[1], "XML 837 Map File Present ");
    EXPECT_EQ(log[2], "Map File : qz837p.xml");
    EXPECT_EQ(log[3], "Current Directory =" + dir.path());
    EXPECT_EQ(log[4], " Field Count 2");
    EXPECT_EQ(log[6], "Mapping File Not Found. Using Default System Map DENTAL");
    // A set type with neither map nor defaults loads as one empty name rather than as an empty
    // list.
    EXPECT_EQ(loadPrintFields(dir.path(), "864", "", false, nullptr), std::vector<std::string>{""});

    // Without a map log nothing is created.
    std::filesystem::remove(dir / "qzmap.log");
    loadPrintFields(dir.path(), "837", "PROFESSIONAL", false, nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir / "qzmap.log"));
}

TEST(PrintFieldSave, AnExistingFileIsReplacedOnlyOnYes)
{
    testing_support::TempDir dir;
    x12test::FakeUi ui;
    ASSERT_TRUE(savePrintFields(ui, dir.path(), "835", "", {"CLAIMPATCTL"}));
    EXPECT_TRUE(ui.questions().empty());
    EXPECT_EQ(readXmlConfiguration(base::readFileBytes(dir / "qz835.xml").value()),
              std::vector<std::string>{"CLAIMPATCTL"});

    // An existing file raises a warning question; answering no leaves it untouched and returns
    // false.
    ui.yesNoAnswers = {false};
    EXPECT_FALSE(savePrintFields(ui, dir.path(), "835", "", {"OTHER"}));
    EXPECT_EQ(ui.questions(), std::vector<std::string>{"qz835.xml Already Exists. Overwrite it?"});
    EXPECT_EQ(ui.shown.back().title, " WARNING.");
    EXPECT_EQ(readXmlConfiguration(base::readFileBytes(dir / "qz835.xml").value()),
              std::vector<std::string>{"CLAIMPATCTL"});

    ui.yesNoAnswers = {true};
    EXPECT_TRUE(savePrintFields(ui, dir.path(), "835", "", {"OTHER"}));
    EXPECT_EQ(readXmlConfiguration(base::readFileBytes(dir / "qz835.xml").value()), std::vector<std::string>{"OTHER"});
}

TEST(PrintFieldSelectionTest, AddAndRemoveKeepTheListCompact)
{
    std::vector<PrintFieldEntry> available = kCatalogue;
    // A selection holding only an empty name counts as empty, so the first add replaces it instead
    // of following it.
    PrintFieldSelection s("835", "", available, {""});
    EXPECT_EQ(s.availableLines()[0], "Claim Patient Control Number");
    // Add replaces the single empty name and moves the highlight on; at the end it stays.
    EXPECT_EQ(s.add(0), 1u);
    EXPECT_EQ(s.fields(), std::vector<std::string>{"CLAIMPATCTL"});
    EXPECT_EQ(s.add(3), 3u);
    EXPECT_EQ(s.fieldLines(), (std::vector<std::string>{"Claim Patient Control Number", "Date of Service"}));
    s.setFields({"CLAIMPATCTL", "UNKNOWN", "CLAIMPATCTLX"});
    // Known names show their description; other names, near matches such as CLAIMPATCTLX included,
    // show as they are.
    EXPECT_EQ(s.fieldLines(), (std::vector<std::string>{"Claim Patient Control Number", "UNKNOWN", "CLAIMPATCTLX"}));
    s.remove(1);
    EXPECT_EQ(s.fields(), (std::vector<std::string>{"CLAIMPATCTL", "CLAIMPATCTLX"}));
    s.remove(0);
    s.remove(0);
    EXPECT_TRUE(s.fields().empty());
    s.remove(0); // nothing left to remove
    s.add(1);
    EXPECT_EQ(s.fields(), std::vector<std::string>{"CLAIMTOTALPAID"});
}

TEST(PrintFieldValues, AmountsAndDatesByType)
{
    struct Case {
        const char* value;
        char type;
        const char* shown;
    } cases[] = {
        {"125", '$', "125.00"},
        {"12.5", '$', "12.50"},
        {"12.50", '$', "12.50"},
        {"12.", '$', "12.00"},
        {"-5", '$', "-5.00"},
        {"1,000.00", '$', "1,000.00"},
        {"", '$', ""},
        {"20240105", 'D', "01/05/2024"},
        {"240105", 'D', "240105"},
        {"2024010A", 'D', "2024010A"},
        {"20240105", 'C', "20240105"},
    };
    // Amounts get two decimals, keep their commas and stay empty when empty. Only an eight-digit
    // date is rearranged, 20240105 into 01/05/2024, while other lengths, a non-digit or any type C
    // value stay as given.
    for (const Case& c : cases)
        EXPECT_EQ(printValue(c.value, c.type), c.shown) << c.value << c.type;
}

TEST(RemitListing, OnePatientControlNumberLinePerClaimCutOrPadded)
{
    // The 835 catalogue makes the control number 20 wide plus a separating space: PCN1 gets 17
    // spaces, and the 23-character number is cut to its first 20.
    const std::vector<std::string> lines = remitListingLines(availableFields("835"), {"CLAIMPATCTL"}, kTwoClaims);
    EXPECT_EQ(lines, (std::vector<std::string>{"PCN1                 ", "PATIENTCONTROL-NUMBE "}));
}

TEST(RemitListing, TheLineBlockRepeatsOncePerServiceLine)
{
    struct Case {
        const char* name;
        std::vector<std::string> fields;
        std::vector<std::string> lines;
    } cases[] = {
        {"block between claim fields",
         {"CLAIMPATCTL", "PROCEDURE", "DATEOFSERVICE", "CLAIMTOTALPAID"},
         {"PCN1   ", "99213 01/05/2024 ", "85025            ", "12.50    ", "PATIEN ", "-5.00    "}},
        {"block at the end", {"CLAIMPATCTL", "PROCEDURE"}, {"PCN1   ", "99213 ", "85025 ", "PATIEN "}},
        {"no catalogue entry keeps the width before",
         {"CLAIMTOTALPAID", "UNKNOWN"},
         {"12.50" + std::string(13, ' '), "-5.00" + std::string(13, ' ')}},
        {"an unknown first field prints nothing", {"UNKNOWN", "CLAIMPATCTL"}, {"PCN1   ", "PATIEN "}},
    };
    // Each field takes its catalogue width plus one space. Claim fields before the line block form
    // one line, each service line forms one and the fields after the block another, even for claim
    // 2 with no lines. An empty date pads to 11 spaces, and a name without an entry prints blank
    // at the previous field's width, or nothing when first.
    for (const Case& c : cases)
        EXPECT_EQ(remitListingLines(kCatalogue, c.fields, kTwoClaims), c.lines) << c.name;
}

TEST(RemitListing, LayoutAndTotalsSheets)
{
    // The same selection feeds both sheets; a totals line pads the description to 60 characters
    // and right-aligns, in 10, the count of claims with a value.
    const std::vector<std::string> fields = {"CLAIMPATCTL", "PROCEDURE", "CLAIMTOTALPAID"};
    const std::string rule(80, '-');
    // Each label Field_N is cut or padded to its field's width plus a space, here one label per
    // line, before the description table.
    EXPECT_EQ(fieldLayoutLines(kCatalogue, fields),
              (std::vector<std::string>{"", "Basic Field Location:", rule, "Field_ ", "Field ", "Field_3  ",
                                        "Field Descriptions", rule, "",
                                        "Field_1       CLAIMPATCTL                     Claim Patient Control Number",
                                        "Field_2       PROCEDURE                       Procedure Code",
                                        "Field_3       CLAIMTOTALPAID                  Claim Total Paid"}));
    // Counted: claims with a value anywhere (the second claim's paid amount is a provider
    // adjustment; only the first has procedures).
    EXPECT_EQ(
        totalsLines(kCatalogue, fields, &kTwoClaims),
        (std::vector<std::string>{std::string("Claim Patient Control Number") + std::string(32, ' ') + "         2",
                                  std::string("Procedure Code") + std::string(46, ' ') + "         1",
                                  std::string("Claim Total Paid") + std::string(44, ' ') + "         2"}));
}

TEST(RemitListing, OtherSetTypesPrintWithoutLines)
{
    // Only 835 has these printouts: an 837 gives one empty line for every kind, and so does an 835
    // listing with no claim source.
    for (PrintKind kind : {PrintKind::Fields, PrintKind::Totals, PrintKind::Listing})
        EXPECT_EQ(printoutLines(kind, "837", availableFields("837"), {"SUBFNAME"}, &kTwoClaims),
                  std::vector<std::string>{""});
    EXPECT_EQ(printoutLines(PrintKind::Listing, "835", availableFields("835"), {"CLAIMPATCTL"}, nullptr),
              std::vector<std::string>{""});
}

TEST(RemitListing, PrintingGoesThroughTheListPrinterUnderItsTitle)
{
    x12test::FakeUi ui;
    x12test::FakeSystem system;
    x12test::ScriptedPrintScreens screens;
    screens.destinations = {print::Destination::Printer, print::Destination::Clipboard, print::Destination::Printer};
    print::PrintContext ctx{ui, system, screens, ""};
    // The listing goes to the printer preview and the totals to the clipboard; the 837 printout
    // adds no preview, though its progress box is still shown.
    printPrintFields(ctx, PrintKind::Listing, "835", availableFields("835"), {"CLAIMPATCTL"}, &kTwoClaims);
    printPrintFields(ctx, PrintKind::Totals, "835", availableFields("835"), {"CLAIMPATCTL"}, &kTwoClaims);
    printPrintFields(ctx, PrintKind::Fields, "837", availableFields("837"), {"SUBFNAME"}, &kTwoClaims);
    ASSERT_EQ(screens.previews.size(), 1u);
    EXPECT_EQ(screens.previews[0].previewTitle, "Preview Listing.");
    EXPECT_EQ(screens.previews[0].pages[0].textAt(5), "PCN1" + std::string(17, ' '));
    EXPECT_EQ(system.clipboard, "Claim Patient Control Number" + std::string(32, ' ') + "         2");
    ASSERT_EQ(ui.progress.size(), 3u);
    EXPECT_EQ(ui.progress[0].title, "Please Stand By..");
    EXPECT_EQ(ui.progress[0].text, "Printing 835");
    EXPECT_EQ(ui.progress[2].text, "Printing 837");
}

TEST(PrintFieldDialogOpening, OnlyATableWithSomethingToListOpens)
{
    testing_support::TempDir dir;
    const std::string isa = "ISA*00*          *00*          *ZZ*S              *ZZ*R              *240101*1200*^*"
                            "00501*000000001*0*P*:~";
    // A 997 has nothing to list, so no selection opens and qzmap.log is not created.
    EXPECT_FALSE(openPrintFieldSelection(dir.path(), tableOf(isa + "GS*FA~ST*997*1~AK1*HC*1~SE*3*1~"), "997", nullptr));
    EXPECT_FALSE(std::filesystem::exists(dir / "qzmap.log"));

    // An 835 with a CLP segment opens with the 835 defaults and starts the map log.
    const auto remit = openPrintFieldSelection(dir.path(), tableOf(isa + "ST*835*1~CLP*A~SE*3*1~"), "835", nullptr);
    ASSERT_TRUE(remit);
    EXPECT_EQ(remit->fields(), std::vector<std::string>{"CLAIMPATCTL"});
    EXPECT_TRUE(std::filesystem::exists(dir / "qzmap.log"));

    x12test::FakeUi ui;
    const viewer::SegmentTable claims =
        viewer::loadFile(X12_TEST_DATA "/x12/837p-moov-5010-x222a1-subelem-lt.x12", ui, false).table;
    // For an 837 the claim type comes from the loaded file, here professional, which brings the
    // 164 default names.
    const auto professional = openPrintFieldSelection(dir.path(), claims, "837", nullptr);
    ASSERT_TRUE(professional);
    EXPECT_EQ(professional->claimType(), "PROFESSIONAL");
    EXPECT_EQ(professional->fields().size(), 164u);
}
