// The Qt implementation of the platform interfaces.

#include "platform/qt/fonts.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/qt_system.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/text.h"
#include "ui_test_support.h"
#include "viewer/viewer_run.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>

#include <fstream>

namespace {

// The files a file dialog given the filter lists in folder, for each entry of its filter list.
std::vector<QStringList> listedPerFilterEntry(const std::string& filter, const QString& folder)
{
    QFileDialog dialog(nullptr, QStringLiteral("Select X12 File"), QString(), platform::qt::fileFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    // With no model found, an empty vector is returned, which matches no expected case, so the
    // comparison fails instead of dereferencing null.
    if (!model)
        return {};
    // The spy is attached before setDirectory so that the directoryLoaded signal from the model's
    // asynchronous load cannot be missed.
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(folder);
    // QSignalSpy::wait times out after its default five seconds; a folder that never finishes
    // loading gives an empty result rather than a hang.
    while (loaded.isEmpty())
        if (!loaded.wait())
            return {};
    std::vector<QStringList> out;
    for (const QString& entry : dialog.nameFilters()) {
        // Selecting an entry changes the model's name filters, and processEvents lets that change
        // take effect before the rows under the folder are counted.
        dialog.selectNameFilter(entry);
        QApplication::processEvents();
        const QModelIndex root = model->index(folder);
        QStringList names;
        for (int r = 0; r < model->rowCount(root); ++r)
            names << model->fileName(model->index(r, 0, root));
        // Sorting makes the result independent of the model's row order; QString sorting is
        // case-sensitive, so "CLAIMS.X12" comes before "claims.x12", as the expected lists are
        // written.
        names.sort();
        out.push_back(names);
    }
    return out;
}

} // namespace

class PlatformQtTest : public QObject {
    Q_OBJECT

private slots:
    // A byte string that is valid UTF-8 is read as UTF-8, and otherwise each byte is read as
    // Windows-1252: "\x92" alone becomes a right single quote, and "\xe9" alone becomes é. fromQt
    // always gives UTF-8 back.
    void textsDecodeUtf8AndWindows1252()
    {
        using platform::qt::toQt;
        QCOMPARE(toQt("it\x92s"), QString::fromUtf8("it\u2019s"));
        QCOMPARE(toQt("caf\xc3\xa9"), QString::fromUtf8("caf\u00e9"));
        QCOMPARE(toQt("caf\xe9"), QString::fromUtf8("caf\u00e9"));
        QCOMPARE(platform::qt::fromQt(QString::fromUtf8("caf\u00e9")), std::string("caf\xc3\xa9"));
    }

    void filtersFromMasks()
    {
        // "*.*" yields a single "All files" entry, while any other mask gets its own entry
        // followed by "All files", giving two entries for "*.xml".
        QCOMPARE(platform::qt::fileFilter("*.*"), QStringLiteral("All files (*)"));
        QCOMPARE(platform::qt::fileFilter("*.xml"), QStringLiteral("*.xml (*.xml);;All files (*)"));
    }

    void fileDialogsListTheFilesTheirFiltersMean()
    {
        QTemporaryDir dir;
        // The two X12 names differ only in case, so the "*.X12" case checks that matching ignores
        // case; "noext" may only appear under an entry that lists everything.
        const QStringList all{"CLAIMS.X12", "claims.x12", "noext", "notes.txt", "out.xml"};
        for (const QString& name : all) {
            QFile f(QDir(dir.path()).absoluteFilePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        struct Case {
            std::string filter;
            // Each element is the expected sorted listing for one ";;"-separated filter entry, in
            // the dialog's entry order. For example, "Text files (*.txt);;All files (*)" expects
            // {notes.txt} and then all five names.
            std::vector<QStringList> listed; // per filter entry
        } cases[] = {
            // "Select X12 File" with the default and with a SETEXTENSION= mask.
            {viewer::fileFilterForMask("*.*"), {all}},
            {viewer::fileFilterForMask("*.X12"), {{"CLAIMS.X12", "claims.x12"}}},
            // "Destination File".
            {"Text files (*.txt);;All files (*)", {{"notes.txt"}, all}},
            // Bare masks.
            {"*.*", {all}},
            {"*.xml", {{"out.xml"}, all}},
        };
        for (const Case& c : cases)
            QCOMPARE(listedPerFilterEntry(c.filter, dir.path()), c.listed);
    }

    void fixedFontIsCourierNew()
    {
        const QFont f = platform::qt::fixedFont();
        QCOMPARE(f.family(), QStringLiteral("Courier New"));
        QCOMPARE(f.styleHint(), QFont::TypeWriter);
        // QFontInfo reports the font actually matched on this system, so this checks the resolved
        // font, not just the request.
        QVERIFY(QFontInfo(f).fixedPitch());
    }

    void progressMeter()
    {
        platform::qt::QtUi ui;
        QVERIFY(!ui.progressDialog());
        // Before progressOpen there is no dialog, and progressSet must not create one.
        ui.progressSet(5); // nothing open: ignored
        ui.progressOpen("Please Wait..", "Loading File /in/claims.x12");
        platform::qt::ProgressDialog* meter = ui.progressDialog();
        QVERIFY(meter);
        QVERIFY(meter->isVisible());
        QVERIFY(!meter->isModal());
        QCOMPARE(meter->windowTitle(), QStringLiteral("Please Wait.."));
        QCOMPARE(meter->text(), QStringLiteral("Loading File /in/claims.x12"));
        QStringList labels;
        for (QLabel* l : meter->findChildren<QLabel*>())
            labels << l->text();
        QVERIFY(labels.contains(QStringLiteral("Percent")));
        QVERIFY(labels.contains(QStringLiteral("Complete")));
        ui.progressSet(42);
        ui.progressSecondText("Please Wait..");
        QCOMPARE(meter->percent(), 42);
        QCOMPARE(meter->secondText(), QStringLiteral("Please Wait.."));
        // Values above 100 are clamped, so 250 reads back as 100.
        ui.progressSet(250);
        QCOMPARE(meter->percent(), 100);
        ui.progressClose();
        // progressClose clears the dialog, so a later progressSet would again be ignored.
        QVERIFY(!ui.progressDialog());
    }

    void questionsCarryTitleAndDefault()
    {
        platform::qt::QtUi ui;
        for (bool defaultYes : {false, true}) {
            QString title, text, focused;
            // The handler is registered before askYesNo because that call cannot return its answer
            // until the box has been answered.
            uitest::onNextModal([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                QVERIFY(box);
                title = box->windowTitle();
                text = box->text();
                focused = box->defaultButton()->text();
                // Clicking the default button makes the answer equal defaultYes only if Yes is the
                // default when defaultYes is true and No is the default otherwise; a box with no
                // default button would dereference null on the line above.
                box->defaultButton()->click();
            });
            const bool answer = ui.askYesNo("Overwite File?", "/out/a.csv already exists. Overwrite it?", defaultYes);
            QCOMPARE(title, QStringLiteral("Overwite File?"));
            QCOMPARE(text, QStringLiteral("/out/a.csv already exists. Overwrite it?"));
            QCOMPARE(answer, defaultYes);
            QVERIFY(!focused.isEmpty());
        }
    }

    void messagesShowTheirText()
    {
        platform::qt::QtUi ui;
        QString title, text;
        uitest::onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
        });
        // An empty title is replaced by "X12 Parser", as the next comparison expects.
        ui.message("", "DIZOD file warning error. File is missing delimiters.");
        QCOMPARE(title, QStringLiteral("X12 Parser"));
        QCOMPARE(text, QStringLiteral("DIZOD file warning error. File is missing delimiters."));
    }

    void clipboardRoundTrip()
    {
        platform::qt::QtSystem system;
        system.setClipboardText("ISA*00*");
        QCOMPARE(system.clipboardText(), std::string("ISA*00*"));
    }

    void failedRequestGivesNothing()
    {
        platform::qt::QtSystem system(2000);
        // Nothing listens on port 1 of this machine; the request fails without a network.
        const platform::HttpReply reply = system.httpGet("http://127.0.0.1:1/manifest.txt");
        QVERIFY(!reply.body.has_value());
        // A refused connection is reported in this user-facing wording rather than as a raw
        // network error code.
        QCOMPARE(reply.error, std::string("The computer 127.0.0.1 did not accept the connection; no example server "
                                          "runs there."));
    }

    // The shipped examples are read through the same request as a server's, from a file:
    // address, without a network.
    void fileAddressesAreReadLikeAServer()
    {
        uitest::ScratchFolder folder;
        {
            // The stream is a temporary, so the file is written and closed by the end of this
            // statement, before any request reads it.
            std::ofstream(folder.file(QStringLiteral("manifest.xml")), std::ios::binary) << "<QAEXAMPLES/>";
        }
        platform::qt::QtSystem system(2000);
        // The base ends in "/" so that file names can be appended directly.
        const std::string base = "file://" + folder.path().toStdString() + "/";
        const platform::HttpReply reply = system.httpGet(base + "manifest.xml");
        // If the request fails, value_or puts the error text into the compared value, so the
        // failure message shows why.
        QCOMPARE(reply.body.value_or("(none) " + reply.error), std::string("<QAEXAMPLES/>"));
        const platform::HttpReply missing = system.httpGet(base + "projects.xml");
        QVERIFY(!missing.body);
        // A missing file's error names its full path.
        QCOMPARE(missing.error, "The file " + folder.path().toStdString() + "/projects.xml is not there.");
    }

    // A slow request keeps the windows drawing and shows "Cancel", which ends it at once.
    void slowRequestCanBeCancelled()
    {
        // This server accepts connections but never writes, so the request stays waiting until it
        // is cancelled.
        QTcpServer mute;
        QVERIFY(mute.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> held;
        // The accepted sockets are kept open so that the connection stays up while the request
        // waits.
        connect(&mute, &QTcpServer::newConnection, this, [&] { held << mute.nextPendingConnection(); });
        QWidget window;
        window.show();
        bool cancelled = false;
        // This timer can fire only if httpGet keeps running the event loop while it waits. It
        // clicks Cancel on a visible progress dialog whose object name is "httpWaiting".
        QTimer::singleShot(1000, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->objectName() == "httpWaiting" && p->isVisible())
                    if (auto* b = p->findChild<QPushButton*>(); b && b->text() == "Cancel") {
                        cancelled = true;
                        b->click();
                    }
        });
        platform::qt::QtSystem system(20000);
        QElapsedTimer clock;
        clock.start();
        const platform::HttpReply reply =
            system.httpGet("http://127.0.0.1:" + std::to_string(mute.serverPort()) + "/manifest.xml");
        QVERIFY(cancelled);
        // The elapsed-time bound shows that the request ended on the click instead of running on.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!reply.body);
        QCOMPARE(reply.error, std::string("The download was cancelled."));
        // The held sockets are deleted here, before the server goes out of scope.
        qDeleteAll(held);
    }

    // An installed program reads its example site through a file: address; a missing file
    // there fails like a missing page.
    void fileAddressesReadTheInstalledSite()
    {
        platform::qt::QtSystem system(2000);
        // X12_SOURCE_DIR is joined to the literal at compile time, so the test reads the site
        // files that live in the source tree.
        const std::string site = X12_SOURCE_DIR "/examples/site/";
        QFile manifest(QString::fromStdString(site + "manifest.xml"));
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        const QByteArray expected = manifest.readAll();
        const platform::HttpReply reply = system.httpGet("file://" + site + "manifest.xml");
        QVERIFY2(reply.body.has_value(), reply.error.c_str());
        // The body must equal the file's bytes exactly, compared as raw bytes.
        QCOMPARE(QByteArray::fromStdString(*reply.body), expected);
        const platform::HttpReply missing = system.httpGet("file://" + site + "qat9/source.x12");
        QVERIFY(!missing.body.has_value());
        QVERIFY(!missing.error.empty());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn. The moc include is needed
// because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PlatformQtTest)
#include "platform_qt_test.moc"
