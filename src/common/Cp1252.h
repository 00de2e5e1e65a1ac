#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <optional>

// Windows code page 1252, which the "\'hh" escapes of rich text use. Bytes
// 0xA0 to 0xFF are Latin-1; 0x80 to 0x9F hold the typographic characters
// (euro sign, curly quotes, dashes ...); the five bytes the code page leaves
// unassigned stand for the control characters of the same number.
namespace Cp1252 {

QChar toUnicode(unsigned char byte);

// The byte of a character, or nothing when the code page lacks it.
std::optional<unsigned char> fromUnicode(QChar character);

// Text of code page 1252 bytes, byte for byte.
QString decode(QByteArrayView bytes);
// The bytes of a text; a character the code page lacks becomes "?".
QByteArray encode(const QString &text);
// The bytes of a text, or nothing when the code page lacks one of its
// characters.
std::optional<QByteArray> encodeExactly(QStringView text);

} // namespace Cp1252
