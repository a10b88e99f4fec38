// The examples and project samples windows against the site the project ships, served by a
// real HTTP server on a loopback port and fetched through the real HTTP client: the lists,
// an example and a sample project installed and run end to end with scripted answers. Also
// the client against servers that misbehave: one that never answers, one announcing a
// gigabyte, one sending more than the limit.

#include "app/program_settings.h"
#include "app/ui/main_window.h"
#include "mapping/default_maps.h"
#include "parser/generate.h"
#include "platform/qt/qt_system.h"
#include "support/fake_ui.h"
#include "tools/ui/examples_window.h"
#include "tools/ui/projects_window.h"
#include "tools/ui/view_file_using_dialog.h"
#include "ui_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary through its stream buffer; a missing file gives an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The parser dialog of run mode 3: records what it was pre-filled with, then "Begin".
struct RecordingDialog : parser::ParserDialog {
    std::vector<parser::DialogValues> asked;
    // Accepts every prefilled form as given, and keeps each one in call order so tests can check
    // what each parser run was offered.
    parser::DialogValues ask(const parser::DialogValues& initial) override
    {
        asked.push_back(initial);
        return initial;
    }
};

// The site served by "python3 -m http.server" on a free loopback port.
class SiteServer {
public:
    // Finds a free loopback port by listening on port 0 and closing it, then starts the server on
    // that port. If listening fails, the port stays 0 and no process starts, so ready() returns
    // false.
    SiteServer()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return;
        port_ = probe.serverPort();
        probe.close();
        // Serves examples/site from the source tree, bound to loopback only.
        process_.start(QStringLiteral("python3"),
                       {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port_),
                        QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("-d"),
                        QStringLiteral(X12_SOURCE_DIR "/examples/site")});
        // This waits only for the process to start, not for it to listen; ready() covers that.
        process_.waitForStarted(5000);
    }
    // Asks the server to stop, kills it if it hasn't exited after 3 seconds, then waits for it to
    // end.
    ~SiteServer()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(3000);
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // True once the server answers.
    bool ready()
    {
        // Up to 100 tries, each with a 100 ms connect wait plus a 100 ms pause, so about 20
        // seconds at most before giving up.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port_);
            if (s.waitForConnected(100))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

private:
    quint16 port_ = 0;
    QProcess process_;
};

// Pairs the fake UI and the recording dialog with the real system layer; services() wires them
// into what the windows need.
struct Harness {
    x12test::FakeUi ui;
    platform::qt::QtSystem system{10000};
    RecordingDialog dialog;
    std::vector<std::string> csvViewed, x12Viewed;

    tools::ExampleServices services(const std::string& server)
    {
        tools::ExampleServices s;
        s.ui = &ui;
        s.system = &system;
        s.server = server;
        // Each parser run is routed to the recording dialog with progress off; the lambda captures
        // this, so the Harness must outlive the services.
        s.runParser = [this](const parser::RunParameters& p) {
            parser::RunServices rs;
            rs.ui = &ui;
            rs.dialog = &dialog;
            rs.defaultMaps = &mapping::defaultMapService();
            rs.generator = parser::generateX12;
            rs.progress = false;
            parser::runParser(p, rs);
        };
        // The viewers only record the path they were asked to open.
        s.viewCsv = [this](const std::string& p) { csvViewed.push_back(p); };
        s.viewX12 = [this](const std::string& p) { x12Viewed.push_back(p); };
        return s;
    }
};

// A server that takes the connection and then says nothing, or says what `reply` holds.
class MuteServer : public QObject {
public:
    // With an empty reply, the server accepts connections and never writes, so a client waits
    // until its own timeout.
    explicit MuteServer(QByteArray reply = {}) : reply_(std::move(reply))
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // Takes every pending connection, since several can arrive before this runs.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                if (!reply_.isEmpty()) {
                    // Answers once the request is in, whether it came before or after this.
                    auto answer = [this, s] {
                        // The flag makes each socket answer once, even if readyRead fires again or
                        // both the signal and the direct call below reach it.
                        if (s->property("answered").toBool())
                            return;
                        s->setProperty("answered", true);
                        s->readAll();
                        s->write(reply_);
                        // Keep sending, as a gigabyte would.
                        const QByteArray block(64 * 1024, 'x');
                        for (int i = 0; i < 64; ++i)
                            s->write(block);
                    };
                    // The socket is the context object, so the connection ends when the socket is
                    // destroyed.
                    connect(s, &QTcpSocket::readyRead, s, answer);
                    // The request may already have arrived before the connection was made;
                    // readyRead would not fire again for it.
                    if (s->bytesAvailable() > 0)
                        answer();
                }
                // Kept so the connections stay open; sockets from nextPendingConnection are
                // children of the server and go with it.
                kept_.push_back(s);
            }
        });
    }
    std::string url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/" + path;
    }

private:
    QTcpServer server_;
    QByteArray reply_;
    std::vector<QTcpSocket*> kept_;
};

} // namespace

class ExamplesWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowOpensBothWindows()
    {
        uitest::ScratchFolder folder;
        x12test::FakeUi ui;
        x12test::FakeSystem system;
        appui::Shell shell;
        shell.startup.startFolder = folder.path().toStdString();
        appui::MainWindow w(shell, ui, system, appui::availableTools(), app::ProgramSettings());
        QMenu* functions = w.menuBar()->actions().at(0)->menu();
        // Each pair is a menu item's text and the title of the window it should open.
        const std::pair<const char*, const char*> items[] = {
            {"X12 Dazedi Zavora Examples", "X12 Dazedi Zavora Examples"},
            {"X12 Dazedi Zavora Projects", "X12 Dazedi Zavora Project Samples"},
        };
        for (const auto& [item, title] : items) {
            QAction* action = nullptr;
            for (QAction* a : functions->actions())
                if (a->text() == QString::fromLatin1(item))
                    action = a;
            QVERIFY2(action && action->isEnabled(), item);
            action->trigger();
            toolsui::SampleWindow* opened = nullptr;
            // Finds the visible sample window among the top-level widgets; if several were
            // visible, the last would win.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* sw = qobject_cast<toolsui::SampleWindow*>(top); sw && sw->isVisible())
                    opened = sw;
            QVERIFY2(opened, item);
            QCOMPARE(opened->windowTitle(), QString::fromLatin1(title));
            QVERIFY(!opened->isModal());
            QCOMPARE(opened->baseFolder(), tools::defaultBaseFolder());
            QVERIFY(system.httpRequests.empty()); // nothing is fetched before the button is pressed
            opened->close();
            // Runs pending deferred deletes so that a closed window is gone before the next item's
            // search.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void exampleInstalledAndRunFromTheLoopbackServer()
    {
        uitest::ScratchFolder scratch;
        SiteServer site;
        QVERIFY(site.ready());
        Harness h;
        toolsui::ExamplesWindow w(h.services(site.address()));
        const std::string base = scratch.file("qa");
        w.baseEntry()->setText(QString::fromStdString(base));
        // Empty at first, because nothing has been installed in the new base folder.
        w.rebuildInstalled();
        QVERIFY(toolsui::SampleWindow::treeTexts(w.installedTree()).empty());

        w.downloadList();
        const auto offered = toolsui::SampleWindow::treeTexts(w.availableTree());
        // The 32 lines include group headings and the indented examples under them.
        QCOMPARE(offered.size(), std::size_t(32));
        QCOMPARE(offered[0], std::string("835 Remittance"));
        QCOMPARE(offered[3], std::string("  835 Remittance Basic"));

        // Two yes answers: one to download and install, one to create the example's folder.
        h.ui.yesNoAnswers = {true, true};
        w.chooseAvailable("835 Remittance Basic", false);
        QCOMPARE(h.ui.questions(), (std::vector<std::string>{"Download and install the 835 Remittance Basic example?",
                                                             "Create folder " + base + "/qat1 ?"}));
        // The installed source file matches the served file byte for byte.
        QCOMPARE(slurp(base + "/qat1/source.x12"), slurp(X12_SOURCE_DIR "/examples/site/qat1/source.x12"));
        QCOMPARE(toolsui::SampleWindow::treeTexts(w.installedTree()),
                 std::vector<std::string>{"835 Remittance Basic"});
        QVERIFY(h.dialog.asked.empty()); // nothing was highlighted on the right

        h.ui.shown.clear();
        // Three answers, all used up by the runs the installed example starts.
        h.ui.yesNoAnswers = {true, true, true};
        w.chooseInstalled("835 Remittance Basic");
        QVERIFY(h.ui.allAnswersUsed());
        // Two parser runs, X12 to CSV and then CSV back to X12, each with its form prefilled.
        QCOMPARE(h.dialog.asked.size(), std::size_t(2));
        QCOMPARE(h.dialog.asked[0].type, std::string("X12,CSV"));
        QCOMPARE(h.dialog.asked[0].options,
                 "ow,ho,outfile=" + base + "/qat1/output.csv,map=" + base + "/qat1/qat1a.cfg");
        QCOMPARE(h.dialog.asked[1].type, std::string("CSV,X12"));
        const std::string csv = slurp(base + "/qat1/output.csv");
        QVERIFY2(csv.find("SFC10001") != std::string::npos, csv.c_str());
        QVERIFY(csv.find("HALVORSEN") != std::string::npos);
        QCOMPARE(h.csvViewed, std::vector<std::string>{base + "/qat1/output.csv"});
        QCOMPARE(slurp(base + "/qat1/new835.x12").substr(0, 3), std::string("ISA"));
        QCOMPARE(h.x12Viewed, std::vector<std::string>{base + "/qat1/new835.x12"});
        // The parser's log is written in the scratch folder.
        QVERIFY(fs::is_regular_file(scratch.file("parse.log")));
    }

    void sampleProjectInstalledAndRunFromTheLoopbackServer()
    {
        uitest::ScratchFolder scratch;
        SiteServer site;
        QVERIFY(site.ready());
        Harness h;
        toolsui::ProjectsWindow w(h.services(site.address()));
        const std::string base = scratch.file("projects");
        w.baseEntry()->setText(QString::fromStdString(base));
        w.rebuildInstalled();

        w.downloadList();
        const auto offered = toolsui::SampleWindow::treeTexts(w.availableTree());
        QCOMPARE(offered.at(0), std::string("837P Claims to CSV"));
        QCOMPARE(offered.at(1), std::string("  Converts a file of professional claims into"));

        // A description line does nothing; the project's name installs it into the chosen base.
        w.chooseAvailable("Converts a file of professional claims into", false);
        // A description line asks no question and shows no message.
        QVERIFY(h.ui.shown.empty());
        h.ui.yesNoAnswers = {true, true};
        w.chooseAvailable("837P Claims to CSV", true);
        QCOMPARE(h.ui.questions(), (std::vector<std::string>{"Would you like to download 837P Claims to CSV?",
                                                             "Create folder " + base + "/project1 ?"}));
        // On failure, the first message shown is printed.
        QVERIFY2(h.ui.messages().empty(), h.ui.messages().empty() ? "" : h.ui.messages()[0].c_str());
        for (const char* f : {"cmd.xml", "desc.txt", "claims.x12", "837p.cfg"})
            QVERIFY2(fs::is_regular_file(base + "/project1/" + f), f);
        const auto installed = toolsui::SampleWindow::treeTexts(w.installedTree());
        // The installed project is listed under a number, not under its offered name.
        QCOMPARE(installed.at(0), std::string("Project 1"));
        QCOMPARE(installed.at(1), std::string("  Converts a file of professional claims into"));

        w.chooseInstalled("Project 1");
        QCOMPARE(h.dialog.asked.size(), std::size_t(1));
        QCOMPARE(h.dialog.asked[0].source, base + "/project1/claims.x12");
        const std::string csv = slurp(base + "/project1/claims.csv");
        // On failure, the parse log is printed to explain what went wrong.
        QVERIFY2(csv.find("SFC10003") != std::string::npos, slurp(scratch.file("parse.log")).c_str());
    }

    void serverThatNeverAnswersTimesOutWithAMessage()
    {
        MuteServer mute;
        // The 500 given here comes back as "0.5 seconds" in the message below.
        platform::qt::QtSystem system(500);
        x12test::FakeUi ui;
        tools::ExampleServices s;
        s.ui = &ui;
        s.system = &system;
        s.server = mute.url("");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!tools::download(s, "manifest.xml"));
        // The failure must come from the short timeout, well before 5 seconds.
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(ui.messages(),
                 std::vector<std::string>{"The example server could not be reached: No answer from the server within 0.5 seconds."});
    }

    void downloadsPastTheLimitAreRefusedAndLeaveNoFile()
    {
        uitest::ScratchFolder scratch;
        // A server announcing a gigabyte is refused before the body is read.
        MuteServer gigabyte("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n"
                            "Content-Length: 1073741824\r\n\r\n");
        platform::qt::QtSystem system(5000);
        // The announced Content-Length alone is enough to refuse: there is no body, and the error
        // says the download is larger.
        const platform::HttpReply big = system.httpGet(gigabyte.url("source.x12"));
        QVERIFY(!big.body);
        QVERIFY2(big.error.find("larger than") != std::string::npos, big.error.c_str());

        // One announcing nothing is cut off once it passes the limit; the file is not written.
        MuteServer endless("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n");
        // The second argument is the byte limit the message below reports.
        platform::qt::QtSystem small(5000, 100000);
        x12test::FakeUi ui;
        tools::ExampleServices s;
        s.ui = &ui;
        s.system = &small;
        s.server = endless.url("");
        const std::string target = scratch.file("source.x12");
        QVERIFY(!tools::downloadToFile(s, "source.x12", target));
        QCOMPARE(ui.messages().size(), std::size_t(1));
        QVERIFY2(ui.messages()[0].rfind("The example server could not be reached: The download is larger than 100000 bytes", 0) == 0,
                 ui.messages()[0].c_str());
        // The scratch folder holds no files, so the part already received was not kept.
        QVERIFY(QDir(scratch.path()).entryList(QDir::Files).isEmpty());
    }

    void browseFilesOffersTheThreeViewers()
    {
        uitest::ScratchFolder scratch;
        Harness h;
        const std::string file = scratch.file("output.csv");
        std::ofstream(file) << "A,B\r\n";
        // A fake system records the editor paths instead of starting an editor.
        x12test::FakeSystem system; // the editor is not really started
        // Nothing here is fetched, so the server address is never used.
        tools::ExampleServices s = h.services("http://127.0.0.1:1/");
        s.system = &system;
        toolsui::ViewFileUsingDialog d(s, file);
        d.show();
        // The X12 viewer leaves the dialog open; the CSV viewer closes it, and both record the
        // file.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("X12 Viewer")), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CSV Viewer")), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(h.x12Viewed, std::vector<std::string>{file});
        QCOMPARE(h.csvViewed, std::vector<std::string>{file});

        toolsui::ExamplesWindow w(s);
        w.baseEntry()->setText(scratch.path());
        h.ui.fileAnswers = {file};
        // Choosing Notepad in the modal dialog hands the file to the system's editor.
        uitest::onNextModal([](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("View File Using"));
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("Notepad")), Qt::LeftButton);
        });
        // Browse Files opens a file picker on the base folder, then the viewer choice for the
        // chosen file.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Browse Files")), Qt::LeftButton);
        QCOMPARE(h.ui.shown.at(0).title, std::string("Select File"));
        QCOMPARE(h.ui.shown.at(0).text, scratch.path().toStdString());
        QCOMPARE(system.editorPaths, std::vector<std::string>{file});
    }
};

// QTEST_MAIN supplies main and runs each private slot; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ExamplesWindowsTest)
#include "examples_windows_test.moc"
