#pragma once
// "x12parser --report pdf": the PDF writer needs Qt's fonts and painter, but no screen.

#include "sets/remittance/format_report.h"

namespace platform {
class Ui;
}

namespace appui {

// Writes the PDF report of the request; a machine without a display draws offscreen.
int runPdfReport(int argc, char** argv, const sets::ReportRequest& request, platform::Ui& ui);

} // namespace appui
