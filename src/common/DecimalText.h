#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// A single-precision number in plain decimal notation with a period, as short
// as it can be written and still read back as the same float: 45, 2.5, 185.25,
// 0.1 (never the 0.100000001 of its double value, never an exponent). For
// stored and exchanged texts that must give back the very same float.
QString ShortestDecimalText(float value);

// A single-precision number as the program shows it, in grids, tags, graphs,
// prints and boxes: as typed, with at most seven significant digits (4.84,
// 185.25, 0.1), a value that was never typed (a computed score, an average,
// the 1.7199999 that single-precision arithmetic makes of 1.72) rounded to
// seven; no trailing zeros, no thousands separator, the locale's decimal
// separator, a zero before it below 1, exponent form beyond seven whole digits
// or below 0.0001 ("1.234568E+07", "1E-05").
QString GeneralNumberText(float value, const QLocale &locale = QLocale());

// The number a text holds in plain decimal notation with a period, blanks
// around it allowed; none for any other text and for a value a float cannot
// hold.
std::optional<double> ReadDecimal(const QString &text);
