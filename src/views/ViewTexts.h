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

} // namespace ViewTexts
