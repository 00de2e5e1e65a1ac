#pragma once

#include <QDate>
#include <QString>

// How values are written into filled report texts: numbers with "." as
// decimal point whatever the system locale, dates in the user's short date
// form.
namespace TagValueText {

// A single-precision value at seven significant digits in general form: no
// trailing zeros ("3", "212.5"), exponent form beyond six digits or below
// 0.0001 ("1.234568E+07", "1E-05"). An infinite or NaN value raises
// NumberedError(Overflow).
QString number(float value);

// The date as a report shows a plain date: "5/1/2024" under US settings,
// "01.05.2024" under German ones; "" for no date.
QString date(const QDate &date);
// A date as tags of older templates hold it, month first ("5/1/2024",
// "05/01/2024"); a null date when the text is not one.
QDate readDate(const QString &text);

// The date of a log tag's "&" part: 1 "05/01/24", 2 "05/01", 3 "05/24"; ""
// for 0, any other code or no date.
QString logDate(const QDate &date, qint16 dateType);

} // namespace TagValueText
