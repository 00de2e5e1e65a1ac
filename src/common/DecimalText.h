#pragma once

#include <QString>

#include <optional>

// A single-precision number in plain decimal notation with a period, as short
// as it can be written and still read back as the same float: 45, 2.5, 185.25,
// 0.1 (never the 0.100000001 of its double value, never an exponent).
QString ShortestDecimalText(float value);

// The number a text holds in plain decimal notation with a period, blanks
// around it allowed; none for any other text and for a value a float cannot
// hold.
std::optional<double> ReadDecimal(const QString &text);
