#pragma once
// The report's PDF writer: QPdfWriter into memory, one point a unit, LETTER portrait pages.

#include "print/report.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <string>

namespace print::qt {

class QtPdfWriter : public PdfWriter {
public:
    explicit QtPdfWriter(const std::string& title);
    ~QtPdfWriter() override;

    void newPage() override;
    void textAt(const std::string& text, int fromBottom, int left, int points) override;
    std::optional<std::string> finish() override;

private:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    int points_ = 0; // the size of the painter's font; 0 before the first text
    double pageHeight_ = 0;
};

} // namespace print::qt
