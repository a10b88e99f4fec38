/*
 * Renders report text into an in-memory PDF. The constructor points a QPdfWriter at a QBuffer over
 * bytes_. newPage makes the QPainter on its first call and adds pages after that, textAt draws
 * strings placed in points up from the page's foot, and finish ends the painter and returns the
 * bytes. Calls go newPage, any number of textAt, then finish; text drawn before the first newPage
 * is dropped because no painter exists yet.
 */
#include "print/ui/qt_pdf_writer.h"

#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QPageLayout>
#include <QPageSize>

namespace print::qt {

QtPdfWriter::QtPdfWriter(const std::string& title) : buffer_(&bytes_)
{
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setTitle(platform::qt::toQt(title));
    writer_->setCreator(QStringLiteral("x12parser"));
    // One unit a point, and the whole sheet paintable, so placements are the page's points.
    writer_->setResolution(72);
    // At resolution 72 one device unit is one point, so Letter portrait gives a 612 by 792 unit
    // sheet.
    writer_->setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

QtPdfWriter::~QtPdfWriter()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void QtPdfWriter::newPage()
{
    // Making the QPainter begins page one, so only later calls push a page. pageHeight_, 792 here,
    // flips textAt's bottom-up coordinates.
    if (pages_++ == 0) {
        painter_ = std::make_unique<QPainter>(writer_.get());
        pageHeight_ = writer_->pageLayout().fullRectPoints().height();
        return;
    }
    if (painter_ && painter_->isActive())
        writer_->newPage();
}

void QtPdfWriter::textAt(const std::string& text, int fromBottom, int left, int points)
{
    if (!painter_ || !painter_->isActive())
        return;
    // A report sets one size for thousands of lines: the font is made when the size changes.
    if (points != points_) {
        QFont font = platform::qt::fixedFont(platform::qt::FontSize::Normal, true);
        font.setPointSize(points);
        painter_->setFont(font);
        points_ = points;
    }
    // With pageHeight_ 792 and fromBottom 72, the baseline lands at y 720.
    painter_->drawText(QPointF(left, pageHeight_ - fromBottom), platform::qt::toQt(text));
}

std::optional<std::string> QtPdfWriter::finish()
{
    // A report that drew nothing still gets one blank page.
    if (pages_ == 0)
        newPage();
    // A second finish finds the painter ended and returns nothing.
    if (!painter_ || !painter_->isActive() || !painter_->end())
        return std::nullopt;
    buffer_.close();
    // The explicit size keeps any zero bytes inside the PDF.
    return std::string(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
}

} // namespace print::qt
