#include "app/ui/interactive.h"

#include "app/program_settings.h"
#include "app/ui/main_window.h"
#include "platform/qt/qt_system.h"
#include "platform/qt/qt_ui.h"

#include <QApplication>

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
    return QApplication::exec();
}

} // namespace appui
