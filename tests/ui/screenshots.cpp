// Opens each main dialog offscreen. When X12_SCREENSHOT_DIR names a folder, a PNG of every
// one is saved there, so the screens can be looked at as a person would see them.
// Later dialogs join by adding a row to shots().

#include "app/program_settings.h"
#include "app/ui/information_dialog.h"
#include "app/ui/main_window.h"
#include "app/ui/xml_viewer.h"
#include "parser/ui/parser_dialog.h"
#include "parser/ui/type_choosers.h"
#include "platform/qt/progress_dialog.h"
#include "support/fake_ui.h"
#include "ui_test_support.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <fstream>
#include <functional>
#include <memory>

namespace {

struct Shot {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    // What to save once the widget is shown, when it is not the widget itself.
    std::function<QWidget*(QWidget*)> target = nullptr;
};

x12test::FakeUi fakeUi;
x12test::FakeSystem fakeSystem;

std::unique_ptr<appui::MainWindow> mainWindow()
{
    appui::Shell shell;
    shell.startup.startFolder = QDir::currentPath().toStdString();
    shell.startup.programLocation = shell.startup.startFolder;
    shell.startup.hasProgramLocation = true;
    // Two remembered files, so the menu shows its recent list.
    std::ofstream(shell.startup.startFolder + "/XT7Q0M52.mru", std::ios::binary)
        << "[Viewer-Files]\r\n1=/data/in/claims.x12\r\n2=/data/in/remit.835\r\n";
    appui::Tools tools = appui::availableTools();
    tools.viewer = [](const appui::ToolContext&, const std::string&) {};
    return std::make_unique<appui::MainWindow>(shell, fakeUi, fakeSystem, tools, app::ProgramSettings());
}

std::vector<Shot> shots()
{
    return {
        {"main_window", [] { return mainWindow(); }},
        {"functions_menu", [] { return mainWindow(); },
         [](QWidget* w) -> QWidget* {
             // The menu is a popup of its own; that is what gets saved.
             auto* window = static_cast<appui::MainWindow*>(w);
             QMenu* functions = window->menuBar()->actions().at(0)->menu();
             functions->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
             QTest::qWait(50);
             return functions;
         }},
        {"information",
         [] {
             return std::make_unique<appui::InformationDialog>(
                 app::informationLines("XT7Q0M52", " 1.22C-01", " 1.23B-22", "/home/user", "/home/user/data"));
         }},
        {"closing_screen",
         [] {
             return std::make_unique<appui::ClosingScreen>(app::closingScreenTitle("XT7Q0M52"),
                                                           app::closingScreenLines("XT7Q0M52", " 1.22C-01"));
         }},
        {"parser_dialog",
         [] {
             return std::make_unique<parserui::ParserDialogWindow>(
                 parser::DialogValues{"X12,CSV", "/data/in/claims.x12", "/data/out", "HO,OW"}, "/data", fakeUi);
         }},
        {"source_format",
         [] {
             return std::make_unique<parserui::ButtonChooser>(QStringLiteral("Source Format"),
                                                               std::vector<std::string>{"X12", "CSV", "XML"});
         }},
        {"parser_output_type",
         [] {
             return std::make_unique<parserui::ButtonChooser>(QStringLiteral("Parser Output Type"),
                                                               std::vector<std::string>{"CSV", "XML"});
         }},
        {"progress_meter",
         [] {
             auto p = std::make_unique<platform::qt::ProgressDialog>(QStringLiteral("Please Wait.."),
                                                                     QStringLiteral("Loading File /data/in/claims.x12"));
             p->setPercent(42);
             p->setSecondText(QStringLiteral("Please Wait.."));
             return p;
         }},
        {"xml_viewer",
         [] {
             const std::string path = (QDir::currentPath() + QStringLiteral("/claims.xml")).toStdString();
             std::ofstream(path) << "<?xml version=\"1.0\"?>\n<CLAIMS>\n  <CLAIM>\n    <CLAIMAMT>125.00</CLAIMAMT>\n"
                                    "  </CLAIM>\n</CLAIMS>\n";
             return std::make_unique<appui::XmlViewer>(path, "XML Viewer");
         }},
    };
}

} // namespace

class Screenshots : public QObject {
    Q_OBJECT

private slots:
    void everyDialogOpens()
    {
        uitest::ScratchFolder folder;
        const QString out = qEnvironmentVariable("X12_SCREENSHOT_DIR");
        if (!out.isEmpty())
            QVERIFY(QDir().mkpath(out));
        for (const Shot& shot : shots()) {
            std::unique_ptr<QWidget> w = shot.open();
            QVERIFY2(w, shot.name);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QWidget* target = shot.target ? shot.target(w.get()) : w.get();
            QVERIFY2(target && target->isVisible(), shot.name);
            QCoreApplication::processEvents();
            if (!out.isEmpty()) {
                const QString file = QDir(out).absoluteFilePath(QString::fromLatin1(shot.name) + QStringLiteral(".png"));
                QVERIFY2(target->grab().save(file), qPrintable(file));
            }
            if (target != w.get())
                target->close();
            w->close();
        }
    }
};

QTEST_MAIN(Screenshots)
#include "screenshots.moc"
