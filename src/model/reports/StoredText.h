#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Numbers, flags and colours inside stored report texts (tag bodies, columnar
// definitions, grid contents) are written and read in one fixed form, "." as
// the decimal point, whatever the system locale says.
namespace StoredText {

// At most seven significant digits, no blanks: 1.25, 50, 0.075.
QString formatNumber(float value);

// The text, blanks at both ends allowed, read as a finite single-precision
// number; nothing when it is not one.
std::optional<float> readNumber(QStringView text);

// "True" or "False".
QString formatFlag(bool value);

// "True" or "False" in any letter case; nothing otherwise.
std::optional<bool> readFlag(QStringView text);

// A colour number: a whole number that fits 32 bits, signed (system colours
// are stored negative) or not; nothing otherwise.
std::optional<qint64> readColour(QStringView text);

} // namespace StoredText
