/*
 * Converts between the core's byte strings and QString. toQt keeps a strict UTF-8 decode only when
 * the whole input is valid. Otherwise it maps each byte to one character, taking bytes 0x80 to
 * 0x9F from kHighControls and any other byte as the code point of equal value.
 */
#include "platform/qt/text.h"

#include <QStringDecoder>

namespace platform::qt {

namespace {

// Windows-1252 at 0x80..0x9F; the rest of the range is Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString toQt(const std::string& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return decoded;
    QString out;
    // Exactly one character per byte in this path, so the reservation is exact.
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char c : bytes)
        out.append(c >= 0x80 && c < 0xA0 ? QChar(kHighControls[c - 0x80]) : QChar(c));
    return out;
}

std::string fromQt(const QString& text) { return text.toStdString(); }

} // namespace platform::qt
