#pragma once

#include <QChar>

#include <optional>

// Windows code page 1252, which the "\'hh" escapes of rich text use. Bytes
// 0xA0 to 0xFF are Latin-1; 0x80 to 0x9F hold the typographic characters
// (euro sign, curly quotes, dashes ...); the five bytes the code page leaves
// unassigned stand for the control characters of the same number.
namespace Cp1252 {

QChar toUnicode(unsigned char byte);

// The byte of a character, or nothing when the code page lacks it.
std::optional<unsigned char> fromUnicode(QChar character);

} // namespace Cp1252
