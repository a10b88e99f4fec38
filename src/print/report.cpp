#include "print/report.h"

#include "base/text.h"

namespace print {

namespace {

constexpr const char* kCrLf = "\r\n";
const std::string kRule(60, '-');

std::string escapedHtml(std::string_view row)
{
    std::string out;
    out.reserve(row.size());
    for (char c : row) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string escapedRtf(std::string_view row)
{
    std::string out;
    out.reserve(row.size());
    for (char c : row) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

std::string textReport(const std::vector<std::string>& rows, const PrintStamp& stamp)
{
    std::string out = std::string(kReportTitle) + kCrLf + kRule + kCrLf + kCrLf;
    // Every row ends its line, the last one too: the closing rule starts a line of its own.
    for (const std::string& row : rows)
        out += row + kCrLf;
    out += kRule + kCrLf + kCrLf;
    out += "Generated - Date:" + stamp.date + kCrLf;
    out += " Time:" + stamp.time + kCrLf;
    out += kRule + kCrLf + kCrLf;
    return out;
}

std::string htmlReport(const std::vector<std::string>& rows, const PrintStamp& stamp)
{
    std::string out;
    for (const char* line :
         {"<HTML>", "<HEAD>", "<TITLE>X12 Report</TITLE>", "</HEAD>", "<BODY BGCOLOR=\"ffffff\">", "<PRE>"})
        out += std::string(line) + kCrLf;
    for (const std::string& row : rows)
        out += escapedHtml(row) + "<BR>";
    out += std::string("</PRE><HR>") + kCrLf;
    out += "Generated - Date:" + stamp.date + kCrLf;
    out += " Time:" + stamp.time + "<BR>" + kCrLf;
    for (const char* line : {"<HR>", "</BODY>", "</HTML>"})
        out += std::string(line) + kCrLf;
    return out;
}

std::string rtfReport(const std::vector<std::string>& rows, const PrintStamp& stamp)
{
    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Tms Rmn;}{\\f20\\froman emperorPS;}"
                      "{Fsl240\\f5\\fmodern elite;}}";
    out += std::string("\\par X12 Report \\par") + kCrLf;
    out += std::string("\\par") + kCrLf;
    for (const std::string& row : rows)
        out += escapedRtf(row) + "\\par " + kCrLf;
    out += std::string("\\par") + kCrLf;
    out += "Generated - Date:" + stamp.date + kCrLf;
    out += " Time:" + stamp.time + kCrLf;
    for (const char* line : {"\\par", "\\par", "}"})
        out += std::string(line) + kCrLf;
    return out;
}

} // namespace

std::optional<ReportFormat> reportFormatForLetter(std::string_view letter)
{
    if (letter == "A")
        return ReportFormat::Text;
    if (letter == "B")
        return ReportFormat::Html;
    if (letter == "C")
        return ReportFormat::Rtf;
    if (letter == "D")
        return ReportFormat::Pdf;
    return std::nullopt;
}

std::optional<ReportFormat> reportFormatNamed(std::string_view name)
{
    if (name == "text")
        return ReportFormat::Text;
    if (name == "html")
        return ReportFormat::Html;
    if (name == "rtf")
        return ReportFormat::Rtf;
    if (name == "pdf")
        return ReportFormat::Pdf;
    return std::nullopt;
}

const ReportFileChoice& reportFileChoice(ReportFormat format)
{
    static const ReportFileChoice kChoices[] = {
        {"Formatting to Text", "format.txt", "Text files (*.txt);;All files (*)"},
        {"Formatting to HTML", "format.htm", "HTML files (*.htm *.html);;All files (*)"},
        {"Formatting to RTF", "format.rtf", "RTF files (*.rtf);;All files (*)"},
        {"Formatting to PDF", "format.pdf", "PDF files (*.pdf);;All files (*)"},
    };
    return kChoices[static_cast<int>(format)];
}

std::string reportDocument(ReportFormat format, const std::vector<std::string>& rows, const PrintStamp& stamp)
{
    switch (format) {
    case ReportFormat::Html: return htmlReport(rows, stamp);
    case ReportFormat::Rtf: return rtfReport(rows, stamp);
    case ReportFormat::Text:
    case ReportFormat::Pdf: break;
    }
    return textReport(rows, stamp);
}

std::vector<PdfPage> reportPdfPages(const std::vector<std::string>& rows, const PrintStamp& stamp)
{
    std::vector<PdfPage> pages;
    int at = kPdfLastLine - 1; // below the last line: the first text starts a page
    auto place = [&](std::string text) {
        if (at < kPdfLastLine) {
            pages.emplace_back();
            at = kPdfFirstLine;
        }
        pages.back().push_back({std::move(text), at, kPdfLeft});
        at -= kPdfLinePitch;
    };
    // The PDF shows the lines of the text report, so every form says the same.
    for (const std::string& line : base::splitLines(textReport(rows, stamp))) {
        if (line.size() <= kPdfColumns) {
            place(line);
            continue;
        }
        for (std::size_t from = 0; from < line.size(); from += kPdfColumns)
            place(line.substr(from, kPdfColumns));
    }
    return pages;
}

std::optional<std::string> renderPdfReport(PdfWriter& writer, const std::vector<PdfPage>& pages)
{
    for (const PdfPage& page : pages) {
        writer.newPage();
        for (const PdfText& t : page)
            writer.textAt(t.text, t.fromBottom, t.left, kPdfFontPoints);
    }
    return writer.finish();
}

} // namespace print
