#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How numbers enter and leave formula texts: "." as the decimal point
// whatever the locale, no blanks, exponent form ("1.234568E+07") where the
// magnitude needs it.

// A single-precision value at 7 significant digits, a double at 15. An
// infinite or NaN value raises NumberedError(Overflow).
QString FormulaNumberText(float value);
QString FormulaNumberText(double value);

// The value of a numeric text: an optional sign, digits with an optional
// decimal point and an optional exponent, blanks allowed around it; nullopt
// for any other text, the empty text included.
std::optional<double> NumericTextValue(QStringView text);
