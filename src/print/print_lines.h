#pragma once
// Sending a list of lines, a segment dump or a data sheet to the printer, a file or the
// clipboard, through the "Send to:" chooser.

#include "print/page_document.h"
#include "print/report.h"

#include <memory>

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Ui;
class System;
} // namespace platform

namespace print {

enum class Destination { Printer, File, Clipboard, Cancel };

// The dialogs and printer access behind a print; the Qt layer implements them.
class PrintScreens {
public:
    virtual ~PrintScreens() = default;
    // "Send to:" with "Printer", "File", "Clipboard" and "Cancel".
    virtual Destination sendTo() = 0;
    // "Select Format": "A" Text, "B" HTML, "C" RTF, "D" PDF, "" for Cancel.
    virtual std::string selectFormat() = 0;
    // False when there is no printer to print on (a page height of 0): the print is
    // abandoned without a message.
    virtual bool printerReady() = 0;
    // A timed wait message ("Printing <title> ....").
    virtual void showWait(const std::string& text, int seconds) = 0;
    // The print job with its preview; the preview's print button may also write a PDF.
    // Every document is fitted to its page first (fitToPage), whichever view built it, so
    // no view can put text off the paper.
    void preview(const PageDocument& document) { showPreview(fitToPage(document)); }
    // A writer of PDF documents with the given title; nothing where this program was built
    // without one (the build without a window).
    virtual std::unique_ptr<PdfWriter> pdfWriter(const std::string& /*title*/) { return nullptr; }

protected:
    // Shows a document that fits its pages.
    virtual void showPreview(const PageDocument& document) = 0;
};

struct PrintContext {
    platform::Ui& ui;
    platform::System& system;
    PrintScreens& screens;
    std::string folder; // where "Destination File" opens
    PrintStamp stamp = currentStamp();
};

// The lines joined with CR LF, as "File" and "Clipboard" write them.
std::string joinLines(const std::vector<std::string>& lines);

// Writes text to a file; false when it cannot be written (the reason shown through ui).
bool writeTextFile(platform::Ui& ui, const std::string& path, std::string_view text);

// The generic print. Returns where the lines went (Cancel when nothing was written).
Destination printLines(PrintContext& ctx, const std::string& title, const std::vector<std::string>& lines,
                       Orientation o, bool endMark);

// Sends already-built lines to "File" or "Clipboard" after the chooser has been answered;
// false when nothing was written.
bool sendToFileOrClipboard(PrintContext& ctx, Destination d, const std::vector<std::string>& lines);

} // namespace print
