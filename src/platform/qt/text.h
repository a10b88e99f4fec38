#pragma once
// Texts cross from the core as bytes. Paths and typed values are UTF-8 on this system, but
// the system's own texts and the files it reads may carry Windows-1252 (the 0x92 apostrophe),
// so bytes that are not valid UTF-8 are read as Windows-1252.

#include <QString>

#include <string>

namespace platform::qt {

QString toQt(const std::string& bytes);
std::string fromQt(const QString& text); // UTF-8

} // namespace platform::qt
