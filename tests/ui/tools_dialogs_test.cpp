// The utilities' windows: File Information, File Compare and the CSV viewer, driven the
// way a person drives them, and the main window's items that reach them.

#include "app/ui/main_window.h"
#include "app/ui/tools.h"
#include "support/fake_ui.h"
#include "tools/commands.h"
#include "tools/ui/csv_viewer_dialog.h"
#include "tools/ui/file_compare_dialog.h"
#include "tools/ui/file_information_dialog.h"
#include "ui_test_support.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

namespace {

// The interchange header shared by every file written below; it is 106 characters long, so when CR
// LF follows it the CR sits at zero-based position 106.
const std::string kIsa =
    "ISA*00*          *00*          *ZZ*SENDER         *ZZ*RECEIVER       *240101*1200*^*00501*000000001*0*P*:~";

// Binary mode keeps CR LF pairs as given; the temporary stream closes at the end of the statement,
// so the file is complete before its path is returned.
std::string write(const uitest::ScratchFolder& folder, const char* name, const std::string& text)
{
    const std::string path = folder.file(QString::fromLatin1(name));
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Looks up by objectName, so the dialogs must name buttons after captions such as "Select a File"
// or ">".
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }

// A tree's nodes, indented two blanks per level, as the command lines print them.
void dump(QTreeWidgetItem* item, int depth, std::string& out)
{
    // At depth 2 a node gets four leading blanks; children follow their parent, depth first.
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + item->text(0).toStdString() + "\n";
    for (int i = 0; i < item->childCount(); ++i)
        dump(item->child(i), depth + 1, out);
}

// Every top-level item starts at depth 0, so the text begins with the root line, which the
// byte-order-mark test lines up with the command's output.
std::string dump(QTreeWidget* tree)
{
    std::string out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dump(tree->topLevelItem(i), 0, out);
    return out;
}

} // namespace

class ToolsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void fileInformationShowsResultsTreeAndControlCharacters()
    {
        uitest::ScratchFolder folder;
        const std::string path = write(folder, "claims.x12",
                                       kIsa + "\r\nST*837*1~\r\nSBR*P~\r\nCLM*A*100.00~\r\nCLM*B*250.50~\r\n"
                                              "SV2*1*HC*1~\r\nSE*5*1~\r\nIEA*1*1~\r\n");
        x12test::FakeUi ui;
        // The first Select gets path and the second gets nullopt, the cancel used at the end of
        // the test.
        ui.fileAnswers = {path, std::nullopt};
        // Acts as the parent whose title takes the chosen tree node's text, checked after the node
        // is chosen.
        QWidget mainWindow;
        toolsui::FileInformationDialog d(ui, folder.path().toStdString(), &mainWindow);
        QCOMPARE(d.windowTitle(), QStringLiteral("X12 File Information"));
        // One click both asks for the file and analyses it; the chooser starts in the folder
        // passed to the constructor.
        button(&d, "Select a File")->click();
        QCOMPARE(ui.shown.at(0).title, std::string("Select X12 File"));
        QCOMPARE(ui.shown.at(0).text, folder.path().toStdString());
        QStringList values;
        for (QLabel* l : d.values())
            values << l->text();
        // 2 and 350.5 agree with the two CLM segments and 100.00 + 250.50; the first value counts
        // interchanges, 2 in the byte-order-mark test.
        QCOMPARE(values, (QStringList{"1", "2", "350.5", "0", "0", "1", "1"}));
        // Positions are zero-based byte offsets: the CR and LF right after the 106-character ISA
        // sit at 106 and 107.
        QVERIFY(d.controlList()->toPlainText().startsWith("Character(13):Position(106)\nCharacter(10):Position(107)\n"));
        QCOMPARE(d.tree()->topLevelItemCount(), 1);
        QTreeWidgetItem* root = d.tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QString::fromStdString(path));
        // Node 0 of the root is the interchange header line, as the next test shows, so ISA is
        // node 1 and opens expanded.
        QCOMPARE(root->child(1)->text(0), QStringLiteral("ISA"));
        QVERIFY(root->child(1)->isExpanded());
        // Choosing a node sets the parent window's title to that node's text.
        d.tree()->setCurrentItem(root->child(1));
        QCOMPARE(mainWindow.windowTitle(), QStringLiteral("ISA"));

        // A cancelled choice: empty results under an empty root.
        button(&d, "Select a File")->click();
        // The root is still there after the cancel, and no message is shown for it.
        QCOMPARE(d.tree()->topLevelItemCount(), 1);
        QCOMPARE(d.values().at(1)->text(), QStringLiteral("0"));
        QVERIFY(ui.messages().empty());
    }

    // The window shows the tree the command line prints, also for a file that starts with a
    // byte-order mark (its first interchange had no node and later ones were numbered low).
    void fileInformationTreeOfAByteOrderMarkFile()
    {
        uitest::ScratchFolder folder;
        const std::string one = kIsa + "\r\nST*835*1~\r\nCLP*A*1*100*80~\r\nSVC*HC:1*100*80~\r\nSE*4*1~\r\nIEA*1*1~\r\n";
        // Two copies of the same interchange follow the byte-order mark.
        const std::string path = write(folder, "bom.x12", "\xEF\xBB\xBF" + one + one);
        x12test::FakeUi ui;
        toolsui::FileInformationDialog d(ui, folder.path().toStdString(), nullptr);
        d.show();
        d.analyse(path);
        QTreeWidgetItem* root = d.tree()->topLevelItem(0);
        // Three nodes per interchange: the header line, ISA and IEA.
        QCOMPARE(root->childCount(), 6);
        QCOMPARE(root->child(0)->text(0), QStringLiteral("INTERCHANGE CONTROL HEADER          1"));
        QCOMPARE(root->child(1)->text(0), QStringLiteral("ISA"));
        // Under each ISA node the second child is the set; sets are numbered across the file, so
        // the second interchange's set is 2.
        QCOMPARE(root->child(1)->child(1)->text(0), QStringLiteral("ST_         1"));
        QCOMPARE(root->child(2)->text(0), QStringLiteral("IEA"));
        QCOMPARE(root->child(3)->text(0), QStringLiteral("INTERCHANGE CONTROL HEADER          2"));
        QCOMPARE(root->child(4)->child(1)->text(0), QStringLiteral("ST_         2"));
        QVERIFY(root->child(4)->child(1)->isExpanded());
        QCOMPARE(d.values().at(0)->text(), QStringLiteral("2"));

        std::ostringstream out, err;
        // The command returns 0 and prints other lines before the tree, so the dump is compared
        // from the line holding the file path onward.
        QCOMPARE(tools::runInfoCommand({path}, out, err), 0);
        const std::string printed = out.str();
        QCOMPARE(dump(d.tree()), printed.substr(printed.find(path + "\n")));

        toolsui::FileCompareDialog c(ui, folder.path().toStdString(), nullptr);
        // Comparing a file with itself still fills the listing but leaves the report empty.
        c.compare(path, path);
        QCOMPARE(c.listing()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Segment ISA"));
        QCOMPARE(c.report()->toPlainText(), QString());
        QVERIFY(ui.messages().empty());
    }

    void fileCompareListsBothFilesAndReportsDifferences()
    {
        uitest::ScratchFolder folder;
        // The compare file lacks the SE and differs in the NM1 name; neither file has CR LF.
        const std::string base = write(folder, "base.x12", kIsa + "NM1*IL*1*DOE~SE*2*1~");
        const std::string other = write(folder, "other.x12", kIsa + "NM1*IL*1*ROE~");
        x12test::FakeUi ui;
        // Both choosers open from one click and take these answers in order: base first, then the
        // file to compare.
        ui.fileAnswers = {base, other};
        QWidget mainWindow;
        toolsui::FileCompareDialog d(ui, "/start", &mainWindow);
        QCOMPARE(d.windowTitle(), QStringLiteral("X12 File Compare"));
        button(&d, "Select a File")->click();
        QCOMPARE(ui.shown.at(0).title, std::string("Select the Base X12 File"));
        QCOMPARE(ui.shown.at(1).title, std::string("Select the X12 File to Compare to the Base File"));
        // The second chooser also starts in the folder passed to the constructor.
        QCOMPARE(ui.shown.at(1).text, std::string("/start"));
        // One report line for the differing NM1 value, one for the SE found only in the base,
        // named with its file.
        QCOMPARE(d.report()->toPlainText(),
                 QString::fromStdString("NM14 Source DOE Comparison ROE\nExtra Segment SE - Base File:" + base + "\n"));
        QCOMPARE(d.listing()->topLevelItemCount(), 2);
        QCOMPARE(d.listing()->topLevelItem(0)->text(0), QString::fromStdString("Base File:" + base));
        QCOMPARE(d.listing()->topLevelItem(1)->text(0), QString::fromStdString("Compare File:" + other));
        // Choosing a node of the comparison tree sets the parent's title, as in the information
        // dialog.
        QTreeWidgetItem* data = d.comparison()->topLevelItem(0)->child(0);
        QCOMPARE(data->text(0), QStringLiteral("Segment Data"));
        d.comparison()->setCurrentItem(data);
        QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Segment Data"));
    }

    void csvViewerWalksRecordsAndColumns()
    {
        tools::CsvGrid grid;
        // Record 1 is the header row A,B,C; the labels below report three columns and three
        // records.
        grid.openBytes("A,B,C\r\n1,2,3\r\n");
        toolsui::CsvViewerDialog d(grid, "/data/out.csv");
        QCOMPARE(d.windowTitle(), QStringLiteral("View CSV File"));
        QCOMPARE(d.label("title")->text(), QStringLiteral("Record File Data"));
        QCOMPARE(d.label("totalColumns")->text(), QStringLiteral("Total Columns = 3"));
        QCOMPARE(d.label("totalRecords")->text(), QStringLiteral("Total Records = 3"));
        QCOMPARE(d.label("currentColumn")->text(), QStringLiteral("Current Column = "));
        QCOMPARE(d.label("cellReference")->text(), QStringLiteral("Column/Row"));
        QCOMPARE(d.list()->model()->rowCount(), 3);
        // Records are 1-based, and ">" moves to record 2, whose first column holds 1.
        button(&d, ">")->click();
        QCOMPARE(d.label("currentRecord")->text(), QStringLiteral("Current Record = 2"));
        QCOMPARE(d.list()->model()->index(0, 0).data().toString(), QStringLiteral("1"));
        // Choosing the second row names column B from the header record and makes column 2
        // current.
        d.list()->setCurrentIndex(d.list()->model()->index(1, 0));
        QCOMPARE(d.label("header")->text(), QStringLiteral("B"));
        QCOMPARE(d.label("cellReference")->text(), QStringLiteral("Column=B Row=2"));
        QCOMPARE(d.label("currentColumn")->text(), QStringLiteral("Current Column = 2"));
        button(&d, "Header")->click();
        QCOMPARE(d.label("header")->text(), QStringLiteral("Header Display Off"));
        // Go To Record clamps its entry, so 0 goes to record 1 and 99 goes to the last record, 3.
        d.recordEntry()->setText("0");
        button(&d, "Go To Record")->click();
        QCOMPARE(d.viewer().record(), std::size_t{1});
        QCOMPARE(d.label("cellReference")->text(), QStringLiteral("Column=B Row=1"));
        d.recordEntry()->setText("99");
        button(&d, "Go To Record")->click();
        QCOMPARE(d.viewer().record(), std::size_t{3});
        // "<" stops at the first record: 3, 2, 1, 1.
        button(&d, "<")->click();
        button(&d, "<")->click();
        button(&d, "<")->click();
        QCOMPARE(d.viewer().record(), std::size_t{1});
    }

    void csvViewerSaysWhatItCannotShow()
    {
        tools::CsvGrid noEnd;
        // Lines end in LF only, so the status line says that no record is shown.
        noEnd.openBytes("a,b\nc,d\n");
        toolsui::CsvViewerDialog d(noEnd, "/data/unix.csv");
        QCOMPARE(d.label("status")->text(), QStringLiteral("This file has no carriage return: no record of it is shown."));
        tools::CsvGrid wide;
        const std::string line = std::string(100000, ',') + "\r\n"; // the grid reads it in place
        // 100000 commas make 100001 fields, each shown as a list row, and the status line then
        // shows the path.
        wide.openBytes(line);
        toolsui::CsvViewerDialog w(wide, "/data/wide.csv");
        QCOMPARE(w.list()->model()->rowCount(), 100001);
        QCOMPARE(w.label("status")->text(), QStringLiteral("/data/wide.csv"));
    }

    void mainWindowReachesTheUtilities()
    {
        uitest::ScratchFolder folder;
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        appui::Shell shell;
        shell.startup.startFolder = folder.path().toStdString();
        shell.startup.programLocation = shell.startup.startFolder;
        shell.startup.hasProgramLocation = true;
        appui::MainWindow w(shell, ui, system, appui::availableTools(), app::ProgramSettings());
        // The utilities sit in the first menu of the menu bar.
        QMenu* functions = w.menuBar()->actions().at(0)->menu();
        QStringList enabled;
        // Only enabled items that are not separators are collected.
        for (QAction* a : functions->actions())
            if (a->isEnabled() && !a->isSeparator())
                enabled << a->text();
        for (const char* item : {"View CSV File", "View Parse Log", "View Map Log", "X12 File Information",
                                 "X12 File Compare", "X12 File De-Identifier"})
            QVERIFY2(enabled.contains(QString::fromLatin1(item)), item);

        // The de-identifier asks for its file in the program location; a cancel writes nothing.
        for (QAction* a : functions->actions())
            if (a->text() == QStringLiteral("X12 File De-Identifier"))
                a->trigger();
        // The chooser's start folder is the program location set above, which here equals the
        // start folder.
        QCOMPARE(ui.shown.back().title, std::string("Select X12 File to de-identify"));
        QCOMPARE(ui.shown.back().text, folder.path().toStdString());

        // Logs: a missing one is said, an existing one goes to the editor.
        w.viewLog(QStringLiteral("qzmap.log"));
        // A missing log gives a message naming its full path in the program folder, and nothing
        // goes to the editor.
        QCOMPARE(ui.messages().back(), folder.file("qzmap.log") + " does not exist yet.");
        write(folder, "parse.log", "log\r\n");
        w.viewLog(QStringLiteral("parse.log"));
        // The existing log goes to the editor once, by its full path.
        QCOMPARE(system.editorPaths, std::vector<std::string>{folder.file("parse.log")});
    }
};

QTEST_MAIN(ToolsDialogsTest)
#include "tools_dialogs_test.moc"
