#include "app/ui/report_command.h"

#include "print/ui/qt_pdf_writer.h"

#include <QGuiApplication>

namespace appui {

int runPdfReport(int argc, char** argv, const sets::ReportRequest& request, platform::Ui& ui)
{
    // A report is written unattended, from cron as well as from a desktop: it never needs one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return sets::runReportCommand(request, ui,
                                  [] { return std::make_unique<print::qt::QtPdfWriter>(print::kReportTitle); });
}

} // namespace appui
