// The main window: menus, toolbar, recent lists from the store, and runs started from it.

#include "base/private_profile.h"
#include "app/recent_files.h"
#include "app/ui/main_window.h"
#include "support/fake_ui.h"
#include "ui_test_support.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <fstream>
#include <sstream>

namespace {

// A string of 255 spaces stands for an empty entry: the default startup source and destination,
// and the dialog values the tests compare against, are padded to this width.
const std::string kBlanks(255, ' ');

// Reads the whole file in binary mode so CR LF line ends stay as written; a file that cannot be
// opened gives an empty string.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Overwrites the whole file in binary mode so the "\r\n" in the store texts reaches disk
// unchanged; the temporary stream is flushed and closed at the end of the statement.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Returns the values it was given or the ones it was told to give, and remembers what it saw.
class ScriptedDialog : public parser::ParserDialog {
public:
    // The vector is not owned and must outlive the dialog; here it is the fixture's dialogSeen,
    // which every dialog made by one window shares.
    ScriptedDialog(std::vector<parser::DialogValues>* seen, std::optional<parser::DialogValues> answer)
        : seen_(seen), answer_(std::move(answer))
    {
    }
    // Records what the window offered. With no scripted answer it hands the same values back, as
    // if the user pressed Begin without changing anything.
    parser::DialogValues ask(const parser::DialogValues& initial) override
    {
        seen_->push_back(initial);
        return answer_ ? *answer_ : initial;
    }

private:
    // Points at the fixture's list, so tests can read what each dialog was asked with after the
    // window is done with it.
    std::vector<parser::DialogValues>* seen_;
    // Copied when the dialog is built, so a test must set dialogAnswer before triggering the run
    // that creates the dialog.
    std::optional<parser::DialogValues> answer_;
};

// Separators are skipped unless includeSeparators is set, in which case each one shows as "---",
// so one list can check both the items and where the menu is split.
QStringList texts(const QList<QAction*>& actions, bool includeSeparators = false)
{
    QStringList out;
    for (QAction* a : actions)
        if (!a->isSeparator())
            out << a->text();
        else if (includeSeparators)
            out << QStringLiteral("---");
    return out;
}

// Matches the exact action text, "&" mnemonics included, and returns the first match or nullptr;
// callers dereference the result, so a missing item ends the test with a crash rather than a
// failed check.
QAction* find(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

// Each test gets a fresh scratch folder, fresh fakes and empty record lists from init, so nothing
// written to the store in one test is seen by the next.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::ScratchFolder> folder;
    // Fake user interface: tests load it with chooser and yes/no answers and read back what was
    // shown, asked and said.
    x12test::FakeUi ui;
    // Fake system services: the tests read back the opened links and editor paths, and
    // startsSucceed decides whether starting an editor works.
    x12test::FakeSystem system;
    // Every path handed to the viewer tool, in order.
    std::vector<std::string> viewed;
    // The initial values each parser dialog was asked with, one entry per dialog shown.
    std::vector<parser::DialogValues> dialogSeen;
    // Empty means each dialog echoes its initial values.
    std::optional<parser::DialogValues> dialogAnswer;

    // Without a viewer tool, tools.viewer stays empty and the viewer items come up disabled, as
    // toolsNotBuiltAreVisibleButDisabled checks.
    std::unique_ptr<appui::MainWindow> makeWindow(bool withViewer = true, app::Startup startup = {})
    {
        appui::Tools tools;
        if (withViewer)
            tools.viewer = [this](const appui::ToolContext&, const std::string& path) { viewed.push_back(path); };
        appui::Shell shell;
        // Only a startup with no start folder is filled in: the scratch folder becomes both start
        // folder and program location, and source and destination get blank fields. A caller that
        // sets startFolder keeps every field exactly as given.
        if (startup.startFolder.empty()) {
            startup.startFolder = folder->path().toStdString();
            startup.programLocation = startup.startFolder;
            startup.hasProgramLocation = true;
            startup.source = kBlanks;
            startup.destination = kBlanks;
        }
        shell.startup = startup;
        app::ProgramSettings settings;
        // The documentation test expects the manual's page name appended to this base.
        settings.documentationBase = "http://docs.test/";
        auto w = std::make_unique<appui::MainWindow>(shell, ui, system, tools, settings);
        // The factory ignores its string argument and builds a new dialog each time it is called,
        // each one sharing dialogSeen and taking a copy of the current dialogAnswer.
        w->setParserDialogFactory([this](const std::string&) {
            return std::make_unique<ScriptedDialog>(&dialogSeen, dialogAnswer);
        });
        return w;
    }
    // The first menu-bar entry is the Functions menu; the second is the Exit menu.
    QMenu* functions(appui::MainWindow& w) { return w.menuBar()->actions().at(0)->menu(); }
    // Path of the recent-list store inside the scratch folder; tests write it before building a
    // window to preset the lists, and read it back to see what the window recorded.
    std::string store() const { return folder->file(QStringLiteral("XT7Q0M52.mru")); }

private slots:
    // Runs before every test; assigning fresh fakes drops answers and records left by the previous
    // test.
    void init()
    {
        folder = std::make_unique<uitest::ScratchFolder>();
        ui = x12test::FakeUi();
        system = x12test::FakeSystem();
        viewed.clear();
        dialogSeen.clear();
        dialogAnswer.reset();
    }
    // Deletes the scratch folder after each test; each window is a local that is already destroyed
    // by then.
    void cleanup() { folder.reset(); }

    // Built without a viewer, so no recent entries come between the fixed items.
    void menusHoldEveryItemInOrder()
    {
        auto w = makeWindow(false);
        QCOMPARE(w->windowTitle(), QStringLiteral("X12 Parser"));
        QCOMPARE(texts(w->menuBar()->actions()), (QStringList{"Functions", "Exit"}));
        QCOMPARE(texts(functions(*w)->actions(), true),
                 (QStringList{"X12 Parser", "ANSI X12 EDI Viewer", "Clear Viewer File List", "---", "View CSV File",
                              "View XML File", "View Parse Log", "View Map Log", "Mapping Tool",
                              "X12 File Information", "X12 File Compare", "X12 File De-Identifier",
                              "X12 Dazedi Zavora Examples", "X12 Dazedi Zavora Projects", "Data Dictionary",
                              "Information", "Documentation"}));
        QMenu* exitMenu = w->menuBar()->actions().at(1)->menu();
        QCOMPARE(texts(exitMenu->actions()), QStringList{"Quit Application"});
        QCOMPARE(exitMenu->actions().at(0)->statusTip(), QStringLiteral("Terminate This Application"));
        QCOMPARE(find(functions(*w), "Information")->statusTip(), QStringLiteral("Information about this system"));
        // The trailing blank is part of the expected tip text.
        QCOMPARE(find(functions(*w), "Documentation")->statusTip(),
                 QStringLiteral("Complete System Reference Manual "));
        QCOMPARE(find(functions(*w), "X12 File Compare")->statusTip(), QStringLiteral("X12 File Compare"));
    }

    // Only the listed items may be disabled; any other item turning disabled, or one of these
    // enabled, fails the comparison.
    void toolsNotBuiltAreVisibleButDisabled()
    {
        auto w = makeWindow(false);
        QStringList disabled;
        for (QAction* a : functions(*w)->actions())
            if (!a->isSeparator() && !a->isEnabled())
                disabled << a->text();
        QCOMPARE(disabled, (QStringList{"ANSI X12 EDI Viewer", "View CSV File", "View XML File", "Mapping Tool",
                                        "X12 File Information", "X12 File Compare", "X12 File De-Identifier",
                                        "X12 Dazedi Zavora Examples", "X12 Dazedi Zavora Projects",
                                        "Data Dictionary"}));
        // Toolbar actions are looked up by object name, which matches their text.
        QAction* view = w->findChild<QAction*>(QStringLiteral("View X12 File"));
        QVERIFY(view);
        QVERIFY(!view->isEnabled());
        QVERIFY(w->findChild<QAction*>(QStringLiteral("Dazedi Zavora"))->isEnabled());
    }

    // Built with a viewer so the toolbar view button is live.
    void toolbarButtonsInOrder()
    {
        auto w = makeWindow();
        auto* bar = w->findChild<QToolBar*>(QStringLiteral("toolbar"));
        QVERIFY(bar);
        QCOMPARE(texts(bar->actions()),
                 (QStringList{"Dazedi Zavora", "View X12 File", "Documentation", "Information", "Exit"}));
        QStringList tips, messages;
        for (QAction* a : bar->actions()) {
            tips << a->toolTip();
            messages << a->statusTip();
        }
        QCOMPARE(tips, (QStringList{"Dazedi Zavora", "View X12 File", "Documentation", "Information",
                                    "End Application"}));
        // Only the first two toolbar actions carry a status-bar message; the last three have none.
        QCOMPARE(messages, (QStringList{"Dazedi Zavora", "View X12 File", "", "", ""}));
        // The view button both triggers on click and opens a menu from its arrow; that menu is the
        // drop-down the later tests fill.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().at(1)));
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    }

    // The store is written before the window is built because the menu's list is read once at
    // construction.
    void menuRecentListComesFromTheStore()
    {
        // Keys are written out of order, and one path holds "&", to check ordering by key and
        // escaping.
        writeText(store(), "[Viewer-Files]\r\n2=/b/two.x12\r\n1=/a/R&D.x12\r\n26=/z.x12\r\n");
        auto w = makeWindow();
        // Entries come out by key, not by file order, key 26 is left out, "&" in a path is doubled
        // so it shows literally, and a separator goes before the list.
        QCOMPARE(texts(functions(*w)->actions(), true).mid(0, 6),
                 (QStringList{"X12 Parser", "ANSI X12 EDI Viewer", "---", "&1 /a/R&&D.x12", "&2 /b/two.x12",
                              "Clear Viewer File List"}));
        QAction* second = find(functions(*w), "&2 /b/two.x12");
        QCOMPARE(second->statusTip(), QStringLiteral("X12 Viewer Most Recently Used Files.."));
        // Choosing an entry hands its path to the viewer unchanged.
        second->trigger();
        QCOMPARE(viewed, std::vector<std::string>{"/b/two.x12"});
        // Choosing from the list does not reorder it.
        QCOMPARE(w->recentEntries().front(), std::string("/a/R&D.x12"));
    }

    // The store is written after the window exists, so a correct drop-down proves it rereads the
    // store on each aboutToShow.
    void viewerDropDownReadsTheStoreEachTime()
    {
        auto w = makeWindow();
        writeText(store(), "[Viewer-Files]\r\n1=/a/one.x12\r\n3=/a/three.x12\r\n21=/a/late.x12\r\n");
        // Emitting aboutToShow fills the menu without showing it.
        emit w->viewerDropDown()->aboutToShow();
        // Key 21 is left out while keys 1 and 3 show, so the gap at 2 does not stop the list.
        QCOMPARE(texts(w->viewerDropDown()->actions()), (QStringList{"/a/one.x12", "/a/three.x12"}));
        w->viewerDropDown()->actions().at(1)->trigger();
        QCOMPARE(viewed, std::vector<std::string>{"/a/three.x12"});

        // Despite its name this store holds 25 entries.
        std::string twenty = "[Viewer-Files]\r\n";
        for (int k = 1; k <= 25; ++k)
            twenty += std::to_string(k) + "=/x/" + std::to_string(k) + ".x12\r\n";
        writeText(store(), twenty);
        emit w->viewerDropDown()->aboutToShow();
        // Only 20 of the 25 entries appear, and the last one is key 20.
        QCOMPARE(w->viewerDropDown()->actions().size(), 20);
        w->viewerDropDown()->actions().at(19)->trigger();
        QCOMPARE(viewed.back(), std::string("/x/20.x12"));
    }

    // The parser drop-down reads the Database-Files section; a lone key 4 is still listed.
    void parserDropDownStartsTheDialogWithTheStoredSource()
    {
        auto w = makeWindow();
        writeText(store(), "[Database-Files]\r\n4=/in/claims.x12\r\n");
        emit w->parserDropDown()->aboutToShow();
        QCOMPARE(texts(w->parserDropDown()->actions()), QStringList{"/in/claims.x12"});
        w->parserDropDown()->actions().at(0)->trigger();
        // Choosing an entry opens the dialog once, with no type, the chosen path as source and
        // blank destination and options.
        QCOMPARE(dialogSeen.size(), std::size_t(1));
        QCOMPARE(dialogSeen[0].type, std::string());
        QCOMPARE(dialogSeen[0].source, std::string("/in/claims.x12"));
        QCOMPARE(dialogSeen[0].destination, kBlanks);
        QCOMPARE(dialogSeen[0].options, kBlanks);
    }

    void viewX12FileRecordsAndBecomesTheParserSource()
    {
        auto w = makeWindow();
        // The file chooser returns this path; the second trigger below gets no answer left and so
        // counts as cancelled.
        ui.fileAnswers = {std::string("/data/claims.x12")};
        w->findChild<QAction*>(QStringLiteral("View X12 File"))->trigger();
        // The chooser is titled, starts in the scratch folder and offers every file.
        QCOMPARE(ui.shown.at(0).title, std::string("Select X12 File"));
        QCOMPARE(ui.shown.at(0).text, folder->path().toStdString());
        QCOMPARE(ui.shown.at(0).extra, std::string("*.*"));
        QCOMPARE(viewed, std::vector<std::string>{"/data/claims.x12"});
        // A path viewed from the toolbar goes into the store as key 1.
        QCOMPARE(readText(store()), std::string("[Viewer-Files]\r\n1=/data/claims.x12\r\n"));
        // The menu's list was read at start and does not show it yet.
        QVERIFY(w->recentEntries().empty());

        // The toolbar parser action then offers the viewed file as its source.
        w->findChild<QAction*>(QStringLiteral("Dazedi Zavora"))->trigger();
        QCOMPARE(dialogSeen.at(0).source, std::string("/data/claims.x12"));

        // A cancelled choice clears the last viewed file and records nothing.
        w->findChild<QAction*>(QStringLiteral("View X12 File"))->trigger();
        QCOMPARE(w->lastViewedFile(), std::string());
        QCOMPARE(readText(store()), std::string("[Viewer-Files]\r\n1=/data/claims.x12\r\n"));
    }

    // Twenty-one stored entries check that the list grows past its previous length instead of
    // dropping the oldest.
    void menuViewerPutsTheFileOnTop()
    {
        std::string full = "[Viewer-Files]\r\n";
        for (int k = 1; k <= 21; ++k)
            full += std::to_string(k) + "=/x/" + std::to_string(k) + ".x12\r\n";
        writeText(store(), full);
        auto w = makeWindow();
        ui.fileAnswers = {std::string("/y/new.x12")};
        // Unlike the toolbar view button, the menu's viewer item also rebuilds the menu's list.
        find(functions(*w), "ANSI X12 EDI Viewer")->trigger();
        QCOMPARE(viewed, std::vector<std::string>{"/y/new.x12"});
        // The new file takes key 1 and every older entry moves down one, so key 21 becomes key 22.
        QCOMPARE(base::readProfileString(store(), app::kViewerFiles, "1"), std::string("/y/new.x12"));
        QCOMPARE(base::readProfileString(store(), app::kViewerFiles, "22"), std::string("/x/21.x12"));
        QVERIFY(find(functions(*w), "&1 /y/new.x12"));
        QVERIFY(find(functions(*w), "&22 /x/21.x12"));
    }

    // Both sections are present to show that clearing removes only Viewer-Files.
    void clearViewerFileListEmptiesBothLists()
    {
        writeText(store(), "[Database-Files]\r\n1=/in/a.x12\r\n[Viewer-Files]\r\n1=/x/1.x12\r\n");
        auto w = makeWindow();
        find(functions(*w), "Clear Viewer File List")->trigger();
        // The menu loses its entries and the separator before them.
        QCOMPARE(texts(functions(*w)->actions(), true).mid(0, 3),
                 (QStringList{"X12 Parser", "ANSI X12 EDI Viewer", "Clear Viewer File List"}));
        // The Database-Files section survives byte for byte.
        QCOMPARE(readText(store()), std::string("[Database-Files]\r\n1=/in/a.x12\r\n"));
        // A second window reading the same store confirms the clear reached disk, for both the
        // menu and the drop-down.
        auto again = makeWindow();
        QVERIFY(again->recentEntries().empty());
        emit again->viewerDropDown()->aboutToShow();
        QVERIFY(again->viewerDropDown()->actions().isEmpty());
    }

    // The toolbar and the menu item open the same page, one link each.
    void documentationOpensTheVendorPage()
    {
        auto w = makeWindow();
        w->findChild<QAction*>(QStringLiteral("Documentation"))->trigger();
        find(functions(*w), "Documentation")->trigger();
        QCOMPARE(system.urls, (std::vector<std::string>{"http://docs.test/xt7q0m52.htm", "http://docs.test/xt7q0m52.htm"}));
    }

    // The parse log does not exist here, so that item only shows one message and starts no editor.
    void logsOpenInTheEditorWhenPresent()
    {
        auto w = makeWindow();
        find(functions(*w), "View Parse Log")->trigger();
        QVERIFY(system.editorPaths.empty());
        QCOMPARE(ui.messages().size(), std::size_t(1));
        // The map log now exists, so its item opens it in the editor.
        writeText(folder->file("qzmap.log"), "x\r\n");
        find(functions(*w), "View Map Log")->trigger();
        QCOMPARE(system.editorPaths, std::vector<std::string>{folder->file("qzmap.log")});
    }

    // With starts failing, the editor is still tried for each log, then the window falls back to
    // its own modal viewer.
    void logsWithoutAnEditorOpenInTheOwnViewer()
    {
        auto w = makeWindow();
        system.startsSucceed = false;
        writeText(folder->file("parse.log"), "Vorn Software Model XT7Q0M52 X12 Parser Log\r\n");
        writeText(folder->file("qzmap.log"), "Vorn Software XT7Q0M52 Map Log\r\n");
        for (const char* item : {"View Parse Log", "View Map Log"}) {
            QString title, shown;
            // The handler is set before the trigger because the modal viewer blocks until closed.
            uitest::onNextModal([&](QWidget* d) {
                title = d->windowTitle();
                if (auto* text = d->findChild<QPlainTextEdit*>(QStringLiteral("text")))
                    shown = text->toPlainText();
            });
            find(functions(*w), QString::fromLatin1(item))->trigger();
            // The viewer is titled by the log's file name: parse.log for the parse item, qzmap.log
            // for the map item.
            QCOMPARE(title, QString::fromLatin1(item).endsWith(QStringLiteral("Parse Log")) ? QStringLiteral("parse.log")
                                                                                            : QStringLiteral("qzmap.log"));
            // The text must begin with the same prefix both logs were written with.
            QVERIFY2(shown.startsWith(QStringLiteral("Vorn Software")), qPrintable(shown));
        }
        QCOMPARE(system.editorPaths.size(), std::size_t(2));
        QVERIFY(ui.messages().empty()); // no "No text editor could be started"
    }

    // The toolbar Information reports the working directory as its data directory.
    void informationShowsTheDataDirectoryOfItsCaller()
    {
        auto w = makeWindow();
        QStringList shown;
        QString title;
        uitest::onNextModal([&](QWidget* d) {
            title = d->windowTitle();
            for (QLabel* l : d->findChildren<QLabel*>())
                shown << l->text();
            // The single Continue button closes the box.
            auto buttons = d->findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons[0]->text(), QStringLiteral("Continue"));
            buttons[0]->click();
        });
        w->findChild<QAction*>(QStringLiteral("Information"))->trigger();
        QCOMPARE(title, QStringLiteral("Information"));
        QVERIFY(shown.contains(QStringLiteral("     Model: XT7Q0M52")));
        QVERIFY(shown.contains(QStringLiteral("   Version: 1.22C-01")));
        QVERIFY(shown.contains(QStringLiteral("Subversion: 1.23B-22")));
        QVERIFY(shown.contains(QStringLiteral("Data Directory : ") + QDir::currentPath()));
        QVERIFY(shown.contains(QStringLiteral(" X12 Directory : ")));
    }

    // Setting startFolder keeps this startup as given, so the program location can differ from the
    // start folder.
    void informationFromTheMenuShowsTheProgramLocation()
    {
        app::Startup startup;
        startup.startFolder = folder->path().toStdString();
        startup.programLocation = "/elsewhere/x12";
        startup.hasProgramLocation = true;
        auto w = makeWindow(false, startup);
        QStringList shown;
        uitest::onNextModal([&](QWidget* d) {
            for (QLabel* l : d->findChildren<QLabel*>())
                shown << l->text();
        });
        find(functions(*w), "Information")->trigger();
        // From the menu, the data directory is the program location and the base directory is the
        // start folder.
        QVERIFY(shown.contains(QStringLiteral("Data Directory : /elsewhere/x12")));
        QVERIFY(shown.contains(QStringLiteral("Base Directory : ") + folder->path()));
    }

    // The window must be shown so that hiding it can be observed.
    void quitShowsTheClosingScreenThenEnds()
    {
        auto w = makeWindow();
        w->show();
        QMenu* exitMenu = w->menuBar()->actions().at(1)->menu();
        exitMenu->actions().at(0)->trigger();
        // The closing screen is a child of the window, found by object name.
        auto* screen = w->findChild<QDialog*>(QStringLiteral("closingScreen"));
        QVERIFY(screen);
        QVERIFY(screen->isVisible());
        QVERIFY(!screen->isModal());
        QVERIFY(screen->windowTitle().startsWith(QStringLiteral("Model 0M52 ")));
        // QTRY polls and runs the event loop, so the timed close can happen; the window must be
        // hidden within 5 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
        QVERIFY(!w->findChild<QDialog*>(QStringLiteral("closingScreen")) ||
                !w->findChild<QDialog*>(QStringLiteral("closingScreen"))->isVisible());
    }

    // The toolbar Exit hides the window at once, with no closing screen to wait for.
    void toolbarExitClosesAtOnce()
    {
        auto w = makeWindow();
        w->show();
        w->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
        QVERIFY(!w->isVisible());
    }

    void runFromTheWindowWritesParseLog()
    {
        auto w = makeWindow();
        // "Exit" in the dialog: the run ends with the empty conversion type.
        dialogAnswer = parser::DialogValues{"", kBlanks, kBlanks, kBlanks};
        find(functions(*w), "X12 Parser")->trigger();
        const std::string log = readText(folder->file("parse.log"));
        QVERIFY(log.find(" - Parameter 1 and 2 are empty. Start User Interface ") != std::string::npos);
        QVERIFY(log.find(" - Parameter 1 empty. ") != std::string::npos);
        // The first run finds no parse log, so it asks nothing.
        QVERIFY(ui.questions().empty()); // no earlier log to merge

        // A second run offers to merge the first log, default No.
        ui.yesNoAnswers = {true};
        // The second run starts from the toolbar and finds the first run's log.
        w->findChild<QAction*>(QStringLiteral("Dazedi Zavora"))->trigger();
        QCOMPARE(ui.questions(), std::vector<std::string>{"There is already a Parse.log. Add to it?"});
        QCOMPARE(ui.shown.back().title, std::string("Merge Parse Log?"));
        QCOMPARE(ui.shown.back().extra, std::string("default No"));
        // Answering yes keeps the first log inside the new one.
        const std::string merged = readText(folder->file("parse.log"));
        QVERIFY(merged.find(log) != std::string::npos);
    }

    void runFromTheWindowConvertsAFile()
    {
        // The sample comes from the test data folder; without it the test is skipped instead of
        // failing.
        const QString source = QStringLiteral(X12_TEST_DATA) + QStringLiteral("/x12/837p-uhin-5010-x222a1-simple.x12");
        if (!QFile::exists(source))
            QSKIP("no 837 sample in tests/data/x12");
        auto w = makeWindow();
        // Converts the sample into the scratch folder.
        dialogAnswer = parser::DialogValues{"X12,CSV", source.toStdString(), folder->path().toStdString(), "HO"};
        find(functions(*w), "X12 Parser")->trigger();
        const std::string log = readText(folder->file("parse.log"));
        // The log is printed when a check fails.
        QVERIFY2(log.find(" - Parse X12 to CSV.") != std::string::npos, log.c_str());
        QVERIFY2(log.find(" - Reading File : " + source.toStdString()) != std::string::npos, log.c_str());
    }

    // Each row gives the type and source the dialog returns and the status text expected after the
    // run.
    void theMessageBarSaysHowTheRunEnded_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        const QString sample = QStringLiteral(X12_TEST_DATA "/x12/837p-uhin-5010-x222a1-simple.x12");
        QTest::newRow("converted") << "X12,CSV" << sample << "1 file(s) converted, 0 failed - see parse.log";
        QTest::newRow("no such source") << "X12,CSV" << "/no/such/file.x12"
                                        << "0 file(s) converted, 1 failed - see parse.log: hh:mm:ss - The source "
                                           "does not exist : /no/such/file.x12";
        QTest::newRow("no conversion for the type")
            << "X12" << sample << "0 file(s) converted, 1 failed - see parse.log: hh:mm:ss <ERROR> No conversion is "
                                  "defined for the type X12";
        // An empty type ends the run with nothing converted and nothing failed.
        QTest::newRow("exit") << "" << sample << "0 file(s) converted, 0 failed - see parse.log";
    }

    // Started from the toolbar, so the run goes through the scripted dialog.
    void theMessageBarSaysHowTheRunEnded()
    {
        QFETCH(QString, type);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        auto w = makeWindow();
        dialogAnswer = parser::DialogValues{type.toStdString(), source.toStdString(), folder->path().toStdString(), "OW"};
        w->findChild<QAction*>(QStringLiteral("Dazedi Zavora"))->trigger();
        // Times differ from run to run: compare the text with the time left out.
        QString shown = w->statusBar()->currentMessage();
        // Every time stamp in the message becomes the literal "hh:mm:ss" so the row text can be
        // compared exactly.
        shown.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
        QCOMPARE(shown, expected);
    }

    // A batch startup brings every run parameter with it, so the dialog is never asked.
    void batchFromTheWindowRunsInMode0WithTheMeter()
    {
        const std::string source = X12_TEST_DATA "/x12/837p-uhin-5010-x222a1-simple.x12";
        app::Startup startup;
        startup.startFolder = folder->path().toStdString();
        startup.type = "X12,CSV";
        startup.source = source;
        startup.destination = folder->path().toStdString();
        startup.options = "HO";
        startup.batch = true;
        auto w = makeWindow(false, startup);
        // runBatch returns 0 when the run completes.
        QCOMPARE(w->runBatch(), 0);
        QVERIFY(dialogSeen.empty());
        // One progress window is opened, naming the source, and it is closed again.
        QCOMPARE(ui.progress.size(), std::size_t(1));
        QCOMPARE(ui.progress[0].title, std::string("Please Wait.."));
        QCOMPARE(ui.progress[0].text, "Loading File " + source);
        QVERIFY(ui.progress[0].closed);
        // The output takes the source's base name with a .csv extension in the destination folder.
        QVERIFY(QFile::exists(folder->path() + QStringLiteral("/837p-uhin-5010-x222a1-simple.csv")));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
