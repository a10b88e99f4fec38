#pragma once
// Scripted "Send to:" / "Select Format" screens: destinations queued in order (an exhausted
// queue is Cancel), every wait text and previewed document recorded.

#include "print/page_document.h"
#include "print/print_lines.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace x12test {

class ScriptedPrintScreens : public print::PrintScreens {
public:
    std::deque<print::Destination> destinations;
    bool ready = true; // what printerReady answers
    std::vector<std::string> waits;
    std::vector<print::PageDocument> previews;
    // Answers of "Select Format" in order; an exhausted queue is Cancel ("").
    std::deque<std::string> formats;
    // Makes the PDF writer a report asks for; none: a build without one.
    std::function<std::unique_ptr<print::PdfWriter>(const std::string& title)> makePdfWriter;

    print::Destination sendTo() override
    {
        if (destinations.empty())
            return print::Destination::Cancel;
        print::Destination d = destinations.front();
        destinations.pop_front();
        return d;
    }
    std::string selectFormat() override
    {
        if (formats.empty())
            return "";
        std::string f = formats.front();
        formats.pop_front();
        return f;
    }
    std::unique_ptr<print::PdfWriter> pdfWriter(const std::string& title) override
    {
        return makePdfWriter ? makePdfWriter(title) : nullptr;
    }
    bool printerReady() override { return ready; }
    void showWait(const std::string& text, int) override { waits.push_back(text); }

protected:
    // What the preview shows: the document as fitted to its pages.
    void showPreview(const print::PageDocument& document) override { previews.push_back(document); }
};

// A machine without a printer where every "Send to:" is cancelled.
class NoPrinter : public ScriptedPrintScreens {
public:
    NoPrinter() { ready = false; }
};

// A PDF writer that keeps what it was told: pages of placed texts, and "%PDF" bytes.
class RecordingPdfWriter : public print::PdfWriter {
public:
    struct Text {
        std::string text;
        int fromBottom, left, points;
    };
    std::vector<std::vector<Text>> pages;
    bool fails = false; // finish() makes nothing

    void newPage() override { pages.emplace_back(); }
    void textAt(const std::string& text, int fromBottom, int left, int points) override
    {
        pages.back().push_back({text, fromBottom, left, points});
    }
    std::optional<std::string> finish() override
    {
        if (fails)
            return std::nullopt;
        return "%PDF-1.4 pages " + std::to_string(pages.size());
    }
};

} // namespace x12test
