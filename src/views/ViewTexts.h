#pragma once

#include <QDate>
#include <QString>

// Texts the detail views share.
namespace ViewTexts {

// A date as the detail grids write it: month and day without leading zeros
// and a two-digit year ("3/4/09"); the empty text for no date.
QString shortDate(const QDate &date);
// A position list for reading: "All Positions" for the empty list, otherwise
// its names separated by a comma and a blank.
QString positions(const QString &list);
// "More" for more-is-better, "Less" for less-is-better, empty otherwise.
QString improvementDirection(int direction);
// A value rounded to at most `places` decimals with optional digits only: no
// trailing zeros, no leading zero below 1, and a whole number keeps the bare
// separator (17 gives "17.", 0.5 gives ".5"); the user's decimal separator.
QString optionalDigits(double value, int places);

} // namespace ViewTexts
