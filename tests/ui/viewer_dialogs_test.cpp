// The viewer's selection dialogs, the segment view and the print choosers, offscreen.
// When X12_SCREENSHOT_DIR names a folder, the search and go-to dialogs are saved there as PNGs
// (the screenshot test saves the others).

#include "platform/qt/qt_ui.h"
#include "viewer/segment_view.h"
#include "print/ui/qt_print_screens.h"
#include "support/fake_ui.h"
#include "support/interchange.h"
#include "viewer/ui/qt_viewer_screens.h"
#include "viewer/ui/segment_elements_dialog.h"
#include "viewer/ui/segment_view_dialog.h"
#include "viewer/ui/selection_dialog.h"
#include "viewer/viewer_run.h"
#include "ui_test_support.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QAction>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One interchange with one GS group of three 837 sets, each seven segments from ST to SE,
// differing only in control number and submitter name; the segment, element and component
// delimiters are passed explicitly.
viewer::SegmentTable sampleTable()
{
    std::string text = x12test::isa() + "GS*HC*S*R*20240101*1200*1*X*005010X222A1~";
    for (int s = 1; s <= 3; ++s)
        text += "ST*837*000" + std::to_string(s) + "*005010X222A1~BHT*0019*00*1~NM1*41*2*SUBMITTER " +
                std::to_string(s) + "*****46*S1~HL*1**20*1~HL*2*1*22*0~NM1*IL*1*DOE*JOHN~CLM*A1*100***11:B:1~SE*7*000" +
                std::to_string(s) + "~";
    text += "GE*3*1~IEA*1*000000001~";
    return viewer::loadSegmentTable(text, x12::Delimiters{'~', '*', ':'});
}

// Saves only when X12_SCREENSHOT_DIR is set, making the folder if needed; otherwise it returns at
// once, so the tests pass without it.
void save(QWidget* w, const char* name)
{
    const QString out = qEnvironmentVariable("X12_SCREENSHOT_DIR");
    if (out.isEmpty())
        return;
    QDir().mkpath(out);
    QVERIFY(w->grab().save(QDir(out).absoluteFilePath(QString::fromLatin1(name) + ".png")));
}

// Captions come in findChildren order, so the expected lists follow the order in which the dialog
// made its buttons.
QStringList buttonCaptions(QWidget* w)
{
    QStringList out;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        out << b->text();
    return out;
}

} // namespace

class ViewerDialogs : public QObject {
    Q_OBJECT

private slots:
    void selectionDialogs()
    {
        const viewer::SegmentTable t = sampleTable();
        int viewed = 0;
        // The second argument is the View Data callback and the third the Listing callback; empty
        // ones leave that action out.
        viewer::qt::SelectionDialog sets(viewer::setList(t), [&] { ++viewed; }, {});
        QCOMPARE(sets.windowTitle(), QString("Select Transaction Set (ST)"));
        QCOMPARE(sets.browse()->count(), 3);
        QCOMPARE(sets.browse()->item(1)->text(), QString("2 837  005010X222A1  SUBMITTER 2"));
        QCOMPARE(buttonCaptions(&sets), (QStringList{"Exit", "Select Set", "View Data"}));
        sets.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sets));
        // View Data runs its callback once and leaves the dialog open.
        sets.findChild<QPushButton*>("View Data")->click();
        QCOMPARE(viewed, 1);
        QVERIFY(sets.isVisible());
        sets.browse()->setCurrentRow(2);
        // The choice is the current row index, 2 for the third set.
        sets.findChild<QPushButton*>("Select Set")->click();
        QCOMPARE(sets.choice(), std::optional<std::size_t>(2));

        viewer::qt::SelectionDialog batches(viewer::batchList(t), {}, {});
        QCOMPARE(buttonCaptions(&batches), (QStringList{"Exit", "Select Batch", "View Data", "Listing"}));
        QCOMPARE(batches.browse()->item(0)->text(), QString("1 837  000000001  005010X222A1"));
        batches.show();
        QVERIFY(QTest::qWaitForWindowExposed(&batches));
        // Exit leaves no choice.
        batches.findChild<QPushButton*>("Exit")->click();
        QCOMPARE(batches.choice(), std::nullopt);
    }

    void listingButtonWorksOnlyWhenThereIsAListing()
    {
        const viewer::SegmentTable t = sampleTable();
        viewer::qt::SelectionDialog without(viewer::batchList(t), {}, {});
        // With no listing callback the Listing button is still there but disabled.
        QVERIFY(!without.findChild<QPushButton*>("Listing")->isEnabled());
        int listed = 0;
        viewer::qt::SelectionDialog with(viewer::batchList(t), {}, [&] { ++listed; });
        QVERIFY(with.findChild<QPushButton*>("Listing")->isEnabled());
        with.show();
        QVERIFY(QTest::qWaitForWindowExposed(&with));
        with.findChild<QPushButton*>("Listing")->click();
        QCOMPARE(listed, 1);
        QVERIFY(with.isVisible());
    }

    void segmentView()
    {
        x12test::FakeUi ui;
        viewer::SegmentView view(sampleTable(), "claims.x12");
        int printed = 0;
        viewer::qt::SegmentViewDialog dialog(view, ui, [&] { ++printed; });
        QCOMPARE(dialog.windowTitle(), QString("View X12 "));
        QCOMPARE(dialog.list()->model()->rowCount(), static_cast<int>(view.rowCount()));
        QCOMPARE(dialog.lineAt(2), QString("     1> - ST*837*0001*005010X222A1"));
        QCOMPARE(dialog.viewLabel(), QString("- "));
        // The delimiters appear as character codes: 126, 42 and 58 are '~', '*' and ':', the ones
        // given to loadSegmentTable.
        QCOMPARE(dialog.summaryText(), QString("%1 Segments\nST=CHR(126) DS=CHR(42) SS=CHR(58) ").arg(view.rowCount()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Change View moves to view 3, whose lines show the segment ID alone.
        dialog.findChild<QPushButton*>("Change View")->click();
        QCOMPARE(view.view(), 3);
        QCOMPARE(dialog.viewLabel(), QString("ID   Segment Error Note"));
        QCOMPARE(dialog.lineAt(2), QString("     1> - ST "));
        // FakeUi answers the search with "doe", which finds NM1*IL*1*DOE of the first set at row
        // 7.
        ui.textAnswers = {std::string("doe")};
        dialog.findChild<QPushButton*>("Search")->click();
        QCOMPARE(dialog.currentRow(), 7);
        // Going to 1 lands on row 2, the first ST.
        ui.numberAnswers = {1};
        dialog.findChild<QPushButton*>("Go To")->click();
        QCOMPARE(dialog.currentRow(), 2);
        dialog.findChild<QPushButton*>("Print")->click();
        QCOMPARE(printed, 1);
    }

    void searchAndGoToCarryTheirOwnButtons()
    {
        // A real QtUi opens real modal dialogs, so each handler is queued before the call that
        // blocks in them.
        platform::qt::QtUi ui;
        viewer::SegmentView view(sampleTable(), "claims.x12");
        uitest::onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QString("Search"));
            QVERIFY(buttonCaptions(w).contains("Find"));
            auto* edit = w->findChild<QLineEdit*>();
            QVERIFY(edit);
            // The search field starts as 40 blanks.
            QCOMPARE(edit->text(), QString(40, QLatin1Char(' ')));
            save(w, "viewer_search");
            edit->setText("submitter 3");
            // Buttons are found here by caption rather than by object name.
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == "Find")
                    b->click();
        });
        view.searchAsked(ui);
        QCOMPARE(view.current(), std::size_t(20)); // the third submitter
        uitest::onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QString("Go To Segement"));
            QVERIFY(buttonCaptions(w).contains("Go To"));
            save(w, "viewer_go_to");
            auto* spin = w->findChild<QSpinBox*>();
            QVERIFY(spin);
            spin->setValue(3);
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == "Go To")
                    b->click();
        });
        view.goToAsked(ui);
        QCOMPARE(view.current(), std::size_t(4));
    }

    void sendToChooser()
    {
        print::qt::QtPrintScreens screens;
        // sendTo blocks in the chooser until the handler clicks Clipboard.
        uitest::onNextModal([](QWidget* w) {
            QCOMPARE(w->windowTitle(), QString("Send to:"));
            QCOMPARE(buttonCaptions(w), (QStringList{"Printer", "File", "Clipboard", "Cancel"}));
            w->findChild<QPushButton*>("Clipboard")->click();
        });
        QCOMPARE(screens.sendTo(), print::Destination::Clipboard);
        uitest::onNextModal([](QWidget* w) { w->findChild<QPushButton*>("RTF")->click(); });
        QCOMPARE(screens.selectFormat(), std::string("C"));
    }

    void previewPrintButtonWritesAPdfWithoutAPrinter()
    {
        // Runs only where no printer is installed, the case in which printing ends in a PDF file.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here");
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // HOME points at a temporary folder so the PDF lands there as x12print.pdf; it is restored
        // before the checks, so a failing check leaves HOME as it was.
        qputenv("HOME", home.path().toLocal8Bit());
        print::qt::QtPrintScreens screens;
        QStringList titles;
        uitest::onNextModal([&titles](QWidget* preview) {
            titles << preview->windowTitle();
            QAction* printAction = nullptr;
            for (QAction* a : preview->findChildren<QAction*>())
                if (a->text().contains("Print", Qt::CaseInsensitive) && !a->text().contains("Setup", Qt::CaseInsensitive))
                    printAction = a;
            QVERIFY(printAction);
            // Whatever asks next (a print dialog offering the PDF file) is accepted as it stands.
            uitest::onNextModal([&titles](QWidget* w) {
                titles << w->windowTitle();
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->accept();
            });
            printAction->trigger();
        });
        screens.preview(print::linesDocument("Claim Listing", {"one", "two"}, print::Orientation::Portrait, true,
                                             {"10:00:00", "01/01/24"}));
        qputenv("HOME", oldHome);
        QCOMPARE(titles.value(0), QString("Preview Claim Listing."));
        // Two titles are expected: the preview and the dialog that asked after Print.
        QCOMPARE(titles.size(), 2);
        const QFileInfo pdf(QDir(home.path()).filePath("x12print.pdf"));
        // A size over 500 bytes shows that the PDF has content.
        QVERIFY2(pdf.exists() && pdf.size() > 500, qPrintable(pdf.filePath()));
    }

    void pdfOfAPageDocument()
    {
        QTemporaryDir dir;
        const std::string path = (dir.path() + "/page.pdf").toStdString();
        auto doc = print::linesDocument("Claim Listing", {"one", "two"}, print::Orientation::Portrait, true,
                                        {"10:00:00", "01/01/24"});
        QVERIFY(print::qt::writePdf(doc, path));
        QVERIFY(QFileInfo(QString::fromStdString(path)).size() > 500);
    }

    void theGridFitsThePrintersPaintArea()
    {
        // Letter paper with the printer's margins, both ways round: the last line's baseline
        // and the last column end inside the area the printer paints.
        for (const auto o : {print::Orientation::Portrait, print::Orientation::Landscape}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setPageOrientation(o == print::Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
            // The area is in device pixels at the printer's resolution, inside the printer's
            // margins.
            const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
            print::PageDocument doc;
            doc.orientation = o;
            // The grid is worked out from the paint area and the logical DPI, giving a pitch per
            // line and per column.
            const print::qt::PageGrid grid =
                print::qt::pageGrid(doc, area.width(), area.height(), printer.logicalDpiX(), printer.logicalDpiY());
            QVERIFY(grid.linePitch > 0 && grid.columnPitch > 0);
            QVERIFY2(doc.linesPerPage() * grid.linePitch <= area.height(), qPrintable(QString::number(area.height())));
            // The 0.001 allows for floating-point rounding in the width.
            QVERIFY(doc.columnsPerPage() * grid.columnPitch <= area.width() + 0.001);
            // Where the paper has room, the page keeps its 11 by 8 inches.
            if (o == print::Orientation::Landscape)
                QCOMPARE(doc.columnsPerPage() * grid.columnPitch, 8.0 * printer.logicalDpiX());
        }
    }
};

QTEST_MAIN(ViewerDialogs)
#include "viewer_dialogs_test.moc"
