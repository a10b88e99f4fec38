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

// The length of the well-formed UTF-8 character at the start of s and its code point; 0 when
// the bytes there are not one (a Windows-1252 byte, a cut or overlong sequence, a surrogate).
std::size_t utf8Character(std::string_view s, char32_t& cp)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t n = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// The rows' bytes are taken as UTF-8 when every byte above ASCII belongs to a well-formed
// UTF-8 character and there is at least one; otherwise as Windows-1252, which is what the
// files this program reads are written in.
bool rowsAreUtf8(const std::vector<std::string>& rows)
{
    bool wide = false;
    for (const std::string& row : rows) {
        const std::string_view s(row);
        for (std::size_t i = 0; i < s.size();) {
            if (static_cast<unsigned char>(s[i]) < 0x80) {
                ++i;
                continue;
            }
            char32_t cp = 0;
            const std::size_t n = utf8Character(s.substr(i), cp);
            if (n == 0)
                return false;
            wide = true;
            i += n;
        }
    }
    return wide;
}

// "\uN?" with N as a signed 16-bit number, "?" standing in for readers without Unicode.
void appendRtfUnicode(std::string& out, char32_t unit)
{
    const long n = unit > 0x7FFF ? static_cast<long>(unit) - 0x10000 : static_cast<long>(unit);
    out += "\\u" + std::to_string(n) + "?";
}

// An RTF file under \ansi holds 7-bit text: a byte above ASCII is written as \'xx (its
// Windows-1252 value), a UTF-8 character as \uN? (two of them, a surrogate pair, above the
// Basic Multilingual Plane).
std::string escapedRtf(std::string_view row, bool utf8)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(row.size());
    for (std::size_t i = 0; i < row.size();) {
        const unsigned char c = static_cast<unsigned char>(row[i]);
        if (c < 0x80) {
            if (c == '\\' || c == '{' || c == '}')
                out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t n = utf8 ? utf8Character(row.substr(i), cp) : 0;
        if (n == 0) {
            out += "\\'";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
            ++i;
            continue;
        }
        if (cp > 0xFFFF) {
            appendRtfUnicode(out, 0xD800 + ((cp - 0x10000) >> 10));
            appendRtfUnicode(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            appendRtfUnicode(out, cp);
        }
        i += n;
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
    // The rows are written as they are: the page names the character set their bytes are in.
    const std::string charset = rowsAreUtf8(rows) ? "utf-8" : "windows-1252";
    std::string out = std::string("<HTML>") + kCrLf + "<HEAD>" + kCrLf;
    out += "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset + "\">" + kCrLf;
    for (const char* line : {"<TITLE>X12 Report</TITLE>", "</HEAD>", "<BODY BGCOLOR=\"ffffff\">", "<PRE>"})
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
    const bool utf8 = rowsAreUtf8(rows);
    for (const std::string& row : rows)
        out += escapedRtf(row, utf8) + "\\par " + kCrLf;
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
