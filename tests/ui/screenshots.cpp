// Opens each main dialog offscreen. When X12_SCREENSHOT_DIR names a folder, a PNG of every
// one is saved there, so the screens can be looked at as a person would see them.
// Later dialogs join by adding a row to shots().

#include "app/program_settings.h"
#include "app/ui/information_dialog.h"
#include "app/ui/main_window.h"
#include "app/ui/xml_viewer.h"
#include "parser/ui/parser_dialog.h"
#include "parser/ui/type_choosers.h"
#include "mapping/ui/generator_screens.h"
#include "mapping/ui/mapping_tool_dialog.h"
#include "platform/qt/progress_dialog.h"
#include "viewer/segment_view.h"
#include "print/ui/qt_print_screens.h"
#include "sets/ui/print_field_dialog.h"
#include "sets/ui/transaction_type_dialog.h"
#include "sets/eligibility/elig_view.h"
#include "sets/status/status_view.h"
#include "sets/ui/elig_listing_dialog.h"
#include "sets/ui/set_detail_dialog.h"
#include "sets/ui/status_listing_dialog.h"
#include "sets/ui/remittance_detail_dialog.h"
#include "sets/ui/remittance_dialog.h"
#include "sets/acknowledgements/ack_cross_check.h"
#include "sets/ui/ack_dialog.h"
#include "sets/ui/message_dialog.h"
#include "support/fake_ui.h"
#include "support/interchange.h"
#include "platform/qt/text_file_viewer.h"
#include "tools/ui/csv_viewer_dialog.h"
#include "tools/ui/examples_window.h"
#include "tools/ui/projects_window.h"
#include "tools/ui/view_file_using_dialog.h"
#include "tools/ui/data_dictionary_window.h"
#include "tools/ui/dictionary_field_dialog.h"
#include "tools/ui/dictionary_table_dialog.h"
#include "tools/dictionary_import.h"
#include "tools/ui/file_compare_dialog.h"
#include "tools/ui/file_information_dialog.h"
#include "ui_test_support.h"
#include "viewer/ui/claim_detail_dialog.h"
#include "viewer/ui/claim_listing_dialog.h"
#include "viewer/ui/qt_viewer_screens.h"
#include "viewer/ui/segment_elements_dialog.h"
#include "viewer/ui/segment_view_dialog.h"
#include "viewer/ui/selection_dialog.h"
#include "viewer/viewer_run.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>

namespace {

// One row of the screenshot table, handled in one of two ways by the test. Rows with open build a
// widget that the test shows, saves and closes. Rows with runModal instead call code that blocks
// in exec(), and a polling timer finds and saves the modal dialog while it is up.
struct Shot {
    // Used both as the PNG file's base name and as the message when a QVERIFY2 check for this row
    // fails.
    const char* name;
    // Returns the widget, which the test owns and closes. Rows that set runModal leave this null;
    // the test never calls it for them because the runModal branch ends with continue.
    std::function<std::unique_ptr<QWidget>()> open;
    // What to save once the widget is shown, when it is not the widget itself.
    std::function<QWidget*(QWidget*)> target = nullptr;
    // Dialogs that only exist inside a blocking exec(): this opens one, and the PNG is taken
    // of the first modal dialog it shows.
    std::function<void()> runModal = nullptr;
    // When set, that button of the first modal dialog is pressed and the dialog it opens is
    // the one saved.
    const char* through = nullptr;
};

// Shared by the main window, parser, mapping, dictionary and example screens, and exampleServices
// stores its address. It therefore lives at namespace scope, so it outlives every widget the test
// creates.
x12test::FakeUi fakeUi;
// Besides being passed to windows, its httpAnswers list gets one entry appended by each
// sampleWindow call, before that call builds its window.
x12test::FakeSystem fakeSystem;

// Builds a main window rooted in the current folder, with a recent-files list on disk and a viewer
// entry that does nothing when invoked.
std::unique_ptr<appui::MainWindow> mainWindow()
{
    appui::Shell shell;
    // The start folder and program location are the same directory, and hasProgramLocation marks
    // the location as set rather than left empty.
    shell.startup.startFolder = QDir::currentPath().toStdString();
    shell.startup.programLocation = shell.startup.startFolder;
    shell.startup.hasProgramLocation = true;
    // Two remembered files, so the menu shows its recent list.
    std::ofstream(shell.startup.startFolder + "/XT7Q0M52.mru", std::ios::binary)
        << "[Viewer-Files]\r\n1=/data/in/claims.x12\r\n2=/data/in/remit.835\r\n";
    // Starts from the normal tool set and overrides only the viewer. Choosing a file from the
    // window therefore opens nothing else during the shot.
    appui::Tools tools = appui::availableTools();
    tools.viewer = [](const appui::ToolContext&, const std::string&) {};
    // A default-constructed ProgramSettings, so the window shows its defaults.
    return std::make_unique<appui::MainWindow>(shell, fakeUi, fakeSystem, tools, app::ProgramSettings());
}

// Two interchanges, the first with three 837 sets, for the viewer's screens.
const viewer::SegmentTable& viewerTable()
{
    // Built once by an immediately called lambda in a static. Later calls return the same object,
    // which segmentView and the selection shots depend on.
    static const viewer::SegmentTable table = [] {
        std::string text;
        // Two passes, i = 1 and i = 2. For example, i = 1 gives an ISA control number of
        // "000000001", and the matching IEA written at the end of the pass carries the same value.
        for (int i = 1; i <= 2; ++i) {
            text += x12test::isa("00000000" + std::to_string(i)) + "\nGS*HC*S*R*20240101*1200*1*X*005010X222A1~\n";
            // The first interchange gets three ST sets (s = 1..3) and the second gets one. Each
            // set's ST and SE control numbers are "000" plus s, so they pair up inside the set.
            for (int s = 1; s <= (i == 1 ? 3 : 1); ++s)
                text += "ST*837*000" + std::to_string(s) +
                        "*005010X222A1~\nBHT*0019*00*1*20240101*1200*CH~\nNM1*41*2*ACME BILLING SERVICE*****46*S" +
                        std::to_string(s) +
                        "~\nHL*1**20*1~\nNM1*85*2*CLINIC*****XX*1234567893~\nHL*2*1*22*0~\nSBR*P*18*******CI~\n"
                        "NM1*IL*1*DOE*JOHN****MI*123456789~\nCLM*A1*100***11:B:1*Y*A*Y*Y~\nLX*1~\n"
                        "SV1*HC:99213*100*UN*1***1~\nSE*12*000" +
                        std::to_string(s) + "~\n";
            // The GE count is "3" for the first pass and "1" for the second, matching the number
            // of sets just written into that group.
            text += "GE*" + std::string(i == 1 ? "3" : "1") + "*1~\nIEA*1*00000000" + std::to_string(i) + "~\n";
        }
        // The text ends segments with '~', separates elements with '*' and components with ':' (as
        // in HC:99213), so the delimiters are passed in that order.
        return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
    }();
    return table;
}

// A function-local static, so the dialogs holding it keep a live object for the whole run. It is
// shared by the segment view, the segment-elements rows and the print preview, so none of those
// change its view.
viewer::SegmentView& segmentView()
{
    static viewer::SegmentView view(viewerTable(), "/data/in/claims.x12");
    return view;
}

// The viewer's sample interchange as a file, for the utilities to read.
std::string sampleFile(const char* name, const std::string& change = {})
{
    // Placed in the current folder under the given name. A later call with the same name
    // overwrites the file.
    const std::string path = (QDir::currentPath() + QLatin1Char('/') + QLatin1String(name)).toStdString();
    std::string text = "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*^*00501*"
                       "000000001*0*P*:~\r\nGS*HC*S*R*20240101*1200*1*X*005010X222A1~\r\nST*837*0001*005010X222A1~\r\n"
                       "HL*2*1*22*0~\r\nSBR*P*18*GRP01******CI~\r\nNM1*IL*1*DOE*JOHN****MI*123456789~\r\n"
                       "CLM*A1*100***11:B:1*Y*A*Y*Y~\r\nSV1*HC:99213*60*UN*1***1~\r\nSV1*HC:85025*40*UN*1***1~\r\n"
                       "HL*3*1*22*0~\r\nSBR*P*18*GRP02******CI~\r\nCLM*A2*250.50***11:B:1*Y*A*Y*Y~\r\n"
                       "SV1*HC:99214*250.50*UN*1***1~\r\nSE*13*0001~\r\nGE*1*1~\r\nIEA*1*000000001~\r\n";
    // Swaps the first "DOE*JOHN" (8 characters) for the given text. With "ROE*JANE", other.x12
    // differs from base.x12 in that one subscriber name only.
    if (!change.empty())
        text.replace(text.find("DOE*JOHN"), 8, change);
    // Written in binary mode so the "\r\n" endings reach the file unchanged.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A header row and two claim rows. The grid is static, but openBytes runs on every call and
// reloads the same bytes into it.
const tools::CsvGrid& sampleGrid()
{
    static const std::string bytes = "CLAIMID,SUBLNAME,SUBFNAME,CLAIMAMT,PROC1\r\nA1,DOE,JOHN,100.00,99213\r\n"
                                     "A2,ROE,JANE,250.50,99214\r\n";
    static tools::CsvGrid grid;
    grid.openBytes(bytes);
    return grid;
}

// A real professional claim file for the claim screens.
const viewer::ClaimLookup& claimLookup()
{
    // Loaded once through a throwaway FakeUi, and only the table is kept. The lookup below holds
    // onto this static.
    static const viewer::SegmentTable table = [] {
        x12test::FakeUi ui;
        return viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/837p-moov-5010-x222a1-subelem-lt.x12", ui, false).table;
    }();
    // Indexed by batch. Both the claim listing and the three claim-detail rows read this one
    // lookup.
    static const viewer::ClaimLookup lookup(table, viewer::buildItemIndex(table, viewer::ItemField::Batch));
    return lookup;
}

// Opens claim 1's detail and advances its view `changes` times. The rows pass 0, 1 and 2 to get
// the default, loop and form layouts.
std::unique_ptr<QWidget> claimDetail(int changes)
{
    auto d = std::make_unique<viewer::qt::ClaimDetailDialog>(claimLookup(), 1, nullptr);
    for (int i = 0; i < changes; ++i)
        d->changeView();
    return d;
}

const viewer::SegmentTable& remitTable()
{
    // Loaded once and shared by the remittance listing and both detail rows.
    static const viewer::SegmentTable table = [] {
        x12test::FakeUi ui;
        return viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/835-moov-5010-x221a1-two-st.x12", ui, false).table;
    }();
    return table;
}

// Opens the first remittance item's detail, in the field-dump layout when fieldDump is true (one
// changeView).
std::unique_ptr<QWidget> remittanceDetail(bool fieldDump)
{
    // Static, so the two detail rows build the fields once and share them. The item index is keyed
    // by set.
    static const sets::RemitFields fields(remitTable(), viewer::buildItemIndex(remitTable(), viewer::ItemField::Set));
    sets::qt::RemittanceDetailDialog::Actions actions;
    // The chained assignment gives print and eob the same do-nothing handler. With create835 also
    // a no-op, every button the dialog wires up has a handler to call.
    actions.print = actions.eob = [](const std::vector<std::string>&) {};
    actions.create835 = [] {};
    auto d = std::make_unique<sets::qt::RemittanceDetailDialog>(fields, 1, actions);
    if (fieldDump)
        d->changeView();
    return d;
}

// A registry with one built and one unbuilt table, the built one filled from a map.
std::string dictionaryFolder()
{
    // The registry is filled only when the folder has no registered tables yet. The first
    // dictionary row builds it, and later rows reuse what is already on disk.
    const std::string folder = QDir::currentPath().toStdString();
    if (tools::registeredTables(folder).empty()) {
        // Its store hands back an empty string for any name and value.
        struct Silent : tools::PasswordStore {
            std::string store(const std::string&, const std::string&) override { return {}; }
        } none;
        // Registers CLAIMS and REMITS. Only CLAIMS is built next, which gives the one built and
        // one unbuilt table.
        for (const char* name : {"CLAIMS", "REMITS"})
            tools::registerTable(fakeUi, none, folder, {name, name, "", "", "", "", "", "", "/dd"});
        tools::buildDictionaryTable(fakeUi, folder, "CLAIMS");
        // Three field lines are parsed into entries in order: CLAIMID, PRIMARYSUBID and CLAIMAMT.
        std::vector<tools::FieldEntry> entries = tools::importedEntries(
            "FIELD=CLAIMID,16,CLP,,,1\r\nFIELD=PRIMARYSUBID,16,NM1,IL,2,9,,PRIMARYCOV,,,,,,,,SBR,P,2,PRIMARYPAYERID\r\n"
            "FIELD=CLAIMAMT,10,CLM,,,2\r\n");
        // Index 1 is the PRIMARYSUBID line. Its description is set before the entries are
        // appended, so the edit-field row finds it filled in.
        entries[1][tools::DictionaryColumn::Desc] = "Subscriber identifier of the primary payer";
        tools::appendFieldEntries(fakeUi, folder, "CLAIMS", entries);
    }
    return folder;
}

// Each call makes a new store whose store() returns an empty string. Shared ownership lets the
// data dictionary window keep its own reference.
std::shared_ptr<tools::PasswordStore> dictionaryPasswords()
{
    struct Kept : tools::PasswordStore {
        std::string store(const std::string&, const std::string&) override { return {}; }
    };
    return std::make_shared<Kept>();
}

// Returns the first push button whose text equals the caption exactly, or nullptr when none does.
// A caption written with an '&' shortcut must be matched with the '&'.
QPushButton* buttonNamed(QWidget* w, const QString& caption)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Points at the shared fakes, and the server is set to a loopback address, so requests go to the
// fake system's queued answers.
tools::ExampleServices exampleServices()
{
    tools::ExampleServices s;
    s.ui = &fakeUi;
    s.system = &fakeSystem;
    s.server = "http://127.0.0.1/";
    return s;
}

// An examples or projects window over the shipped site's list, with a few files installed.
template <typename Window>
std::unique_ptr<QWidget> sampleWindow(const char* list, const std::vector<std::string>& installed)
{
    // Installed files go under a "qa" folder in the current directory. The window's base entry is
    // pointed at the same folder below.
    const std::string base = (QDir::currentPath() + QStringLiteral("/qa")).toStdString();
    // Creates each listed path with its parent folders. A file ending in desc.txt gets a one-line
    // description; any other file just gets "x".
    for (const std::string& f : installed) {
        std::filesystem::create_directories(std::filesystem::path(base + "/" + f).parent_path());
        std::ofstream(base + "/" + f, std::ios::binary)
            << (f.ends_with("desc.txt") ? "Converts a file of professional claims into one CSV file with a header row."
                                        : "x");
    }
    // The shipped list is read whole and queued as an HTTP answer. This happens before the window
    // is built and before downloadList runs.
    std::ifstream in(std::string(X12_SOURCE_DIR "/examples/site/") + list, std::ios::binary);
    fakeSystem.httpAnswers.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
    auto w = std::make_unique<Window>(exampleServices());
    // Base folder first, then rebuildInstalled to scan the files just written, then downloadList
    // to load the queued list.
    w->baseEntry()->setText(QString::fromStdString(base));
    w->rebuildInstalled();
    w->downloadList();
    return w;
}

// The test walks these rows in order. Rows whose open and target are nullptr are driven through
// runModal instead.
std::vector<Shot> shots()
{
    return {
        {"main_window", [] { return mainWindow(); }},
        {"functions_menu", [] { return mainWindow(); },
         [](QWidget* w) -> QWidget* {
             // The menu is a popup of its own; that is what gets saved.
             auto* window = static_cast<appui::MainWindow*>(w);
             // The first action of the menu bar carries the menu that this row saves.
             QMenu* functions = window->menuBar()->actions().at(0)->menu();
             // Pops the menu up at the window's left edge, just under the menu bar, as a click on
             // it would.
             functions->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
             // Gives the popup 50 ms to appear, because the test checks that the returned widget
             // is visible before grabbing it.
             QTest::qWait(50);
             return functions;
         }},
        {"information",
         [] {
             return std::make_unique<appui::InformationDialog>(
                 app::informationLines("XT7Q0M52", " 1.22C-01", " 1.23B-22", "/home/user", "/home/user/data"));
         }},
        {"closing_screen",
         [] {
             return std::make_unique<appui::ClosingScreen>(app::closingScreenTitle("XT7Q0M52"),
                                                           app::closingScreenLines("XT7Q0M52", " 1.22C-01"));
         }},
        {"parser_dialog",
         [] {
             return std::make_unique<parserui::ParserDialogWindow>(
                 parser::DialogValues{"X12,CSV", "/data/in/claims.x12", "/data/out", "HO,OW"}, "/data", fakeUi);
         }},
        {"source_format",
         [] {
             return std::make_unique<parserui::ButtonChooser>(QStringLiteral("Source Format"),
                                                               std::vector<std::string>{"X12", "CSV", "XML"});
         }},
        {"parser_output_type",
         [] {
             return std::make_unique<parserui::ButtonChooser>(QStringLiteral("Parser Output Type"),
                                                               std::vector<std::string>{"CSV", "XML"});
         }},
        {"progress_meter",
         [] {
             // Set to 42 percent with a second line of text, so the saved meter shows a partly
             // filled bar and both text lines.
             auto p = std::make_unique<platform::qt::ProgressDialog>(QStringLiteral("Please Wait.."),
                                                                     QStringLiteral("Loading File /data/in/claims.x12"));
             p->setPercent(42);
             p->setSecondText(QStringLiteral("Please Wait.."));
             return p;
         }},
        {"xml_viewer",
         [] {
             // Writes a small XML file into the current folder for the viewer to open.
             const std::string path = (QDir::currentPath() + QStringLiteral("/claims.xml")).toStdString();
             std::ofstream(path) << "<?xml version=\"1.0\"?>\n<CLAIMS>\n  <CLAIM>\n    <CLAIMAMT>125.00</CLAIMAMT>\n"
                                    "  </CLAIM>\n</CLAIMS>\n";
             return std::make_unique<appui::XmlViewer>(path, "XML Viewer");
         }},
        {"text_file_viewer",
         [] {
             // The program's own viewer, where no editor can be started for a log.
             const std::string path = (QDir::currentPath() + QStringLiteral("/parse.log")).toStdString();
             // A three-line log written with "\r\n" endings for the program's own text viewer to
             // open.
             std::ofstream(path) << "Parse started 12/14/26 10:44:01\r\nSource : /data/in/claims.x12\r\n"
                                    "1 file(s) converted, 0 failed\r\n";
             return std::make_unique<platform::qt::TextFileViewer>(path, "parse.log");
         }},
        {"viewer_select_batch",
         [] { return std::make_unique<viewer::qt::SelectionDialog>(viewer::batchList(viewerTable()), nullptr, nullptr); }},
        {"viewer_select_set",
         [] {
             return std::make_unique<viewer::qt::SelectionDialog>(
                 viewer::setList(viewer::extractBatch(1, viewerTable())), nullptr, nullptr);
         }},
        {"viewer_segment_view",
         [] { return std::make_unique<viewer::qt::SegmentViewDialog>(segmentView(), fakeUi, nullptr); }},
        {"viewer_segment_view_loop",
         [] {
             // The loop view: labels and one hyphen per level.
             static viewer::SegmentView loops(viewerTable(), "/data/in/claims.x12");
             // A separate static view, so changing its layout leaves the shared segmentView in the
             // default view for the other rows. changeView is repeated until view() reports 1.
             while (loops.view() != 1)
                 loops.changeView();
             return std::make_unique<viewer::qt::SegmentViewDialog>(loops, fakeUi, nullptr);
         }},
        {"viewer_claim_listing",
         [] {
             return std::make_unique<viewer::qt::ClaimListingDialog>(
                 viewer::claimListingTitle("837", "5010", claimLookup()), viewer::buildClaimListing(claimLookup(), {}),
                 fakeUi, viewer::qt::ClaimListingDialog::Actions{});
         }},
        {"viewer_claim_detail", [] { return claimDetail(0); }},
        {"viewer_claim_detail_loop", [] { return claimDetail(1); }},
        {"viewer_claim_detail_form", [] { return claimDetail(2); }},
        // The acknowledgement screens: the real 999, an 864 written for the shot, the printed
        // data sheet, and the claim listing after "Load 997/999" with an acknowledgement of it.
        {"sets_acknowledgement",
         [] {
             // A local FakeUi absorbs whatever the loader reports while reading the 999 test file.
             x12test::FakeUi ui;
             const viewer::SegmentTable t =
                 viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/999-stupidedi-5010-x231a1-bom-one-line.x12", ui,
                                  false)
                     .table;
             return std::make_unique<sets::qt::AcknowledgementDialog>(sets::readAcknowledgement(t),
                                                                      sets::qt::AcknowledgementDialog::Actions{});
         }},
        {"sets_acknowledgement_data_sheet",
         [] {
             // Both the printer and the document are static. The preview keeps a pointer to the
             // printer, and the paint lambda captures nothing, which it can do only because a
             // static local is reachable without capture.
             static QPrinter printer(QPrinter::HighResolution);
             x12test::FakeUi ui;
             static const print::PageDocument doc = sets::acknowledgementDataSheet(
                 sets::readAcknowledgement(
                     viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/999-stupidedi-5010-x231a1-bom-one-line.x12", ui,
                                      false)
                         .table),
                 {"10:00:00", "01/02/24"});
             auto d = std::make_unique<QPrintPreviewDialog>(&printer);
             d->setWindowTitle(QString::fromStdString(doc.previewTitle));
             // The preview asks for pages through paintRequested, and each request renders the
             // same document into the printer it hands over. Using d as the context object ends
             // the connection when the dialog goes.
             QObject::connect(d.get(), &QPrintPreviewDialog::paintRequested, d.get(),
                              [](QPrinter* p) { print::qt::renderDocument(doc, *p); });
             return d;
         }},
        {"sets_text_message",
         [] {
             // An in-memory 864 with one set of three segments, read with the same delimiters as
             // the other built sets.
             const viewer::SegmentTable t = viewer::loadSegmentTable(
                 x12test::interchange({x12test::set(
                     "864", "1",
                     {"BMG*00", "MIT*N1*FILE RECEIVED WITH ERRORS", "MSG*YOUR FILE OF 01/05 WAS RECEIVED."})}),
                 x12::Delimiters{'~', '*', ':'});
             return std::make_unique<sets::qt::TextMessageDialog>(sets::readTextMessage(t),
                                                                  sets::qt::TextMessageDialog::Actions{});
         }},
        {"sets_text_report",
         [] {
             // Same arrangement as the acknowledgement data sheet: a static printer and document,
             // so the capture-free paint lambda can reach them.
             static QPrinter printer(QPrinter::HighResolution);
             sets::TextMessage m{
                 "FILE RECEIVED WITH ERRORS",
                 {"YOUR FILE OF 01/05 WAS RECEIVED.", "2 CLAIMS FAILED EDITS.", "SEE THE 999 FOR DETAILS."},
                 {1, 2, 3}};
             static const print::PageDocument doc =
                 sets::textReportDocument(m, "/data/in/notice.864", {"10:00:00", "01/02/24"});
             auto d = std::make_unique<QPrintPreviewDialog>(&printer);
             d->setWindowTitle(QString::fromStdString(doc.previewTitle));
             QObject::connect(d.get(), &QPrintPreviewDialog::paintRequested, d.get(),
                              [](QPrinter* p) { print::qt::renderDocument(doc, *p); });
             return d;
         }},
        {"viewer_claim_listing_errors",
         [] {
             x12test::FakeUi ui;
             // The claim file and its lookup are static, because the listing dialog is built from
             // the lookup.
             static viewer::SegmentTable claims =
                 viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/837p-moov-5010-x222a1-subelem-lt.x12", ui, false)
                     .table;
             static const viewer::ClaimLookup lookup(claims, viewer::buildItemIndex(claims, viewer::ItemField::Batch));
             // A 999 built in memory whose AK2 names set 000000533. annotateClaimFile matches it
             // against the loaded claims, and the listing shows the resulting status.
             const viewer::SegmentTable ack = viewer::loadSegmentTable(
                 x12test::interchange({x12test::set("999", "1",
                                                    {"AK1*HC*2120", "AK2*837*000000533", "IK3*DMG*19*2010BA*8",
                                                     "IK4*2*1251*8", "IK3*CLM*53*2300*2", "IK5*R*5"})}),
                 x12::Delimiters{'~', '*', ':'});
             const sets::CrossCheck check = sets::annotateClaimFile(ack, claims);
             return std::make_unique<viewer::qt::ClaimListingDialog>(viewer::claimListingTitle("837", "5010", lookup),
                                                                     viewer::buildErrorListing(lookup, check.status),
                                                                     fakeUi, viewer::qt::ClaimListingDialog::Actions{});
         }},
        {"viewer_segment_elements", nullptr, nullptr,
         [] { viewer::qt::showSegmentElements(segmentView(), 10, nullptr); }},
        {"viewer_element_value", nullptr, nullptr, [] { viewer::qt::showSegmentElements(segmentView(), 10, nullptr); },
         "Select"},
        {"print_send_to", nullptr, nullptr, [] { print::qt::QtPrintScreens().sendTo(); }},
        {"print_select_format", nullptr, nullptr, [] { print::qt::QtPrintScreens().selectFormat(); }},
        {"print_preview",
         [] {
             // The lines come from the shared segment view in its default layout. The static
             // printer and document serve the capture-free paint lambda, as in the other previews.
             static QPrinter printer(QPrinter::HighResolution);
             static const print::PageDocument doc = print::linesDocument(
                 "Claim Listing", segmentView().lines(), print::Orientation::Portrait, true, {"10:00:00", "01/02/24"});
             auto d = std::make_unique<QPrintPreviewDialog>(&printer);
             d->setWindowTitle(QString::fromStdString(doc.previewTitle));
             QObject::connect(d.get(), &QPrintPreviewDialog::paintRequested, d.get(),
                              [](QPrinter* p) { print::qt::renderDocument(doc, *p); });
             return d;
         }},
        {"mapping_tool",
         [] {
             // The shipped example map, so the lists have something to show.
             QFile::copy(QStringLiteral(X12_SOURCE_DIR "/examples/837p.cfg"), QStringLiteral("837p.cfg"));
             // The map was copied into the current folder just before, so review has something to
             // list.
             auto d = std::make_unique<mappingui::MappingToolDialog>(fakeUi, fakeSystem);
             d->review();
             return d;
         }},
        {"mapping_generate_kind", nullptr, nullptr, [] { mappingui::QtGeneratorScreens().chooseKind(); }},
        {"tools_file_information",
         [] {
             // The sample file is written first and then analysed, so the dialog opens already
             // showing results.
             auto d = std::make_unique<toolsui::FileInformationDialog>(fakeUi, "/data", nullptr);
             d->analyse(sampleFile("claims.x12"));
             return d;
         }},
        {"tools_file_compare",
         [] {
             auto d = std::make_unique<toolsui::FileCompareDialog>(fakeUi, "/data", nullptr);
             // Compares two copies that differ only in the first subscriber name, so the result
             // shows one difference.
             d->compare(sampleFile("base.x12"), sampleFile("other.x12", "ROE*JANE"));
             return d;
         }},
        {"tools_csv_viewer",
         [] {
             // Moves one step with next, then highlights column 1, so the saved grid shows a moved
             // position and a marked column.
             auto d = std::make_unique<toolsui::CsvViewerDialog>(sampleGrid(), "/data/out/claims.csv");
             d->next();
             d->highlight(1);
             return d;
         }},
        {"mapping_version", nullptr, nullptr, [] { mappingui::QtGeneratorScreens().chooseVersion(); }},
        {"tools_examples", [] { return sampleWindow<toolsui::ExamplesWindow>("manifest.xml", {"qat1/qat1a.cfg", "qat5/qat5c.cfg"}); }},
        {"tools_projects",
         [] {
             // The project list with three installed files. Only project1 gets a desc.txt, so one
             // project has a description and project3 has only cmd.xml.
             return sampleWindow<toolsui::ProjectsWindow>(
                 "projects.xml", {"project1/cmd.xml", "project1/desc.txt", "project3/cmd.xml"});
         }},
        {"tools_view_file_using",
         [] {
             // Built once for the run rather than on each call.
             static const tools::ExampleServices services = exampleServices();
             return std::make_unique<toolsui::ViewFileUsingDialog>(services, "/home/user/qa/qat1/output.csv");
         }},
        {"sets_print_field_select",
         [] {
             // A static selection over the 835 fields, with three fields already chosen. It is
             // passed to the dialog by reference.
             static sets::PrintFieldSelection selection("835", "", sets::availableFields("835"),
                                                        {"CLAIMPATCTL", "CLAIMTOTALPAID", "PROCEDURE"});
             return std::make_unique<sets::qt::PrintFieldDialog>(selection, fakeUi, "", nullptr);
         }},
        {"sets_select_transaction_type", nullptr, nullptr, [] { sets::qt::chooseTransactionType(nullptr); }},
        {"sets_status_listing",
         [] {
             // A claim acknowledgement: patients under two payers.
             static const viewer::SegmentTable t = viewer::loadSegmentTable(
                 x12test::interchange({x12test::set(
                     "277", "0001",
                     {"HL*1**20*1", "NM1*PR*2*FIRST PAYER", "HL*2*1*21*1", "NM1*41*2*CLEARING HOUSE", "HL*3*2*19*1",
                      "NM1*85*2*CLINIC", "HL*4*3*PT", "NM1*QC*1*DOE*JANE*A", "STC*A1:20:PR*20240110*WQ*125",
                      "HL*5*3*PT", "NM1*QC*1*ROE*RICK", "STC*A3:21:85*20240110*U*80.5", "HL*6**20*1",
                      "NM1*PR*2*SECOND PAYER", "HL*7*6*19*1", "NM1*85*2*OTHER CLINIC", "HL*8*7*PT",
                      "NM1*QC*1*POE*PAT", "STC*F1:65*20240110**300*280"})}),
                 x12::Delimiters{'~', '*', ':'});
             // Static along with its table, since the listing is built from this view and given
             // its item count.
             static const sets::StatusView view(t);
             return std::make_unique<sets::qt::StatusListingDialog>("View X12 277", sets::statusListing(view, {}),
                                                                    view.itemCount(), fakeUi,
                                                                    sets::qt::StatusListingDialog::Actions{});
         }},
        {"sets_status_detail",
         [] {
             static const viewer::SegmentTable t = [] {
                 x12test::FakeUi ui;
                 return viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/277-lfh-5010-x212-provider-level.x12", ui,
                                         false).table;
             }();
             // The StatusView here is a temporary. Item 1's detail is computed from it before the
             // dialog is built.
             return std::make_unique<sets::qt::SetDetailDialog>(" Response Data ", "Claim Data",
                                                                sets::statusDetail(sets::StatusView(t), 1), nullptr,
                                                                false);
         }},
        {"sets_elig_listing",
         [] {
             static const viewer::SegmentTable t = [] {
                 x12test::FakeUi ui;
                 return viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/271-lfh-5010-x279a1-error-aaa.x12", ui,
                                         false).table;
             }();
             // Static along with its table, and given the "271" type, for the same reason as the
             // status listing.
             static const sets::EligibilityView view(t, "271");
             return std::make_unique<sets::qt::EligibilityListingDialog>(
                 "View X12 271", "Eligibility Response", sets::eligibilityListing(view), view.itemCount(), fakeUi,
                 sets::qt::EligibilityListingDialog::Actions{});
         }},
        {"sets_elig_detail",
         [] {
             static const viewer::SegmentTable t = [] {
                 x12test::FakeUi ui;
                 return viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/271-nodex12-5010-x279a1.x12", ui, false)
                     .table;
             }();
             // Item 1's eligibility detail from a temporary view. The last argument is true here
             // and false in the status-detail row.
             return std::make_unique<sets::qt::SetDetailDialog>(
                 " Eligibility Data ", "Eligibility Data Detail",
                 sets::eligibilityDetail(sets::EligibilityView(t, "271"), 1), nullptr, true);
         }},
        // A real remittance: the listing, and the first claim's detail in both layouts.
        {"remittance_listing",
         [] {
             // Static because the dialog is built from it, with items keyed by set, as in the
             // detail rows.
             static sets::RemittanceView view(remitTable(), viewer::buildItemIndex(remitTable(), viewer::ItemField::Set),
                                              "835", "5010");
             sets::qt::RemittanceDialog::Actions actions;
             actions.select = [](std::size_t) {};
             // One chained assignment gives viewData, printAll and eobAll the same no-op. select
             // gets its own no-op because it takes an index.
             actions.viewData = actions.printAll = actions.eobAll = [] {};
             return std::make_unique<sets::qt::RemittanceDialog>(view, fakeUi, actions);
         }},
        {"remittance_detail", [] { return remittanceDetail(false); }},
        {"remittance_detail2", [] { return remittanceDetail(true); }},
        {"tools_data_dictionary",
         [] {
             // The call fills the registry if it is still empty, and every dictionary row gets the
             // same folder back.
             const std::string folder = dictionaryFolder();
             auto w = std::make_unique<toolsui::DataDictionaryWindow>(fakeUi, dictionaryPasswords(), folder);
             // Selects that entry in the left list, so the window opens showing a field that has a
             // description.
             w->chooseLeft(QStringLiteral("(2-CLAIMS) PRIMARYSUBID"));
             return w;
         }},
        {"tools_dictionary_create_table",
         [] {
             // No settings (std::nullopt) opens the table dialog in its create form. The next row
             // passes the stored CLAIMS settings for the update form.
             return std::make_unique<toolsui::DictionaryTableDialog>(fakeUi, *dictionaryPasswords(), dictionaryFolder(),
                                                                     std::nullopt);
         }},
        {"tools_dictionary_update_table",
         [] {
             const std::string folder = dictionaryFolder();
             return std::make_unique<toolsui::DictionaryTableDialog>(fakeUi, *dictionaryPasswords(), folder,
                                                                     tools::readTableSettings(folder, "CLAIMS"));
         }},
        {"tools_dictionary_add_field",
         [] { return std::make_unique<toolsui::DictionaryFieldDialog>(fakeUi, dictionaryFolder(), "CLAIMS"); }},
        {"tools_dictionary_edit_field",
         [] {
             const std::string folder = dictionaryFolder();
             // Reads the PRIMARYSUBID field of CLAIMS. If it is not found, value_or gives the
             // dialog an empty entry instead.
             const auto entry = tools::readFieldEntry(fakeUi, folder, "CLAIMS", 2, "PRIMARYSUBID");
             return std::make_unique<toolsui::DictionaryFieldDialog>(fakeUi, folder, "CLAIMS", 2,
                                                                     entry.value_or(tools::FieldEntry{}));
         }},
    };
}

} // namespace

// A Qt Test class with a single slot, which opens every row of shots() and saves each one when an
// output folder is set.
class Screenshots : public QObject {
    Q_OBJECT

private slots:
    // Opens each row in turn. A failed check ends the slot at that row, and its name appears in
    // the failure message.
    void everyDialogOpens()
    {
        // Kept alive for the whole slot, so it lasts through every row.
        uitest::ScratchFolder folder;
        // Screenshots are saved only when this variable is non-empty, and then the folder is
        // created if it does not exist.
        const QString out = qEnvironmentVariable("X12_SCREENSHOT_DIR");
        if (!out.isEmpty())
            QVERIFY(QDir().mkpath(out));
        // With no output folder this returns true without grabbing anything, so the run still
        // checks that each dialog opens and shows.
        auto saveAs = [&](QWidget* target, const char* name) {
            if (out.isEmpty())
                return true;
            // The PNG is named after the row, for example "main_window.png" inside the output
            // folder.
            const QString file = QDir(out).absoluteFilePath(QString::fromLatin1(name) + QStringLiteral(".png"));
            return target->grab().save(file);
        };
        for (const Shot& shot : shots()) {
            // The blocking call runs its own event loop, so the timer's slot runs inside that loop
            // while the modal dialog is up.
            if (shot.runModal) {
                bool saved = false;
                QWidget* steppedFrom = nullptr;
                QTimer poll;
                poll.setInterval(10);
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    // Waits until a modal dialog is visible. After a save, or while the dialog
                    // stepped away from is still the active one, it does nothing.
                    if (saved || !modal || !modal->isVisible() || modal == steppedFrom)
                        return;
                    // On a row with a "through" button, the first modal dialog found is remembered
                    // and its button pressed. The dialog that opens next is the one saved, as with
                    // "Select" in viewer_element_value.
                    if (shot.through && !steppedFrom) {
                        steppedFrom = modal;
                        // The click is queued with a zero-delay singleShot so it runs after this
                        // timer slot returns, not inside it.
                        if (QPushButton* b = buttonNamed(modal, QString::fromLatin1(shot.through)))
                            QTimer::singleShot(0, b, &QPushButton::click);
                        return;
                    }
                    // Set from the save result, which is true whenever no folder is set.
                    saved = saveAs(modal, shot.name);
                    // Every dialog of the chain goes; the outer ones return once the inner one has.
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible())
                            d->reject();
                });
                // Started before the blocking call and stopped after it returns, so polling covers
                // only this row's dialogs.
                poll.start();
                shot.runModal();
                poll.stop();
                // Fails the row if no modal dialog was ever found, or if its PNG could not be
                // written.
                QVERIFY2(saved, shot.name);
                continue;
            }
            // Non-modal rows: the row's widget is built, shown and waited on until it is exposed
            // before anything is grabbed.
            std::unique_ptr<QWidget> w = shot.open();
            QVERIFY2(w, shot.name);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            // By default the widget itself is saved. A row's target function can return another
            // visible widget, such as the popup menu.
            QWidget* target = shot.target ? shot.target(w.get()) : w.get();
            QVERIFY2(target && target->isVisible(), shot.name);
            // Runs pending events so that layout and painting are finished before grab.
            QCoreApplication::processEvents();
            QVERIFY2(saveAs(target, shot.name), shot.name);
            // A separate target, such as the popup, is closed on its own before the window that
            // opened it.
            if (target != w.get())
                target->close();
            // Closed here, and then destroyed by the unique_ptr when the loop moves to the next
            // row.
            w->close();
        }
    }
};

// Builds the application object that the widgets need and runs the class's test slots.
QTEST_MAIN(Screenshots)
#include "screenshots.moc"
