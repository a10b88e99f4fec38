// "Print Field Select", "Select Transaction Type" and the report's Qt PDF writer, offscreen.

#include "base/file_io.h"
#include "print/ui/qt_pdf_writer.h"
#include "sets/print_fields.h"
#include "sets/ui/print_field_dialog.h"
#include "sets/ui/transaction_type_dialog.h"
#include "support/fake_ui.h"
#include "ui_test_support.h"

#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// findChild matches on objectName, so this lookup works only for dialog buttons whose object name
// equals their caption; it returns null otherwise.
QPushButton* button(QWidget* w, const QString& caption) { return w->findChild<QPushButton*>(caption); }

sets::PrintFieldSelection remitSelection()
{
    std::vector<sets::PrintFieldEntry> available = sets::availableFields("835");
    // An extra 835 field is added to the available fields, and only "CLAIMPATCTL" is preselected.
    // The tests expect the available list to show exactly these two entries.
    available.push_back({"PROCEDURE", "Procedure Code", 5, 'L', 'C'});
    return sets::PrintFieldSelection("835", "", available, {"CLAIMPATCTL"});
}

// Returns the item texts in row order.
QStringList texts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class PrintFieldDialogs : public QObject {
    Q_OBJECT

private slots:
    void addAndRemoveChangeThePrintFields()
    {
        x12test::FakeUi ui;
        sets::PrintFieldSelection selection = remitSelection();
        sets::qt::PrintFieldDialog d(selection, ui, "", nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Print Field Select"));
        for (const char* caption : {"Exit", "Add", "Remove", "Fields", "Totals", "Print", "Generate Map", "Save"})
            QVERIFY2(button(&d, caption) && button(&d, caption)->isEnabled(), caption);
        QCOMPARE(texts(d.availableList()),
                 (QStringList{QStringLiteral("Claim Patient Control Number"), QStringLiteral("Procedure Code")}));
        QCOMPARE(texts(d.fieldList()), QStringList{QStringLiteral("Claim Patient Control Number")});

        // Row 1 of the available list is "Procedure Code". Add appends it both to the field list
        // and to the selection's fields.
        d.availableList()->setCurrentRow(1);
        QTest::mouseClick(button(&d, "Add"), Qt::LeftButton);
        QCOMPARE(texts(d.fieldList()).last(), QStringLiteral("Procedure Code"));
        QVERIFY(selection.fields() == (std::vector<std::string>{"CLAIMPATCTL", "PROCEDURE"}));

        d.fieldList()->setCurrentRow(0);
        QTest::mouseClick(button(&d, "Remove"), Qt::LeftButton);
        // After the first removal, a current row still remains, so the second click removes the
        // last field.
        QTest::mouseClick(button(&d, "Remove"), Qt::LeftButton);
        QCOMPARE(d.fieldList()->count(), 0);
        QVERIFY(selection.fields().empty());
        QTest::mouseClick(button(&d, "Remove"), Qt::LeftButton); // nothing left: no effect
        d.availableList()->setCurrentRow(0);
        // Re-adding row 0 restores the list to the single original field.
        QTest::mouseClick(button(&d, "Add"), Qt::LeftButton);
        QVERIFY(selection.fields() == std::vector<std::string>{"CLAIMPATCTL"});
    }

    void printButtonsPrintThenClose()
    {
        for (auto [caption, kind] :
             {std::pair{"Fields", sets::PrintKind::Fields}, std::pair{"Totals", sets::PrintKind::Totals},
              std::pair{"Print", sets::PrintKind::Listing}}) {
            x12test::FakeUi ui;
            sets::PrintFieldSelection selection = remitSelection();
            std::optional<sets::PrintKind> printed;
            sets::qt::PrintFieldDialog d(selection, ui, "", [&](sets::PrintKind k) { printed = k; });
            // The dialog is shown first so that the check below proves the button hid it.
            d.show();
            QTest::mouseClick(button(&d, caption), Qt::LeftButton);
            QVERIFY(printed == kind);
            QVERIFY2(!d.isVisible(), caption);
        }
    }

    void saveWritesTheXmlFileOfTheSetType()
    {
        uitest::ScratchFolder folder;
        x12test::FakeUi ui;
        sets::PrintFieldSelection selection = remitSelection();
        sets::qt::PrintFieldDialog d(selection, ui, folder.path().toStdString(), nullptr);
        QTest::mouseClick(button(&d, "Save"), Qt::LeftButton);
        // Save writes qz<set type>.xml into the given folder. If the file is missing, value_or("")
        // yields an empty configuration and the comparison fails.
        QVERIFY(sets::readXmlConfiguration(base::readFileBytes(folder.file("qz835.xml")).value_or("")) ==
                std::vector<std::string>{"CLAIMPATCTL"});
    }

    void generateMapWritesTheChosenTypeThenShowsTheDefaults()
    {
        uitest::ScratchFolder folder;
        x12test::FakeUi ui;
        ui.yesNoAnswers = {true, false, false, false};
        // The selection starts with an "OTHER" field, so the final check proves the map generation
        // replaced it with the 835 default.
        sets::PrintFieldSelection selection("835", "", sets::availableFields("835"), {"OTHER"});
        sets::qt::PrintFieldDialog d(selection, ui, folder.path().toStdString(), nullptr);
        // The chooser is modal, so it is answered from this handler, which clicks "835".
        uitest::onNextModal([](QWidget* chooser) {
            QCOMPARE(chooser->windowTitle(), QStringLiteral("Select Transaction Type"));
            QTest::mouseClick(button(chooser, "835"), Qt::LeftButton);
        });
        QTest::mouseClick(button(&d, "Generate Map"), Qt::LeftButton);
        QVERIFY(QFile::exists(folder.path() + QStringLiteral("/qz835.xml")));
        QVERIFY(selection.fields() == std::vector<std::string>{"CLAIMPATCTL"});
        QCOMPARE(texts(d.fieldList()), QStringList{QStringLiteral("Claim Patient Control Number")});
    }

    void transactionTypeDialogOffersEveryTypeAndClosingChoosesNone()
    {
        uitest::onNextModal([](QWidget* chooser) {
            QStringList captions;
            for (QPushButton* b : chooser->findChildren<QPushButton*>())
                captions << b->text();
            // The captions are compared in child order, which must match the order in which the
            // types are offered.
            QCOMPARE(captions, (QStringList{"837I", "837P", "837D", "835", "270", "271", "276", "277"}));
            chooser->close();
        });
        // Closing the chooser without choosing a type returns an empty result.
        QVERIFY(sets::qt::chooseTransactionType(nullptr).empty());
    }

    void pdfWriterPlacesTextWhereTheReportSays()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup installs it");
        uitest::ScratchFolder folder;
        print::qt::QtPdfWriter writer("X12 Report");
        writer.newPage();
        // The second argument is the baseline's height above the bottom of the page and the third
        // is the left edge. The second word's baseline at 40 is therefore 752 from the top, which
        // falls in the 745–755 window checked below.
        writer.textAt("X12 Report", 750, 20, 8);
        writer.newPage();
        writer.textAt("SECOND", 40, 300, 8);
        const std::optional<std::string> bytes = writer.finish();
        // rfind at position 0 is a prefix test: the output must start with the PDF header.
        QVERIFY(bytes && bytes->rfind("%PDF", 0) == 0);
        const std::string path = folder.file("placed.pdf");
        // writeTextFile reports success with an empty error string.
        QVERIFY(base::writeTextFile(*bytes, path, base::WriteMode::Create).empty());
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QString::fromStdString(path), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        // Words with their boxes in points from the top left: a baseline 750 points above the
        // bottom of a 792-point page is 42 from the top, and the text starts 20 from the left.
        QRegularExpression word(
            QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">(\w+)</word>)re"));
        QMap<QString, QList<double>> boxes;
        // Each word keeps only its last box, which is enough here because each checked word
        // appears once.
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            boxes[m.captured(4)] = {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()};
        }
        QVERIFY2(boxes.contains("X12") && boxes.contains("SECOND"), qPrintable(html));
        QVERIFY(qAbs(boxes["X12"][0] - 20) < 1);
        // The top of "X12" lies above its 42-point baseline, and its bottom lies near that
        // baseline.
        QVERIFY(boxes["X12"][1] < 42 && boxes["X12"][2] > 36 && boxes["X12"][2] < 45);
        QVERIFY(qAbs(boxes["SECOND"][0] - 300) < 1);
        QVERIFY(boxes["SECOND"][2] > 745 && boxes["SECOND"][2] < 755);
        // Each newPage call starts a page, so two calls give two pages.
        QCOMPARE(html.count(QStringLiteral("<page ")), 2);
    }
};

QTEST_MAIN(PrintFieldDialogs)
#include "print_field_dialog_test.moc"
