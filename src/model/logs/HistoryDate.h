#pragma once

#include <QDate>
#include <QString>

// Dates of History rows handed over as text (device and export files, typed
// entries). Only whole dates in the two written forms are read: ISO
// "yyyy-MM-dd" and "M/d/yyyy"; anything else is refused.
namespace HistoryDate {

// The date the text names; a text that is not a date raises error 13 naming it.
QDate parse(const QString &text, const QString &source);
// Raises error 13 for an invalid date, before anything is written.
void require(const QDate &date, const QString &source);

} // namespace HistoryDate
