/*
 * Turns text into dates and checks them against the span from 1 January 1753 to 31 December 9999.
 * A refusal raises a type mismatch error. parse() leaves the range untested, so "3/7/1700" is read
 * and it is require() that refuses it.
 */
#include "model/logs/HistoryDate.h"

#include "common/NumberedError.h"

namespace HistoryDate {

QDate earliest()
{
    return {FirstYear, 1, 1};
}

QDate latest()
{
    return {LastYear, 12, 31};
}

bool inRange(const QDate &date)
{
    return date >= earliest() && date <= latest();
}

QString rangeMessage()
{
    return QStringLiteral("Log dates must lie in the years %1 to %2.").arg(FirstYear).arg(LastYear);
}

QDate parse(const QString &text, const QString &source)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, Qt::ISODate);
    // Month before day: "3/4/2020" is 4 March.
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("M/d/yyyy"));
    if (!date.isValid())
        throw NumberedError(RuntimeErrors::TypeMismatch, source,
                            QStringLiteral("\"%1\" is not a date.").arg(text));
    return date;
}

void require(const QDate &date, const QString &source)
{
    // Tested before the range, so an invalid date is not reported as lying outside the years.
    if (!date.isValid())
        throw NumberedError(RuntimeErrors::TypeMismatch, source,
                            QStringLiteral("The date is not valid."));
    if (!inRange(date))
        throw NumberedError(RuntimeErrors::TypeMismatch, source, rangeMessage());
}

} // namespace HistoryDate
