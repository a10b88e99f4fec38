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
    void preview(const PageDocument& document) override;
    std::unique_ptr<PdfWriter> pdfWriter(const std::string& title) override;

private:
    QWidget* parent_;
};

// Paints a document on a printer (or a PDF printer) at the system's pitches.
void renderDocument(const PageDocument& document, QPrinter& printer);

// Writes a document straight to a PDF file.
bool writePdf(const PageDocument& document, const std::string& path);

} // namespace print::qt
