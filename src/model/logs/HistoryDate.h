#pragma once

#include <QDate>
#include <QString>

// Dates of History rows handed over as text (device and export files, typed
// entries). Only whole dates in the two written forms are read: ISO
// "yyyy-MM-dd" and "M/d/yyyy"; anything else is refused.
namespace HistoryDate {

// The dates a History row may hold: the whole years the date picker offers.
// A date beyond them could not be written as a date and its row would be lost.
inline constexpr int FirstYear = 1753;
inline constexpr int LastYear = 9999;
QDate earliest();
QDate latest();
bool inRange(const QDate &date);
// The message that refuses a date outside them.
QString rangeMessage();

// The date the text names; a text that is not a date raises error 13 naming it.
QDate parse(const QString &text, const QString &source);
// Raises error 13 for an invalid date, or one outside the range, before
// anything is written.
void require(const QDate &date, const QString &source);

} // namespace HistoryDate
