/*
 * Starts the Qt application for the two windowed entry points. Each one creates the Qt-backed UI
 * and system services on the stack and runs until its window ends. runInteractive hands them to
 * the main window, and runViewer hands them straight to the viewer tool.
 */
#include "app/ui/interactive.h"

#include "app/program_settings.h"
#include "app/ui/main_window.h"
#include "platform/qt/qt_system.h"
#include "platform/qt/qt_ui.h"

#include <QApplication>
#include <QTimer>

namespace appui {

int runInteractive(int argc, char** argv, const app::Startup& startup)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("x12parser"));
    platform::qt::QtUi ui;
    platform::qt::QtSystem system;
    Shell shell;
    shell.startup = startup;
    MainWindow window(shell, ui, system, availableTools(), app::programSettings());
    ui.setParent(&window);
    window.show();
    if (!startup.batch)
        return QApplication::exec();
    // Asked for with --window: the conversion runs once the window is up, and closing the
    // window when it returns ends the program.
    int status = 0;
    // A zero-delay timer runs the lambda once the event loop has started and the window is up.
    // status is captured by reference, which stays valid because exec returns before this function
    // does.
    QTimer::singleShot(0, &window, [&] {
        status = window.runBatch();
        window.close();
    });
    QApplication::exec();
    return status;
}

int runViewer(int argc, char** argv, const std::string& path, const std::string& startFolder)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("x12parser"));
    platform::qt::QtUi ui;
    platform::qt::QtSystem system;
    ToolContext context;
    // A fixed program id, since no Shell is built here.
    context.programId = "XT7Q0M52";
    context.startFolder = startFolder;
    context.ui = &ui;
    context.system = &system;
    availableTools().viewer(context, path);
    // The status is 0 whatever the viewer did.
    return 0;
}

} // namespace appui
