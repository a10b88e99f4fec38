// The "Parser Mapping Tool" dialog: Generate driven through its own dialogs with scripted
// answers, the written map, the file list, Review and the explanation panel, Notepad.

#include "mapping/generator.h"
#include "mapping/ui/mapping_tool_dialog.h"
#include "support/fake_ui.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <sstream>

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns the first push button whose text matches exactly, or nullptr.
QPushButton* buttonWithText(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Item texts in list order.
QStringList items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Relative file names rely on the scratch folder being the working directory while it exists, as
// the later folder.file reads show.
class MappingToolTest : public QObject {
    Q_OBJECT

private slots:
    void generateWritesTheMapAndListsIt()
    {
        uitest::ScratchFolder folder;
        // A map already in the folder, to check that the list shows it before Generate.
        std::ofstream("old.cfg", std::ios::binary) << "KEYFIELD=CLP\r\nFIELD=CLAIMID,16,CLP,,,1\r\n";
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        // "Generate New Map?" yes, no include file.
        ui.yesNoAnswers = {true, false};
        mappingui::MappingToolDialog tool(ui, system);
        tool.show();
        QCOMPARE(items(tool.fileList()), QStringList{"old.cfg"});
        QCOMPARE(tool.selectedLabel()->text(), QString("Selected File : "));

        QStringList seen;
        QString saveLabel;
        QString proposed;
        // Each handler registers the next one before clicking, because that click opens the next
        // modal dialog from inside the current one.
        uitest::onNextModal([&](QWidget* kinds) {
            seen << kinds->windowTitle();
            QCOMPARE(buttonWithText(kinds, "Exit") != nullptr, true);
            uitest::onNextModal([&](QWidget* versions) {
                seen << versions->windowTitle();
                uitest::onNextModal([&](QWidget* number) {
                    seen << number->windowTitle();
                    // The number field starts at "10"; it is changed to 3 to drive how many amount
                    // fields the map gets.
                    auto* field = number->findChild<QLineEdit*>("number");
                    seen << field->text();
                    field->setText("3");
                    // The save dialog proposes a name padded to 255 characters and reports that no
                    // such file exists yet.
                    uitest::onNextModal([&](QWidget* save) {
                        seen << save->windowTitle();
                        for (QLabel* l : save->findChildren<QLabel*>())
                            saveLabel = l->text();
                        auto* name = save->findChild<QLineEdit*>("name");
                        proposed = name->text();
                        buttonWithText(save, "Continue")->click();
                    });
                    buttonWithText(number, "Continue")->click();
                });
                buttonWithText(versions, "Version Specific 5010")->click();
            });
            buttonWithText(kinds, "270 Eligibility Inquiry")->click();
        });
        // Generate runs the whole chain of nested dialogs before returning.
        QTest::mouseClick(tool.findChild<QPushButton*>("Generate"), Qt::LeftButton);

        QCOMPARE(seen, (QStringList{"Generate X12N Configuration", "Select x12 Version Mapping Option",
                                    "Number of Service Lines", "10", "Save Map"}));
        QCOMPARE(saveLabel, QString("File Not Present "));
        QCOMPARE(proposed.size(), 255);
        QCOMPARE(proposed.trimmed(), QString("005010X279A.cfg"));
        // The new map becomes the selected file and joins the list.
        QCOMPARE(tool.selectedLabel()->text(), QString("Selected File : 005010X279A.cfg"));
        QVERIFY(items(tool.fileList()).contains("005010X279A.cfg"));

        const std::string text = readText(folder.file("005010X279A.cfg"));
        QVERIFY(text.rfind("********** Vorn Software   Parser Map\r\n", 0) == 0);
        QVERIFY(text.find("\r\nX12TRANSACTIONTYPE=270\r\nVERSION=5010\r\nKEYFIELD=HL,,,22\r\nKEYLINEFIELD=EB\r\n") !=
                std::string::npos);
        // Three service lines give AMOUNT3 and no AMOUNT4.
        QVERIFY(text.find("FIELD=AMOUNT3,16,EB,,,7,,SUBID,,,3\r\n") != std::string::npos);
        QVERIFY(text.find("FIELD=AMOUNT4,") == std::string::npos);
        // Rebuilds the expected map text with the generator for three service lines.
        mapping::TemplateAnswers a;
        a.serviceLines = 3;
        const std::string expectedBody = mapping::buildMapText(5, mapping::MapVersion::V5010, a, false);
        QVERIFY(text.size() > expectedBody.size());
        // The written file carries a header before the generated text; the check drops the text's
        // first two characters and requires the file to end with the rest.
        QCOMPARE(text.substr(text.size() - expectedBody.size() + 2), expectedBody.substr(2));
        // Both yes/no answers must have been used.
        QVERIFY(ui.allAnswersUsed());
    }

    void reviewExplainsTheHighlightedRow()
    {
        uitest::ScratchFolder folder;
        std::ofstream("a.cfg", std::ios::binary) << "X12TRANSACTIONTYPE=835\r\nFIELD=CLAIMID,16,CLP,,,1\r\n";
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        mappingui::MappingToolDialog tool(ui, system);
        tool.show();
        QTest::mouseClick(tool.findChild<QPushButton*>("Review"), Qt::LeftButton);
        // Row 0 holds the transaction type line, row 1 the field line.
        QCOMPARE(tool.rowList()->count(), 2); // one row per map line, CR LF ends a line
        QCOMPARE(tool.selectedLabel()->text(), QString("Selected File : a.cfg"));
        tool.rowList()->setCurrentRow(1);
        // A FIELD line is explained part by part, with blank parts left out.
        QCOMPARE(tool.explanation()->toPlainText(),
                 QString("Field Name \n  CLAIMID\nWidth : 16\nSegment Type : CLP\nElement Position : 1\n"));
        tool.rowList()->setCurrentRow(0);
        // The transaction type line has no explanation.
        QCOMPARE(tool.explanation()->toPlainText(), QString());
    }

    void generateStoppedWritesNothing()
    {
        uitest::ScratchFolder folder;
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        // Only the first question is asked before the choice is cancelled.
        ui.yesNoAnswers = {true};
        mappingui::MappingToolDialog tool(ui, system);
        tool.show();
        // Exit on the first dialog stops Generate before anything is written.
        uitest::onNextModal([&](QWidget* kinds) { buttonWithText(kinds, "Exit")->click(); });
        QTest::mouseClick(tool.findChild<QPushButton*>("Generate"), Qt::LeftButton);
        QCOMPARE(tool.fileList()->count(), 0);
        QCOMPARE(tool.selectedLabel()->text(), QString("Selected File : "));
    }

    // The only file in the folder is the one Notepad opens, and the tool closes afterwards.
    void notepadOpensTheHighlightedFileAndCloses()
    {
        uitest::ScratchFolder folder;
        std::ofstream("m.cfg", std::ios::binary) << "x";
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        mappingui::MappingToolDialog tool(ui, system);
        tool.show();
        QTest::mouseClick(tool.findChild<QPushButton*>("Notepad"), Qt::LeftButton);
        QCOMPARE(system.editorPaths, std::vector<std::string>{"m.cfg"});
        QVERIFY(!tool.isVisible());
    }

    // With starts failing, the editor is still tried, then the map appears in the tool's own
    // viewer with no error message.
    void notepadWithoutAnEditorShowsTheMapInTheOwnViewer()
    {
        uitest::ScratchFolder folder;
        std::ofstream("m.cfg", std::ios::binary) << "KEYFIELD=CLM\r\nFIELD=CLAIMID,20,CLM,,,1\r\n";
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        system.startsSucceed = false;
        mappingui::MappingToolDialog tool(ui, system);
        tool.show();
        QString shown;
        uitest::onNextModal([&](QWidget* w) {
            if (auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("text")))
                shown = text->toPlainText();
        });
        QTest::mouseClick(tool.findChild<QPushButton*>("Notepad"), Qt::LeftButton);
        QCOMPARE(system.editorPaths, std::vector<std::string>{"m.cfg"});
        // CR LF line ends show as single newlines in the viewer.
        QCOMPARE(shown, QStringLiteral("KEYFIELD=CLM\nFIELD=CLAIMID,20,CLM,,,1\n"));
        QVERIFY(ui.messages().empty());
    }
};

QTEST_MAIN(MappingToolTest)
#include "mapping_tool_test.moc"
