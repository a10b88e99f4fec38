#include "print/ui/qt_print_screens.h"

#include "platform/qt/fonts.h"
#include "print/ui/qt_pdf_writer.h"
#include "platform/qt/text.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDir>

namespace print::qt {

namespace {

// A dialog of buttons one below the other; returns the index of the one pressed, -1 when closed.
int buttonColumn(QWidget* parent, const QString& title, const QStringList& captions)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    platform::qt::useFixedFont(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    int chosen = -1;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], &dialog);
        button->setObjectName(captions[i]);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &chosen, i] {
            chosen = i;
            dialog.accept();
        });
    }
    dialog.exec();
    return chosen;
}

} // namespace

Destination QtPrintScreens::sendTo()
{
    switch (buttonColumn(parent_, "Send to:", {"Printer", "File", "Clipboard", "Cancel"})) {
    case 0:
        return Destination::Printer;
    case 1:
        return Destination::File;
    case 2:
        return Destination::Clipboard;
    default:
        return Destination::Cancel;
    }
}

std::string QtPrintScreens::selectFormat()
{
    static const char* kLetters[] = {"A", "B", "C", "D"};
    const int i = buttonColumn(parent_, "Select Format", {"Text", "HTML", "RTF", "PDF", "Cancel"});
    return i >= 0 && i < 4 ? kLetters[i] : "";
}

bool QtPrintScreens::printerReady()
{
    // With no printer installed the job still goes to a PDF file, so there is always a page.
    return true;
}

void QtPrintScreens::showWait(const std::string& text, int seconds)
{
    QDialog wait(parent_, Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&wait);
    layout->addWidget(new QLabel(platform::qt::toQt(text), &wait));
    platform::qt::useFixedFont(&wait);
    wait.show();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000 && !qEnvironmentVariableIsSet("X12_NO_WAIT"))
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

PageGrid pageGrid(const PageDocument& document, double areaWidth, double areaHeight, double dpiX, double dpiY)
{
    const int lines = document.linesPerPage();
    // A quarter line below the last baseline leaves room for the letters that hang below it.
    const double height = std::min(11.0 * dpiY, areaHeight);
    const double width = std::min(8.0 * dpiX, areaWidth);
    return {height / (lines + 0.25), width / document.columnsPerPage()};
}

void renderDocument(const PageDocument& document, QPrinter& printer)
{
    const bool portrait = document.orientation == Orientation::Portrait;
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const double dpiY = printer.logicalDpiY(), dpiX = printer.logicalDpiX();
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const PageGrid grid = pageGrid(document, area.width(), area.height(), dpiX, dpiY);
    const double linePitch = grid.linePitch;
    const double columnPitch = grid.columnPitch;
    QFont font = platform::qt::fixedFont();
    // The font keeps its size to the line pitch: 66 lines to 60 font heights in portrait.
    font.setPixelSize(std::max(1, static_cast<int>(linePitch * document.linesPerPage() / (portrait ? 60 : 90))));
    font.setStretch(QFont::Unstretched);
    painter.setFont(font);
    // A character cell of the page is narrower than the font's natural advance; scale the
    // text horizontally so columns line up with the pitch.
    const double advance = QFontMetricsF(font).horizontalAdvance('M');
    const double squeeze = advance > 0 ? std::min(1.0, columnPitch / advance) : 1.0;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            printer.newPage();
        for (const Placement& item : document.pages[p].items) {
            painter.save();
            painter.translate(item.column * columnPitch, (item.line + 1) * linePitch);
            painter.scale(squeeze, 1.0);
            painter.drawText(QPointF(0, 0), platform::qt::toQt(item.text));
            painter.restore();
        }
    }
}

bool writePdf(const PageDocument& document, const std::string& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(platform::qt::toQt(path));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    renderDocument(document, printer);
    return true;
}

std::unique_ptr<PdfWriter> QtPrintScreens::pdfWriter(const std::string& title)
{
    return std::make_unique<QtPdfWriter>(title);
}

void QtPrintScreens::showPreview(const PageDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer on this desktop: the preview's print button writes a PDF file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir::home().filePath("x12print.pdf"));
    }
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setWindowTitle(platform::qt::toQt(document.previewTitle));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* p) { renderDocument(document, *p); });
    dialog.exec();
}

} // namespace print::qt
