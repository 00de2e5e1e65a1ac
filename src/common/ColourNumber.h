#pragma once

#include <QtGlobal>

// Colours are stored as Windows colour numbers: red + 256 * green + 65536 * blue.
// Numbers with the high bit 0x80000000 refer to a system colour by index.
namespace ColourNumber {

constexpr qint64 SystemColourFlag = 0x80000000LL;

constexpr qint64 fromRgb(int red, int green, int blue)
{
    return qint64(red & 0xFF) + 256 * qint64(green & 0xFF) + 65536 * qint64(blue & 0xFF);
}
// A colour kept in a 32-bit signed field: its 32 bits as an unsigned number,
// so that a system colour reference keeps its flag bit.
constexpr qint64 fromInt32(qint32 stored) { return qint64(quint32(stored)); }
constexpr int red(qint64 colour) { return int(colour & 0xFF); }
constexpr int green(qint64 colour) { return int((colour >> 8) & 0xFF); }
constexpr int blue(qint64 colour) { return int((colour >> 16) & 0xFF); }
constexpr bool isSystemColour(qint64 colour) { return (colour & SystemColourFlag) != 0; }
constexpr int systemColourIndex(qint64 colour) { return int(colour & 0xFF); }

} // namespace ColourNumber
