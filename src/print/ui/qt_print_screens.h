#pragma once
// "Send to:", "Select Format" and the print job with its preview, in Qt.

#include "print/print_lines.h"

class QWidget;
class QPrinter;

namespace print::qt {

class QtPrintScreens : public PrintScreens {
public:
    explicit QtPrintScreens(QWidget* parent = nullptr) : parent_(parent) {}

    Destination sendTo() override;
    std::string selectFormat() override;
    bool printerReady() override;
    void showWait(const std::string& text, int seconds) override;
    std::unique_ptr<PdfWriter> pdfWriter(const std::string& title) override;

protected:
    void showPreview(const PageDocument& document) override;

private:
    QWidget* parent_;
};

// The pitches a document is painted at: the page is 11 by 8 inches of the printer's dots,
// made smaller where the printer's paint area (the paper less its margins, or the short
// side of landscape paper) is smaller, so the last line and column stay on the paper.
struct PageGrid {
    double linePitch = 0;
    double columnPitch = 0;
};
PageGrid pageGrid(const PageDocument& document, double areaWidth, double areaHeight, double dpiX, double dpiY);

// Paints a document on a printer (or a PDF printer) at those pitches.
void renderDocument(const PageDocument& document, QPrinter& printer);

// Writes a document straight to a PDF file.
bool writePdf(const PageDocument& document, const std::string& path);

} // namespace print::qt
