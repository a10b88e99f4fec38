// The "X12 Dazedi Zavora" dialog and its two choosers.

#include "parser/dialog_logic.h"
#include "parser/ui/parser_dialog.h"
#include "parser/ui/type_choosers.h"
#include "support/fake_ui.h"
#include "ui_test_support.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A field of 255 spaces: the dialog pads every text to this width.
const std::string kBlanks(255, ' ');

using Answers = std::vector<std::optional<std::string>>;

// A chooser that gives its answers in turn and counts how often it was asked.
struct Scripted {
    Answers answers;
    int asked = 0;
    // Hands out the answers in turn, then std::nullopt once they run out; asked counts every call,
    // including those past the end.
    std::optional<std::string> operator()()
    {
        return asked < static_cast<int>(answers.size()) ? answers[static_cast<std::size_t>(asked++)]
                                                        : (++asked, std::nullopt);
    }
};

// Every label and button text in layout order, top to bottom and left to right.
void collect(QLayout* layout, QStringList& out)
{
    // Nested layouts are walked in place, so their items come out where they sit; line edits show
    // as their object name in brackets, and other widgets are skipped.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->layout())
            collect(item->layout(), out);
        else if (auto* b = qobject_cast<QPushButton*>(item->widget()))
            out << b->text();
        else if (auto* l = qobject_cast<QLabel*>(item->widget()))
            out << l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(item->widget()))
            out << QStringLiteral("[") + e->objectName() + QStringLiteral("]");
    }
}

} // namespace

// The fake user interface is reset before each test.
class ParserDialogTest : public QObject {
    Q_OBJECT

    x12test::FakeUi ui;

private slots:
    void init() { ui = x12test::FakeUi(); }

    void controlsInOrder()
    {
        // The source is padded to 255 characters, 9 of text plus 246 blanks, and the field must
        // show it trimmed.
        parserui::ParserDialogWindow d({"X12,CSV", "/in/a.x12" + std::string(246, ' '), kBlanks, ""}, "/loc", ui);
        QCOMPARE(d.windowTitle(), QStringLiteral("X12 Dazedi Zavora"));
        QVERIFY(d.isModal());
        QStringList order;
        collect(d.layout(), order);
        QCOMPARE(order, (QStringList{"Begin", "Exit", "-", "I/O Type : ", "X12,CSV", "Source : ", "Folder", "File",
                                     "[source]", "Destination : ", "Folder", "[destination]", "-", "Options :",
                                     "[options]"}));
        // The field shows the source without its padding.
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("source"))->text(), QStringLiteral("/in/a.x12"));
        QCOMPARE(d.font().family(), QStringLiteral("Courier New"));
    }

    // The format chooser answers first; the output chooser is asked only after X12. CSV or XML
    // pair with X12 at once, a closed output chooser leaves "X12" alone, and with the format
    // chooser closed the output answer is appended after the starting text.
    void typeChoice_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Answers>("formats");
        QTest::addColumn<Answers>("outputs");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("outputAsked");
        QTest::newRow("X12 then CSV") << "" << Answers{"X12"} << Answers{"CSV"} << "X12,CSV" << 1;
        QTest::newRow("CSV at once") << "" << Answers{"CSV"} << Answers{} << "CSV,X12" << 0;
        QTest::newRow("XML at once") << "X12,CSV" << Answers{"XML"} << Answers{} << "XML,X12" << 0;
        QTest::newRow("output closed") << "" << Answers{"X12"} << Answers{std::nullopt} << "X12" << 1;
        QTest::newRow("source closed after X12,CSV")
            << "X12,CSV" << Answers{std::nullopt} << Answers{"CSV"} << "X12,CSV,CSV" << 1;
    }

    // Both choosers are held through shared pointers so the test keeps the same counters after the
    // dialog stores copies of the lambdas.
    void typeChoice()
    {
        QFETCH(QString, start);
        QFETCH(Answers, formats);
        QFETCH(Answers, outputs);
        QFETCH(QString, shown);
        QFETCH(int, outputAsked);
        parserui::ParserDialogWindow d({start.toStdString(), kBlanks, kBlanks, kBlanks}, "", ui);
        auto format = std::make_shared<Scripted>(Scripted{formats});
        auto output = std::make_shared<Scripted>(Scripted{outputs});
        d.setChoosers([format] { return (*format)(); }, [output] { return (*output)(); });
        d.findChild<QPushButton*>(QStringLiteral("typeChoice"))->click();
        QCOMPARE(d.shownType(), shown);
        QCOMPARE(output->asked, outputAsked);
        // The returned type matches what the dialog shows.
        QCOMPARE(d.values().type, shown.toStdString());
    }

    void optionsRowRunsTheSameTypeChoice()
    {
        // The button beside the options field runs the same choice as the type button.
        parserui::ParserDialogWindow d({"", kBlanks, kBlanks, kBlanks}, "", ui);
        d.setChoosers([] { return std::optional<std::string>("XML"); }, [] { return std::optional<std::string>(); });
        d.findChild<QPushButton*>(QStringLiteral("optionsTypeChoice"))->click();
        QCOMPARE(d.shownType(), QStringLiteral("XML,X12"));
    }

    void choosersAndBlankCheck()
    {
        parserui::ParserDialogWindow d({"X12,CSV", "/old", "/old", kBlanks}, "/loc", ui);
        auto* source = d.findChild<QLineEdit*>(QStringLiteral("source"));
        auto* destination = d.findChild<QLineEdit*>(QStringLiteral("destination"));

        // Answers go in order to the source folder, source file and destination folder buttons,
        // and the last one cancels.
        ui.fileAnswers = {std::string("/My Files"), std::string("/data/in.x12"), std::string("/out"),
                          std::nullopt};
        d.findChild<QPushButton*>(QStringLiteral("sourceFolder"))->click();
        // A folder with a space is rejected, clears the field and brings one warning.
        QCOMPARE(source->text(), QString());
        QCOMPARE(ui.messages(), std::vector<std::string>{
                                    "WARNING : Folder contains a SPACE in it's name. Your selection cannot be used"});
        d.findChild<QPushButton*>(QStringLiteral("sourceFile"))->click();
        QCOMPARE(source->text(), QStringLiteral("/data/in.x12"));
        d.findChild<QPushButton*>(QStringLiteral("destinationFolder"))->click();
        QCOMPARE(destination->text(), QStringLiteral("/out"));
        // A cancelled chooser empties the field too.
        d.findChild<QPushButton*>(QStringLiteral("destinationFolder"))->click();
        QCOMPARE(destination->text(), QString());

        const std::vector<std::string> titles = ui.titles();
        QCOMPARE(titles, (std::vector<std::string>{"Source Folder", "", "Select X12 File", "Destination Folder",
                                                   "Destination Folder"}));
        // The file chooser starts at the location given to the dialog and offers every file.
        QCOMPARE(ui.shown[2].text, std::string("/loc"));
        QCOMPARE(ui.shown[2].extra, std::string("*.*"));

        // Typed paths are taken as typed, blanks and all.
        source->setText(QStringLiteral("/My Files/a.x12"));
        // entryText strips the padding; blanks typed inside the path are kept.
        QCOMPARE(parser::entryText(d.values().source), std::string("/My Files/a.x12"));
    }

    void returnedTexts()
    {
        {
            // Begin pads every text to 255 characters; "/in" gets 252 blanks and "HO" gets 253.
            parserui::ParserDialogWindow d({"X12,XML", kBlanks, kBlanks, "HO"}, "", ui);
            d.findChild<QLineEdit*>(QStringLiteral("source"))->setText(QStringLiteral("/in"));
            d.findChild<QPushButton*>(QStringLiteral("begin"))->click();
            const parser::DialogValues v = d.values();
            QCOMPARE(v.type, std::string("X12,XML"));
            QCOMPARE(v.source, "/in" + std::string(252, ' '));
            QCOMPARE(v.destination, kBlanks);
            QCOMPARE(v.options, "HO" + std::string(253, ' '));
        }
        {
            // Exit clears the type but keeps the other texts.
            parserui::ParserDialogWindow d({"X12,XML", "/in", "/out", "HO"}, "", ui);
            d.findChild<QPushButton*>(QStringLiteral("exit"))->click();
            QCOMPARE(d.values().type, std::string());
            QCOMPARE(parser::entryText(d.values().source), std::string("/in"));
        }
    }

    void askReturnsWhatTheDialogHoldsWhenClosedByTheFrame()
    {
        // ask runs the dialog modally and returns its values once it closes.
        parserui::QtParserDialog dialog("", ui);
        uitest::onNextModal([](QWidget* w) { w->close(); });
        // Closing by the frame keeps the type, unlike Exit or Escape.
        const parser::DialogValues v = dialog.ask({"CSV,X12", "/in.csv", "/out", ""});
        QCOMPARE(v.type, std::string("CSV,X12"));
        QCOMPARE(parser::entryText(v.source), std::string("/in.csv"));
    }

    void escapeCancelsInsteadOfStartingTheRun()
    {
        // Escape behaves like Exit, not like Begin.
        parserui::QtParserDialog dialog("", ui);
        uitest::onNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        const parser::DialogValues v = dialog.ask({"X12,CSV", "/in.x12", "/out", "HO"});
        // "Exit": the run ends with the empty conversion type; the texts are kept for the log.
        QCOMPARE(v.type, std::string());
        QCOMPARE(parser::entryText(v.source), std::string("/in.x12"));
    }

    // A full run whose dialog answers Exit must stop right after logging that parameter 1 is
    // empty.
    void exitEndsTheRunAfterParameter1Empty()
    {
        uitest::ScratchFolder folder;
        parserui::QtParserDialog dialog("", ui);
        parser::RunServices services;
        services.ui = &ui;
        services.dialog = &dialog;
        parser::RunParameters p;
        // Blank source and destination make the run ask the dialog.
        p.source = kBlanks;
        p.destination = kBlanks;
        uitest::onNextModal([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("exit"))->click(); });
        const parser::RunResult r = parser::runParser(p, services);
        const std::string log = r.log;
        const std::size_t empty = log.find(" - Parameter 1 empty. ");
        QVERIFY(empty != std::string::npos);
        // Nothing but the closing lines follows.
        const std::string rest = log.substr(empty);
        // The search starts past the entry's own leading " - ", so any later log entry fails the
        // check.
        QVERIFY(rest.find(" - ", 3) == std::string::npos);
        QVERIFY(rest.find("Parse Ended   ") != std::string::npos);
        // The log file is written to the working directory, which here is the scratch folder.
        QVERIFY(QFile::exists(folder.path() + QStringLiteral("/parse.log")));
    }

    void choosers()
    {
        struct Case {
            const char* title;
            QStringList buttons;
        };
        // Each chooser is checked for its title and its buttons in order; the last button is
        // clicked, so its text must be the answer.
        for (const Case& c : {Case{"Source Format", {"X12", "CSV", "XML"}}, Case{"Parser Output Type", {"CSV", "XML"}}}) {
            QStringList seen;
            QString title;
            uitest::onNextModal([&](QWidget* w) {
                title = w->windowTitle();
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    seen << b->text();
                w->findChildren<QPushButton*>().last()->click();
            });
            const auto choice = QString::fromLatin1(c.title) == QStringLiteral("Source Format")
                                    ? parserui::askSourceFormat(nullptr)
                                    : parserui::askOutputType(nullptr);
            QCOMPARE(title, QString::fromLatin1(c.title));
            QCOMPARE(seen, c.buttons);
            QCOMPARE(QString::fromStdString(choice.value_or("")), c.buttons.last());
        }
        // A chooser closed without a choice returns no value.
        uitest::onNextModal([](QWidget* w) { w->close(); });
        QVERIFY(!parserui::askSourceFormat(nullptr).has_value());
    }
};

QTEST_MAIN(ParserDialogTest)
#include "parser_dialog_test.moc"
