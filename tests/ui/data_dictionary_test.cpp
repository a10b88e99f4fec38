// The Data Dictionary's window and dialogs driven as a person drives them: registering a
// table, building it, adding, showing and editing an entry, importing a map, and the main
// window's item that opens it. Also the desktop keychain as this machine has it.

#include "app/program_settings.h"
#include "app/ui/main_window.h"
#include "app/ui/tools.h"
#include "platform/qt/keychain_password_store.h"
#include "support/fake_ui.h"
#include "tools/data_dictionary.h"
#include "tools/ui/data_dictionary_window.h"
#include "tools/ui/dictionary_field_dialog.h"
#include "tools/ui/dictionary_table_dialog.h"
#include "ui_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <map>

namespace {

using tools::DictionaryColumn;

// Stands in for the password store and keeps each table's password in memory, so a test can
// compare exactly what was handed over; a second store for the same table overwrites the first.
// Returning an empty string reports success, as the keychain test below reads an empty reply.
struct RecordingStore : tools::PasswordStore {
    std::map<std::string, std::string> kept;
    std::string store(const std::string& table, const std::string& password) override
    {
        kept[table] = password;
        return {};
    }
};

// Looks a push button up by its object name; a null result is what the tests use to assert that a
// form has no such button.
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }

// Flattens a tree depth first, each item before its children, indenting two spaces per level: a
// child of "Primary Table" comes out as "  Options". A single top-level item with empty text gives
// {""}, which is how a blank right-hand tree is checked.
QStringList treeTexts(QTreeWidget* tree)
{
    QStringList out;
    // Held in a std::function so the lambda can call itself for each child; it appends to out by
    // reference.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        out << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

// Reads the whole file in binary so "\r\n" line ends survive for the byte-level searches; a file
// that can't be opened gives an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

class DataDictionaryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::ScratchFolder> folder;
    // Records every message and question the code shows and hands out scripted yes/no and file
    // answers in order.
    x12test::FakeUi ui;
    // Shared because the window takes a shared_ptr; the test keeps its own handle to read kept
    // afterwards.
    std::shared_ptr<RecordingStore> passwords;

    std::string dir() const { return folder->path().toStdString(); }

private slots:
    // Runs before every test so each one gets a new folder, an empty message log and an empty
    // password map, and nothing carries over from an earlier test.
    void init()
    {
        folder = std::make_unique<uitest::ScratchFolder>();
        ui = x12test::FakeUi();
        passwords = std::make_shared<RecordingStore>();
    }
    void cleanup() { folder.reset(); }

    // One window is driven through the whole life of a table; each step's effect is checked in the
    // trees before the next step relies on it.
    void fromRegistrationToAnEditedEntry()
    {
        toolsui::DataDictionaryWindow w(ui, passwords, dir());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Data Dictionary"));
        QVERIFY(!w.isModal());
        QCOMPARE(treeTexts(w.leftTree()), (QStringList{"Primary Table", "  Create a Primary Table", "  Options"}));
        QCOMPARE(treeTexts(w.rightTree()), QStringList{""});

        // The hook must be installed before the choice, because the dialog runs modally and the
        // choice blocks until it closes.
        uitest::onNextModal([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Create a Primary Table"));
            d->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("pw"));
            d->findChild<QLineEdit*>(QStringLiteral("User"))->setText(QStringLiteral("me"));
            button(d, "Create Table")->click();
        });
        QVERIFY(w.chooseLeft(QStringLiteral("Create a Primary Table")));
        // Lets queued events, such as the tree being rebuilt after the dialog closes, run before
        // the trees are read.
        QTest::qWait(20);
        // The password goes to the store, and only there, under a key made from the folder and the
        // default table name.
        QCOMPARE(passwords->kept,
                 (std::map<std::string, std::string>{{tools::passwordKey(dir(), "Data_Dictionary"), "pw"}}));
        const std::string ini = slurp(folder->file(QStringLiteral("test1.ini")));
        // The settings file is written with CRLF line ends; the user is saved but the Password key
        // is left empty, and the password text appears nowhere in the file.
        QVERIFY(ini.find("User=me\r\nPassword=\r\n") != std::string::npos);
        QVERIFY(ini.find("pw") == std::string::npos);
        QCOMPARE(treeTexts(w.leftTree()), (QStringList{"Primary Table", "  Data_Dictionary",
                                                       "    Build Table for Data_Dictionary", "  Options"}));

        // Building swaps the build item for a field count, which starts at 0, and an item for
        // adding fields.
        QVERIFY(w.chooseLeft(QStringLiteral("Build Table for Data_Dictionary")));
        QTest::qWait(20);
        QCOMPARE(treeTexts(w.leftTree()), (QStringList{"Primary Table", "  Data_Dictionary", "    Available Fields (0)",
                                                       "    Add Field to Data_Dictionary", "  Options"}));

        uitest::onNextModal([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Add Field"));
            d->findChild<QLineEdit*>(QStringLiteral("FIELDNAME"))->setText(QStringLiteral("CLAIMID"));
            d->findChild<QLineEdit*>(QStringLiteral("SEGMENT"))->setText(QStringLiteral("CLP"));
            d->findChild<QLineEdit*>(QStringLiteral("PREVSEGQ"))->setText(QStringLiteral("P"));
            button(d, "Add")->click();
        });
        QVERIFY(w.chooseLeft(QStringLiteral("Add Field to Data_Dictionary")));
        QTest::qWait(20);
        QVERIFY(w.leftTree()->findItems(QStringLiteral("Available Fields (1)"), Qt::MatchRecursive).size() == 1);

        // A click on the entry shows its details on the right.
        QTreeWidgetItem* item =
            w.leftTree()->findItems(QStringLiteral("(1-Data_Dictionary) CLAIMID"), Qt::MatchRecursive).value(0);
        QVERIFY(item);
        // A real mouse click at the item's centre, sent to the viewport, so the window reacts as
        // it does to a person.
        QTest::mouseClick(w.leftTree()->viewport(), Qt::LeftButton, {}, w.leftTree()->visualItemRect(item).center());
        // The right tree lists the entry as root, then a label and its value for each column
        // filled in; only the three columns typed in the form appear here.
        QCOMPARE(treeTexts(w.rightTree()),
                 (QStringList{"(1-Data_Dictionary) CLAIMID", "  Field Name", "    CLAIMID", "  Segment", "    CLP",
                              "  Previous Segment Qualifier", "    P"}));

        // Its root opens the edit form; afterwards the right tree is empty again.
        uitest::onNextModal([](QWidget* d) {
            // The edit form opens with the stored values already in place.
            QCOMPARE(d->windowTitle(), QStringLiteral("Edit Field in Data_Dictionary"));
            QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("SEGMENT"))->text(), QStringLiteral("CLP"));
            d->findChild<QLineEdit*>(QStringLiteral("FIELDNAME"))->setText(QStringLiteral("PAYERCLAIMID"));
            button(d, "Update")->click();
        });
        // Opens the edit form for whatever entry the right tree is showing.
        w.chooseEntryShown();
        QTest::qWait(20);
        QCOMPARE(treeTexts(w.rightTree()), QStringList{""});
        QVERIFY(
            w.leftTree()->findItems(QStringLiteral("(1-Data_Dictionary) PAYERCLAIMID"), Qt::MatchRecursive).size() ==
            1);
        // The whole flow, from creating to editing, shows no message at all.
        QVERIFY(ui.messages().empty());
    }

    void tableDialogFormsAndTheMapImport()
    {
        // With no settings given the dialog is the create form, filled with defaults.
        toolsui::DictionaryTableDialog create(ui, *passwords, dir(), std::nullopt);
        QCOMPARE(create.windowTitle(), QStringLiteral("Create a Primary Table"));
        QCOMPARE(create.information()->text(), QStringLiteral("Create a Primary Table A"));
        QCOMPARE(create.entry("Table Name")->text(), QStringLiteral("Data_Dictionary"));
        QVERIFY(!create.entry("Table Name")->isReadOnly());
        QCOMPARE(create.entry("File")->text(), QStringLiteral("Data_Dictionary"));
        QCOMPARE(create.entry("Folder")->text(), QStringLiteral("/dd"));
        QCOMPARE(create.entry("Password")->echoMode(), QLineEdit::Password);
        QStringList types;
        for (int i = 0; i < create.databaseType()->count(); ++i)
            types << create.databaseType()->itemText(i);
        // The database types in this order, with DBF chosen at the start.
        QCOMPARE(types, (QStringList{"DBF", "MSSQL", "MySQL", "MySQLCloud", "Oracle", "Access"}));
        QCOMPARE(create.databaseType()->currentText(), QStringLiteral("DBF"));
        QCOMPARE(treeTexts(create.functions()),
                 (QStringList{"Import", "  Import Map", "  Import Table", "Export", "  Export Map", "  Export Table"}));
        // Only the map import acts; the rest are shown disabled.
        QStringList disabled;
        // The "*" wildcard with MatchRecursive visits every item at every level, so disabled lists
        // them in tree order.
        for (QTreeWidgetItem* i :
             create.functions()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (!(i->flags() & Qt::ItemIsEnabled))
                disabled << i->text(0);
        QCOMPARE(disabled, (QStringList{"Import Table", "Export Map", "Export Table"}));
        QVERIFY(button(&create, "Exit"));

        // A name with a slash would put the table outside the folder: refused, dialog stays.
        create.entry("Table Name")->setText(QStringLiteral("../x"));
        // Shown first, so that isVisible afterwards tells whether the click closed it.
        create.show();
        button(&create, "Create Table")->click();
        QVERIFY(create.isVisible());
        QCOMPARE(ui.messages(), std::vector<std::string>{"Can't use ../x as a Table Name"});

        // Fields are positional: name first, then file; the last one is the folder that the
        // "Folder" entry shows.
        auto t = tools::TableSettings{"CLAIMS", "claims_file", "", "", "", "", "", "", "/dd"};
        // A table must be registered and built before an update form or an import can use it.
        QVERIFY(tools::registerTable(ui, *passwords, dir(), t));
        QVERIFY(tools::buildDictionaryTable(ui, dir(), "CLAIMS"));
        // Given settings, the dialog becomes the update form: titled with the table name, with the
        // name read-only.
        toolsui::DictionaryTableDialog update(ui, *passwords, dir(), tools::readTableSettings(dir(), "CLAIMS"));
        QCOMPARE(update.windowTitle(), QStringLiteral("CLAIMS"));
        QVERIFY(update.entry("Table Name")->isReadOnly());
        QCOMPARE(update.entry("File")->text(), QStringLiteral("claims_file"));
        QVERIFY(button(&update, "Update Table"));
        QVERIFY(!button(&update, "Create Table"));

        const std::string map = folder->file(QStringLiteral("835.cfg"));
        // Two FIELD lines in CRLF, so the import should yield two records.
        std::ofstream(map, std::ios::binary) << "FIELD=CLAIMID,16,CLP,,,1\r\nFIELD=PAID,10,CLP,,,4\r\n";
        update.entry("Folder")->setText(folder->path());
        // Cleared so that titles() lists only what the import shows.
        ui.shown.clear();
        // The answers are used in order: yes to the confirmation, then the map file for the
        // picker.
        ui.yesNoAnswers = {true};
        ui.fileAnswers = {map};
        update.chooseFunction(QStringLiteral("Import Map"));
        QCOMPARE(ui.titles(), (std::vector<std::string>{"Import Map?", "Select a Map File"}));
        // The file picker opens on dir(), the folder just typed into the Folder entry.
        QCOMPARE(ui.shown.at(1).text, dir());
        // The import writes one record per FIELD line into the table's file, in file order: record
        // 1 holds PAID.
        const auto read = tools::readDbaseTable(tools::dictionaryTablePath(dir(), "CLAIMS"));
        QCOMPARE(read.table.records.size(), std::size_t(2));
        QCOMPARE(read.table.records[1][0], std::string("PAID"));
        // Export Map is disabled, so choosing it shows nothing: the count stays at the import's
        // two.
        update.chooseFunction(QStringLiteral("Export Map"));
        QCOMPARE(ui.shown.size(), std::size_t(2));
    }

    void fieldDialogLabelsBuffersAndRefusals()
    {
        QVERIFY(tools::registerTable(ui, *passwords, dir(), {"T", "", "", "", "", "", "", "", ""}));
        QVERIFY(tools::buildDictionaryTable(ui, dir(), "T"));
        toolsui::DictionaryFieldDialog d(ui, dir(), "T");
        QStringList labels;
        // findChildren returns labels in creation order, so this list also checks the form's
        // layout order; most labels carry a trailing space.
        for (QLabel* l : d.findChildren<QLabel*>())
            labels << l->text();
        QCOMPARE(labels, (QStringList{"Field Name ",
                                      "Width ",
                                      "Description ",
                                      "Conditional Field ",
                                      "Toggle Field ",
                                      "Transaction ",
                                      "Segment ",
                                      "Qualifier ",
                                      "Position ",
                                      "Previous Segment ",
                                      "Qualifier",
                                      "Position",
                                      "Element Position ",
                                      "Sub-Element Position ",
                                      "Level ",
                                      "Occurrence ",
                                      "Service Line Number ",
                                      "Data Starting Position ",
                                      "Function ",
                                      "Type "}));
        // The expected maximum length of each entry that has one set, by column.
        const std::pair<DictionaryColumn, int> buffers[] = {
            {DictionaryColumn::FieldName, 120}, {DictionaryColumn::Desc, 255},    {DictionaryColumn::Width, 16},
            {DictionaryColumn::CondField, 120}, {DictionaryColumn::TField, 120},  {DictionaryColumn::Function, 255},
            {DictionaryColumn::Segment, 5},     {DictionaryColumn::PrevSegQp, 5}, {DictionaryColumn::Level, 5},
        };
        for (const auto& [column, length] : buffers)
            QCOMPARE(d.entry(column)->maxLength(), length);
        d.show();
        // Clicked with nothing typed: refused with a message, and the form stays open.
        button(&d, "Add")->click();
        QVERIFY(d.isVisible());
        QCOMPARE(ui.messages(), std::vector<std::string>{"Can't add Blank Field Name"});

        // An imported value longer than its entry's buffer survives an edit.
        tools::FieldEntry e;
        e[DictionaryColumn::FieldName] = "X";
        e[DictionaryColumn::SegQual] = "PRIMARYQUAL";
        // Passing a row number and an entry gives the edit form, filled from e.
        toolsui::DictionaryFieldDialog edit(ui, dir(), "T", 1, e);
        QCOMPARE(edit.entry(DictionaryColumn::SegQual)->text(), QStringLiteral("PRIMARYQUAL"));

        // Without its table file the add form does not open.
        ui.shown.clear();
        // addField looks for the table's .dbf in the folder first; if it is missing it returns
        // false and opens no form.
        QVERIFY(!toolsui::addField(ui, dir(), "GONE", nullptr));
        QCOMPARE(ui.messages(), std::vector<std::string>{"Cant find " + folder->file(QStringLiteral("GONE.dbf"))});
    }

    // The Options item opens a modal dialog whose only push button is Exit.
    void optionsHasOnlyExit()
    {
        toolsui::DataDictionaryWindow w(ui, passwords, dir());
        bool seen = false;
        uitest::onNextModal([&seen](QWidget* d) {
            seen = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Options"));
            QCOMPARE(d->findChildren<QPushButton*>().size(), qsizetype(1));
            button(d, "Exit")->click();
        });
        QVERIFY(w.chooseLeft(QStringLiteral("Options")));
        // Without this flag, a dialog that never appeared would leave the checks inside the hook
        // unrun, and the test would pass.
        QVERIFY(seen);
    }

    void mainWindowItemOpensTheWindowOnTheStartFolder()
    {
        // Registered before the main window is built, so the window opened from the menu must list
        // it.
        QVERIFY(tools::registerTable(ui, *passwords, dir(), {"FROMMENU", "", "", "", "", "", "", "", ""}));
        appui::Shell shell;
        shell.startup.startFolder = dir();
        x12test::FakeSystem system;
        appui::MainWindow main(shell, ui, system, appui::availableTools(), app::ProgramSettings());
        QAction* item = nullptr;
        // The item is found by its text in the menu bar's first menu; if two items matched, the
        // last would win.
        for (QAction* a : main.menuBar()->actions().at(0)->menu()->actions())
            if (a->text() == QStringLiteral("Data Dictionary"))
                item = a;
        QVERIFY(item && item->isEnabled());
        item->trigger();
        // The window opens as a child of the main window, which is how it is found here.
        auto* w = main.findChild<toolsui::DataDictionaryWindow*>();
        QVERIFY(w && w->isVisible());
        QVERIFY(!w->isModal());
        QVERIFY(treeTexts(w->leftTree()).contains(QStringLiteral("  FROMMENU")));
        button(w, "Exit")->click();
        // Polled, because pressing Exit removes the window through a deferred delete rather than
        // at once.
        QTRY_VERIFY(!main.findChild<toolsui::DataDictionaryWindow*>());
    }

    void theDesktopKeychainKeepsThePasswordOrSaysWhyNot()
    {
        // The service name includes the process id, so runs in parallel use separate keychain
        // entries.
        platform::qt::KeychainPasswordStore store(
            QStringLiteral("x12toolkit test ") + QString::number(QCoreApplication::applicationPid()), 5000);
        QElapsedTimer clock;
        clock.start();
        // An empty reply means the password was kept; otherwise it holds the reason.
        const std::string why = store.store("TABLE", "pw");
        // Even a keychain that hangs must give up well within this bound.
        QVERIFY(clock.elapsed() < 20000);
        if (why.empty()) {
            // Read back to prove it was kept, then removed so nothing is left in the real
            // keychain.
            QCOMPARE(store.read("TABLE"), std::string("pw"));
            store.remove("TABLE");
        } else {
            // A keychain that refuses does not fail the test; the reason is logged.
            qInfo("the keychain did not keep the password: %s", why.c_str());
            // Where no session bus runs there is no keychain to ask, and the message says so.
            const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
            // Only when there is neither a session bus address nor a bus socket in the runtime
            // folder must the reason be the no-service message.
            if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
                (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus"))))
                QCOMPARE(why, std::string(platform::qt::KeychainPasswordStore::kNoService));
        }
    }

    // The update form is filled from the registered settings, and pressing Update Table saves the
    // edits and closes the form.
    void updateTableSavesTheEditsAndCloses()
    {
        QVERIFY(tools::registerTable(ui, *passwords, dir(),
                                     tools::TableSettings{"CLAIMS", "claims_file", "drv", "srv", "dsn", "me", "", "opt",
                                                          "/dd/claims"}));
        toolsui::DictionaryTableDialog update(ui, *passwords, dir(), tools::readTableSettings(dir(), "CLAIMS"));
        // The form shows what is registered.
        QCOMPARE(update.entry("Driver")->text(), QStringLiteral("drv"));
        QCOMPARE(update.entry("Folder")->text(), QStringLiteral("/dd/claims"));
        update.show();
        update.entry("Server")->setText(QStringLiteral("db.example"));
        update.entry("User")->setText(QStringLiteral("clerk"));
        update.entry("Password")->setText(QStringLiteral("n3w"));
        button(&update, "Update Table")->click();
        // Updating closes the dialog as accepted.
        QVERIFY(!update.isVisible());
        QCOMPARE(update.result(), int(QDialog::Accepted));
        const tools::TableSettings saved = tools::readTableSettings(dir(), "CLAIMS");
        QCOMPARE(saved.server, std::string("db.example"));
        QCOMPARE(saved.user, std::string("clerk"));
        QCOMPARE(saved.driver, std::string("drv")); // untouched entries keep their values
        QCOMPARE(saved.directory, std::string("/dd/claims"));
        // The new password is not written to the settings file; it goes to the store alone, under
        // the CLAIMS key.
        QVERIFY(slurp(folder->file(QStringLiteral("test1.ini"))).find("n3w") == std::string::npos);
        QCOMPARE(passwords->kept, (std::map<std::string, std::string>{{tools::passwordKey(dir(), "CLAIMS"), "n3w"}}));
        QVERIFY(ui.messages().empty());
    }
};

// QTEST_MAIN supplies main and runs each private slot; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DataDictionaryTest)
#include "data_dictionary_test.moc"
