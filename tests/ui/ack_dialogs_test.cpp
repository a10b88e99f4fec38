// The 997/999 acknowledgement and 864 text message dialogs, and "Load 997/999" of the claim
// listing as the viewer opens it, offscreen.

#include "app/ui/tools.h"
#include "platform/qt/qt_ui.h"
#include "sets/acknowledgements/ack_cross_check.h"
#include "sets/ui/ack_dialog.h"
#include "sets/ui/message_dialog.h"
#include "support/fake_ui.h"
#include "support/interchange.h"
#include "support/print_screens.h"
#include "ui_test_support.h"
#include "viewer/ui/claim_listing_dialog.h"
#include "viewer/view_context.h"
#include "viewer/view_registry.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Loads a file into a segment table through viewer::loadFile, with a fake UI so any message is
// kept and not shown.
viewer::SegmentTable load(const std::string& path)
{
    x12test::FakeUi ui;
    return viewer::loadFile(path, ui, false).table;
}

const char* const kAck999 = X12_TEST_DATA "/x12/999-stupidedi-5010-x231a1-bom-one-line.x12";
const char* const kClaims = X12_TEST_DATA "/x12/837p-moov-5010-x222a1-subelem-lt.x12";

// Finds a button by object name, so the dialogs must name each button with its caption.
QPushButton* button(QWidget* w, const QString& caption) { return w->findChild<QPushButton*>(caption); }

// The item texts of a list widget, top to bottom.
QStringList rows(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// An acknowledgement of the moov claim file (group 2120, set 000000533): the DMG of the
// first subscriber (position 19) with an element error, the CLM of the second (position 53).
std::string acknowledgementOfTheClaims()
{
    return x12test::interchange(
        {x12test::set("999", "0001",
                      {"AK1*HC*2120*005010X222A1", "AK2*837*000000533*005010X222A1", "IK3*DMG*19*2010BA*8",
                       "IK4*2*1251*8", "IK3*CLM*53*2300*2", "IK5*R*5", "AK9*R*1*1*0"})});
}

} // namespace

class AckDialogs : public QObject {
    Q_OBJECT

private slots:
    void acknowledgementShowsSummaryErrorsAndButtons()
    {
        int viewed = 0, printed = 0;
        bool printGoesThrough = false;
        // The actions count calls; print returns printGoesThrough so the test can choose whether a
        // print succeeded.
        sets::qt::AcknowledgementDialog::Actions actions;
        actions.viewData = [&] { ++viewed; };
        actions.print = [&](const sets::AcknowledgementSheet&) {
            ++printed;
            return printGoesThrough;
        };
        sets::qt::AcknowledgementDialog d(sets::readAcknowledgement(load(kAck999)), actions);
        QCOMPARE(d.windowTitle(), QStringLiteral("997/999 Acknowledgement"));
        // Nine summary labels; the first gives the error count, the sixth the group control number
        // and the ninth the set's error text.
        QCOMPARE(d.summaryLabels().size(), std::size_t(9));
        QCOMPARE(d.summaryLabels()[0]->text(), QStringLiteral("Acknowledgement Error Count :  2"));
        QCOMPARE(d.summaryLabels()[5]->text(), QStringLiteral("Group Control Number :  17456"));
        QCOMPARE(d.summaryLabels()[8]->text(),
                 QStringLiteral("Transaction Set Error Code :  One or more segments in error"));
        // More labels than the summary, and one of them is the "Error Information" heading.
        QVERIFY(d.findChildren<QLabel*>().size() > 9);
        bool heading = false;
        for (QLabel* l : d.findChildren<QLabel*>())
            heading |= l->text() == QStringLiteral("Error Information");
        QVERIFY(heading);
        // Eight error lines, each numbered and naming segment, loop and segment ID.
        QCOMPARE(d.errorList()->count(), 8);
        QCOMPARE(d.errorList()->item(0)->text(), QStringLiteral("1) In Segment 22, Loop , the CLM"));

        // Shown first so that closing by a successful print can be seen.
        d.show();
        button(&d, "View Data")->click();
        QCOMPARE(viewed, 1);
        // A print that went nowhere keeps the dialog; one that printed closes it.
        button(&d, "Print")->click();
        // The first print returned false, so the dialog stays visible.
        QVERIFY(d.isVisible());
        printGoesThrough = true;
        button(&d, "Print")->click();
        // Both clicks reached the print action, but only the second closed the dialog.
        QCOMPARE(printed, 2);
        QVERIFY(!d.isVisible());
        QVERIFY(button(&d, "Exit"));
    }

    void acknowledgementOfAFileGoneFromDiskOpensNothing()
    {
        uitest::ScratchFolder folder;
        // The file is copied into a scratch folder, loaded, then deleted, so the table exists but
        // its file does not.
        const std::string path = folder.file("gone.999");
        QFile::copy(QString::fromLatin1(kAck999), QString::fromStdString(path));
        const viewer::SegmentTable table = load(path);
        QFile::remove(QString::fromStdString(path));
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        x12test::ScriptedPrintScreens screens;
        viewer::ViewContext context{ui, system, screens, ""};
        // A dialog that did open would block: this closes it and tells.
        bool opened = false;
        // The timer runs only while some event loop spins, as a modal dialog's would; every 10 ms
        // it closes any active modal and records it.
        QTimer guard;
        guard.setInterval(10);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        guard.start();
        sets::qt::openAcknowledgement(viewer::makeViewRequest(table, path), context, nullptr, nullptr);
        guard.stop();
        QVERIFY(!opened);
    }

    // The scripted print screens answer Printer, so the print goes through and should close the
    // dialog.
    void acknowledgementPrintsTheDataSheetAsTheViewerOpensIt()
    {
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        x12test::ScriptedPrintScreens screens;
        screens.destinations = {print::Destination::Printer};
        viewer::ViewContext context{ui, system, screens, ""};
        const viewer::SegmentTable table = load(kAck999);
        bool closedByPrint = false;
        // onNextModal runs the callback when the next modal dialog opens, inside its event loop.
        uitest::onNextModal([&](QWidget* w) {
            button(w, "Print")->click();
            // Read right after the click, so the close must happen within the click.
            closedByPrint = !w->isVisible();
        });
        sets::qt::openAcknowledgement(viewer::makeViewRequest(table, kAck999), context, nullptr, nullptr);
        QVERIFY(closedByPrint);
        // One preview, with the data sheet's title.
        QCOMPARE(screens.previews.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(screens.previews[0].previewTitle),
                 QStringLiteral("Preview X12 997 Data Sheet."));
    }

    void textMessageShowsTheTitle()
    {
        // An 864 built from text, with the delimiters given directly since no file ISA is read.
        const viewer::SegmentTable table = viewer::loadSegmentTable(
            x12test::interchange(
                {x12test::set("864", "1", {"BMG*00", "MIT*N1*OFFICE CLOSED", "MSG*CLOSED ON 07/04."})}),
            x12::Delimiters{'~', '*', ':'});
        int viewed = 0;
        std::vector<std::string> printed;
        sets::qt::TextMessageDialog::Actions actions;
        actions.viewData = [&] { ++viewed; };
        actions.print = [&](const sets::TextMessage& m) { printed = m.lines; };
        sets::qt::TextMessageDialog d(sets::readTextMessage(table), actions);
        // The title has a trailing blank and the heading an empty value, while the MIT text shows
        // with six leading blanks.
        QCOMPARE(d.windowTitle(), QStringLiteral("View X12 "));
        QCOMPARE(d.heading()->text(), QStringLiteral("Message Title :  "));
        QCOMPARE(d.title()->text(), QStringLiteral("      OFFICE CLOSED"));
        button(&d, "View Data")->click();
        button(&d, "Print")->click();
        QCOMPARE(viewed, 1);
        // Print gets the MSG lines as the message's lines.
        QCOMPARE(printed, std::vector<std::string>{"CLOSED ON 07/04."});
        d.show();
        button(&d, "Exit")->click();
        QVERIFY(!d.isVisible());
    }

    void loadAcknowledgementAttachesItsErrorsToTheListing()
    {
        uitest::ScratchFolder folder;
        // The acknowledgement of the claim file is written into the scratch folder, which is also
        // the context's folder.
        const std::string ack = folder.file("claims.999");
        {
            QFile f(QString::fromStdString(ack));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(acknowledgementOfTheClaims()));
        }
        const viewer::SegmentTable table = load(kClaims);
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        x12test::ScriptedPrintScreens screens;
        viewer::ViewContext context{ui, system, screens, folder.path().toStdString()};
        // Cancelled first, then a file of another claim file, then the right one.
        ui.fileAnswers = {std::nullopt, std::string(kAck999), ack};
        // Rows and status are caught inside the modal, after each Load click, and compared once
        // the listing has closed.
        QStringList before, afterCancel, afterOther, after;
        QString statusBefore, statusAfterOther, statusAfter;
        int rowAfter = -1;
        uitest::onNextModal([&](QWidget* w) {
            auto* list = w->findChild<QListWidget*>();
            auto* status = w->findChild<QLabel*>("status");
            before = rows(list);
            statusBefore = status->text();
            // Row 2 is picked before loading, to check that the load keeps the current row.
            list->setCurrentRow(2);
            button(w, "Load 997/999")->click();
            afterCancel = rows(list);
            button(w, "Load 997/999")->click();
            afterOther = rows(list);
            statusAfterOther = status->text();
            button(w, "Load 997/999")->click();
            after = rows(list);
            statusAfter = status->text();
            rowAfter = list->currentRow();
        });
        viewer::qt::openClaimListing(viewer::makeViewRequest(table, kClaims), context, nullptr, nullptr);

        // Eight claims; neither the cancel nor the acknowledgement of another batch changes the
        // rows or the status.
        QCOMPARE(before.size(), 8);
        QCOMPARE(afterCancel, before);
        QCOMPARE(afterOther, before);
        QCOMPARE(statusAfterOther, statusBefore);
        // The wrong file gives a single message naming the batch the listing expects.
        QCOMPARE(ui.messages(), std::vector<std::string>{"The 997/999 for batch 2120 was not found in this file."});
        // The first file request shown is titled "Select 997 File".
        QCOMPARE(ui.shown.front().title, std::string("Select 997 File"));

        QCOMPARE(after.size(), 8);
        // The first 38 characters of each line stay and the error text replaces the rest: an
        // element error for the first claim and a segment error for the second.
        QCOMPARE(after[0], before[0].left(38) + QStringLiteral("Segment/Element Error "));
        QCOMPARE(after[1], before[1].left(38) + QStringLiteral("Segment Error Unexpected segment"));
        for (int i = 2; i < 8; ++i)
            QCOMPARE(after[i], before[i].left(38) + QStringLiteral("No Errors Noted "));
        // The status becomes the set's error text from the acknowledgement.
        QCOMPARE(statusAfter, QStringLiteral("One or more segments in error"));
        // The selection survives the reload.
        QCOMPARE(rowAfter, 2);
    }

    void theViewerOpensTheseViewsForTheirSets()
    {
        // The window's viewer hands a 999 to the acknowledgement view and an 864 to the text
        // message view.
        uitest::ScratchFolder folder;
        const std::string notice = folder.file("notice.864");
        {
            QFile f(QString::fromStdString(notice));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(x12test::interchange(
                {x12test::set("864", "1", {"BMG*00", "MIT*N1*OFFICE CLOSED", "MSG*CLOSED ON 07/04."})})));
        }
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        // The context passes the scratch folder for both folder fields, and the fake UI and
        // system; the first field is passed as is.
        appui::ToolContext c{"XT7Q0M52", folder.path().toStdString(), folder.path().toStdString(), &ui, &system,
                             nullptr};
        struct Case {
            std::string file;
            QString title;
            QString shows;
        } cases[] = {
            {kAck999, QStringLiteral("997/999 Acknowledgement"), QStringLiteral("Acknowledgement Error Count :  2")},
            {notice, QStringLiteral("View X12 "), QStringLiteral("      OFFICE CLOSED")}};
        // Each case opens the viewer on a file and checks the window title and one label of the
        // dialog that opened.
        for (const Case& k : cases) {
            QString title;
            bool shown = false;
            uitest::onNextModal([&](QWidget* w) {
                title = w->windowTitle();
                for (QLabel* l : w->findChildren<QLabel*>())
                    shown |= l->text() == k.shows;
            });
            appui::availableTools().viewer(c, k.file);
            QCOMPARE(title, k.title);
            QVERIFY2(shown, qPrintable(k.shows));
        }
    }

    void acknowledgementChooserListsTheFiles()
    {
        // "Select 997 File" is asked with a filter that lists acknowledgements whatever their name.
        uitest::ScratchFolder folder;
        // Three empty files, one named without any extension, that the chooser's filter must all
        // list.
        for (const char* name : {"claims.999", "ACK.997", "reply"}) {
            QFile f(folder.path() + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        x12test::FakeUi ui;
        const viewer::SegmentTable table = load(kClaims);
        const viewer::ClaimLookup lookup(table, viewer::buildItemIndex(table, viewer::ItemField::Batch));
        (void)sets::loadAcknowledgement(ui, lookup, folder.path().toStdString());
        QVERIFY(!ui.shown.empty());
        // A non-native dialog built with the recorded filter, so its file model can be read.
        QFileDialog dialog(nullptr, QStringLiteral("Select 997 File"), folder.path(),
                           platform::qt::fileFilter(ui.shown.front().extra));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        // The model loads folders asynchronously, so the test waits for directoryLoaded and then
        // handles pending events so the filter applies.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog.setDirectory(folder.path());
        while (loaded.isEmpty())
            QVERIFY(loaded.wait());
        QApplication::processEvents();
        const QModelIndex root = model->index(folder.path());
        QStringList names;
        for (int r = 0; r < model->rowCount(root); ++r)
            names << model->fileName(model->index(r, 0, root));
        // Sorted, because the model's row order is not relied on.
        names.sort();
        QCOMPARE(names, (QStringList{"ACK.997", "claims.999", "reply"}));
    }
};

// QTEST_MAIN builds the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class lives in this file.
QTEST_MAIN(AckDialogs)
#include "ack_dialogs_test.moc"
