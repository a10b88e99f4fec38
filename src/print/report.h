#pragma once
// A formatted report of a transaction set: the segment view's rows framed by the title
// "X12 Report" and the time the report was generated, as a text, HTML, RTF or PDF file.
// The core builds the bytes of the three text forms and places the PDF's lines; the PDF
// file itself is made behind PdfWriter by the Qt layer.

#include "print/page_document.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace print {

inline constexpr const char* kReportTitle = "X12 Report";

enum class ReportFormat { Text, Html, Rtf, Pdf };

// The answers of "Select Format": "A" text, "B" HTML, "C" RTF, "D" PDF; nothing for "" (Cancel).
std::optional<ReportFormat> reportFormatForLetter(std::string_view letter);
// The command line's names: "text", "html", "rtf", "pdf".
std::optional<ReportFormat> reportFormatNamed(std::string_view name);

// The save dialog of each format: its title, the name it proposes and its filter.
struct ReportFileChoice {
    const char* title;       // "Formatting to Text", ...
    const char* defaultName; // "format.txt", ...
    const char* filter;
};
const ReportFileChoice& reportFileChoice(ReportFormat format);

// The whole file of a text, HTML or RTF report over the rows (the segment view's lines).
// The date of the stamp is in the display date format. Row text is escaped where the format
// gives characters a meaning of its own (< and & in HTML, \ { } in RTF).
std::string reportDocument(ReportFormat format, const std::vector<std::string>& rows, const PrintStamp& stamp);

// How a PDF report is placed: LETTER portrait pages (612 by 792 points), one line every 12
// points from 750 down to 40 (60 lines a page), 20 points from the left, bold fixed pitch.
inline constexpr int kPdfPageWidth = 612;
inline constexpr int kPdfPageHeight = 792;
inline constexpr int kPdfFirstLine = 750;
inline constexpr int kPdfLastLine = 40;
inline constexpr int kPdfLinePitch = 12;
inline constexpr int kPdfLeft = 20;
inline constexpr int kPdfFontPoints = 8;
// A fixed-pitch character is 0.6 of its size wide: what fits between the margins. Longer
// lines continue on the next line rather than running off the page.
inline constexpr std::size_t kPdfColumns = (kPdfPageWidth - 2 * kPdfLeft) * 10 / (6 * kPdfFontPoints);

struct PdfText {
    std::string text;
    int fromBottom = 0; // points, counted upward from the bottom of the page
    int left = 0;       // points from the left edge
};
using PdfPage = std::vector<PdfText>;

// The PDF report's pages: the lines of the text report, placed as above.
std::vector<PdfPage> reportPdfPages(const std::vector<std::string>& rows, const PrintStamp& stamp);

// Makes a PDF document of text placed on pages; the Qt layer writes it through QPdfWriter.
class PdfWriter {
public:
    virtual ~PdfWriter() = default;
    // Starts a LETTER portrait page.
    virtual void newPage() = 0;
    // Bold fixed-pitch text of the given size whose baseline is fromBottom points above the
    // bottom edge, starting left points from the left edge.
    virtual void textAt(const std::string& text, int fromBottom, int left, int points) = 0;
    // The finished document's bytes; nothing when it could not be made.
    virtual std::optional<std::string> finish() = 0;
};

// The report's pages through a writer; the bytes of the PDF file, or nothing.
std::optional<std::string> renderPdfReport(PdfWriter& writer, const std::vector<PdfPage>& pages);

} // namespace print
