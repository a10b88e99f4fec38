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
#include "support/fake_ui.h"
#include "support/interchange.h"
#include "tools/ui/csv_viewer_dialog.h"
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
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>

namespace {

struct Shot {
    const char* name;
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

x12test::FakeUi fakeUi;
x12test::FakeSystem fakeSystem;

std::unique_ptr<appui::MainWindow> mainWindow()
{
    appui::Shell shell;
    shell.startup.startFolder = QDir::currentPath().toStdString();
    shell.startup.programLocation = shell.startup.startFolder;
    shell.startup.hasProgramLocation = true;
    // Two remembered files, so the menu shows its recent list.
    std::ofstream(shell.startup.startFolder + "/XT7Q0M52.mru", std::ios::binary)
        << "[Viewer-Files]\r\n1=/data/in/claims.x12\r\n2=/data/in/remit.835\r\n";
    appui::Tools tools = appui::availableTools();
    tools.viewer = [](const appui::ToolContext&, const std::string&) {};
    return std::make_unique<appui::MainWindow>(shell, fakeUi, fakeSystem, tools, app::ProgramSettings());
}

// Two interchanges, the first with three 837 sets, for the viewer's screens.
const viewer::SegmentTable& viewerTable()
{
    static const viewer::SegmentTable table = [] {
        std::string text;
        for (int i = 1; i <= 2; ++i) {
            text += x12test::isa("00000000" + std::to_string(i)) + "\nGS*HC*S*R*20240101*1200*1*X*005010X222A1~\n";
            for (int s = 1; s <= (i == 1 ? 3 : 1); ++s)
                text += "ST*837*000" + std::to_string(s) +
                        "*005010X222A1~\nBHT*0019*00*1*20240101*1200*CH~\nNM1*41*2*ACME BILLING SERVICE*****46*S" +
                        std::to_string(s) +
                        "~\nHL*1**20*1~\nNM1*85*2*CLINIC*****XX*1234567893~\nHL*2*1*22*0~\nSBR*P*18*******CI~\n"
                        "NM1*IL*1*DOE*JOHN****MI*123456789~\nCLM*A1*100***11:B:1*Y*A*Y*Y~\nLX*1~\n"
                        "SV1*HC:99213*100*UN*1***1~\nSE*12*000" +
                        std::to_string(s) + "~\n";
            text += "GE*" + std::string(i == 1 ? "3" : "1") + "*1~\nIEA*1*00000000" + std::to_string(i) + "~\n";
        }
        return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
    }();
    return table;
}

viewer::SegmentView& segmentView()
{
    static viewer::SegmentView view(viewerTable(), "/data/in/claims.x12");
    return view;
}

// The viewer's sample interchange as a file, for the utilities to read.
std::string sampleFile(const char* name, const std::string& change = {})
{
    const std::string path = (QDir::currentPath() + QLatin1Char('/') + QLatin1String(name)).toStdString();
    std::string text = "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*^*00501*"
                       "000000001*0*P*:~\r\nGS*HC*S*R*20240101*1200*1*X*005010X222A1~\r\nST*837*0001*005010X222A1~\r\n"
                       "HL*2*1*22*0~\r\nSBR*P*18*GRP01******CI~\r\nNM1*IL*1*DOE*JOHN****MI*123456789~\r\n"
                       "CLM*A1*100***11:B:1*Y*A*Y*Y~\r\nSV1*HC:99213*60*UN*1***1~\r\nSV1*HC:85025*40*UN*1***1~\r\n"
                       "HL*3*1*22*0~\r\nSBR*P*18*GRP02******CI~\r\nCLM*A2*250.50***11:B:1*Y*A*Y*Y~\r\n"
                       "SV1*HC:99214*250.50*UN*1***1~\r\nSE*13*0001~\r\nGE*1*1~\r\nIEA*1*000000001~\r\n";
    if (!change.empty())
        text.replace(text.find("DOE*JOHN"), 8, change);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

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
    static const viewer::SegmentTable table = [] {
        x12test::FakeUi ui;
        return viewer::loadFile(X12_SOURCE_DIR "/tests/data/x12/837p-moov-5010-x222a1-subelem-lt.x12", ui, false).table;
    }();
    static const viewer::ClaimLookup lookup(table, viewer::buildItemIndex(table, viewer::ItemField::Batch));
    return lookup;
}

std::unique_ptr<QWidget> claimDetail(int changes)
{
    auto d = std::make_unique<viewer::qt::ClaimDetailDialog>(claimLookup(), 1, nullptr);
    for (int i = 0; i < changes; ++i)
        d->changeView();
    return d;
}

// A registry with one built and one unbuilt table, the built one filled from a map.
std::string dictionaryFolder()
{
    const std::string folder = QDir::currentPath().toStdString();
    if (tools::registeredTables(folder).empty()) {
        struct Silent : tools::PasswordStore {
            std::string store(const std::string&, const std::string&) override { return {}; }
        } none;
        for (const char* name : {"CLAIMS", "REMITS"})
            tools::registerTable(fakeUi, none, folder, {name, name, "", "", "", "", "", "", "/dd"});
        tools::buildDictionaryTable(fakeUi, folder, "CLAIMS");
        std::vector<tools::FieldEntry> entries = tools::importedEntries(
            "FIELD=CLAIMID,16,CLP,,,1\r\nFIELD=PRIMARYSUBID,16,NM1,IL,2,9,,PRIMARYCOV,,,,,,,,SBR,P,2,PRIMARYPAYERID\r\n"
            "FIELD=CLAIMAMT,10,CLM,,,2\r\n");
        entries[1][tools::DictionaryColumn::Desc] = "Subscriber identifier of the primary payer";
        tools::appendFieldEntries(fakeUi, folder, "CLAIMS", entries);
    }
    return folder;
}

std::shared_ptr<tools::PasswordStore> dictionaryPasswords()
{
    struct Kept : tools::PasswordStore {
        std::string store(const std::string&, const std::string&) override { return {}; }
    };
    return std::make_shared<Kept>();
}

QPushButton* buttonNamed(QWidget* w, const QString& caption)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

std::vector<Shot> shots()
{
    return {
        {"main_window", [] { return mainWindow(); }},
        {"functions_menu", [] { return mainWindow(); },
         [](QWidget* w) -> QWidget* {
             // The menu is a popup of its own; that is what gets saved.
             auto* window = static_cast<appui::MainWindow*>(w);
             QMenu* functions = window->menuBar()->actions().at(0)->menu();
             functions->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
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
             auto p = std::make_unique<platform::qt::ProgressDialog>(QStringLiteral("Please Wait.."),
                                                                     QStringLiteral("Loading File /data/in/claims.x12"));
             p->setPercent(42);
             p->setSecondText(QStringLiteral("Please Wait.."));
             return p;
         }},
        {"xml_viewer",
         [] {
             const std::string path = (QDir::currentPath() + QStringLiteral("/claims.xml")).toStdString();
             std::ofstream(path) << "<?xml version=\"1.0\"?>\n<CLAIMS>\n  <CLAIM>\n    <CLAIMAMT>125.00</CLAIMAMT>\n"
                                    "  </CLAIM>\n</CLAIMS>\n";
             return std::make_unique<appui::XmlViewer>(path, "XML Viewer");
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
        {"viewer_segment_elements", nullptr, nullptr,
         [] { viewer::qt::showSegmentElements(segmentView(), 10, nullptr); }},
        {"viewer_element_value", nullptr, nullptr, [] { viewer::qt::showSegmentElements(segmentView(), 10, nullptr); },
         "Select"},
        {"print_send_to", nullptr, nullptr, [] { print::qt::QtPrintScreens().sendTo(); }},
        {"print_select_format", nullptr, nullptr, [] { print::qt::QtPrintScreens().selectFormat(); }},
        {"print_preview",
         [] {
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
             auto d = std::make_unique<mappingui::MappingToolDialog>(fakeUi, fakeSystem);
             d->review();
             return d;
         }},
        {"mapping_generate_kind", nullptr, nullptr, [] { mappingui::QtGeneratorScreens().chooseKind(); }},
        {"tools_file_information",
         [] {
             auto d = std::make_unique<toolsui::FileInformationDialog>(fakeUi, "/data", nullptr);
             d->analyse(sampleFile("claims.x12"));
             return d;
         }},
        {"tools_file_compare",
         [] {
             auto d = std::make_unique<toolsui::FileCompareDialog>(fakeUi, "/data", nullptr);
             d->compare(sampleFile("base.x12"), sampleFile("other.x12", "ROE*JANE"));
             return d;
         }},
        {"tools_csv_viewer",
         [] {
             auto d = std::make_unique<toolsui::CsvViewerDialog>(sampleGrid(), "/data/out/claims.csv");
             d->next();
             d->highlight(1);
             return d;
         }},
        {"mapping_version", nullptr, nullptr, [] { mappingui::QtGeneratorScreens().chooseVersion(); }},
        {"tools_data_dictionary",
         [] {
             const std::string folder = dictionaryFolder();
             auto w = std::make_unique<toolsui::DataDictionaryWindow>(fakeUi, dictionaryPasswords(), folder);
             w->chooseLeft(QStringLiteral("(2-CLAIMS) PRIMARYSUBID"));
             return w;
         }},
        {"tools_dictionary_create_table",
         [] {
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
             const auto entry = tools::readFieldEntry(fakeUi, folder, "CLAIMS", 2, "PRIMARYSUBID");
             return std::make_unique<toolsui::DictionaryFieldDialog>(fakeUi, folder, "CLAIMS", 2,
                                                                     entry.value_or(tools::FieldEntry{}));
         }},
    };
}

} // namespace

class Screenshots : public QObject {
    Q_OBJECT

private slots:
    void everyDialogOpens()
    {
        uitest::ScratchFolder folder;
        const QString out = qEnvironmentVariable("X12_SCREENSHOT_DIR");
        if (!out.isEmpty())
            QVERIFY(QDir().mkpath(out));
        auto saveAs = [&](QWidget* target, const char* name) {
            if (out.isEmpty())
                return true;
            const QString file = QDir(out).absoluteFilePath(QString::fromLatin1(name) + QStringLiteral(".png"));
            return target->grab().save(file);
        };
        for (const Shot& shot : shots()) {
            if (shot.runModal) {
                bool saved = false;
                QWidget* steppedFrom = nullptr;
                QTimer poll;
                poll.setInterval(10);
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (saved || !modal || !modal->isVisible() || modal == steppedFrom)
                        return;
                    if (shot.through && !steppedFrom) {
                        steppedFrom = modal;
                        if (QPushButton* b = buttonNamed(modal, QString::fromLatin1(shot.through)))
                            QTimer::singleShot(0, b, &QPushButton::click);
                        return;
                    }
                    saved = saveAs(modal, shot.name);
                    // Every dialog of the chain goes; the outer ones return once the inner one has.
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible())
                            d->reject();
                });
                poll.start();
                shot.runModal();
                poll.stop();
                QVERIFY2(saved, shot.name);
                continue;
            }
            std::unique_ptr<QWidget> w = shot.open();
            QVERIFY2(w, shot.name);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QWidget* target = shot.target ? shot.target(w.get()) : w.get();
            QVERIFY2(target && target->isVisible(), shot.name);
            QCoreApplication::processEvents();
            QVERIFY2(saveAs(target, shot.name), shot.name);
            if (target != w.get())
                target->close();
            w->close();
        }
    }
};

QTEST_MAIN(Screenshots)
#include "screenshots.moc"
