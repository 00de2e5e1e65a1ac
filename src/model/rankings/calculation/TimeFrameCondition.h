#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

struct ComponentRow;
class SportClass;

// The History dates a ranking row's time frame lets count, as a condition to
// append to a query's WHERE clause (" AND ...", empty for every date) and the
// dates it binds. Bounds include their whole day.
struct TimeFrameCondition
{
    QString sql;
    QVariantList params;

    // The condition of the row's time frame; "Previous" counts back from today.
    // The season frames need the sport; without one they raise error 91. A
    // "Previous" period longer than 32767 days raises an overflow.
    static TimeFrameCondition of(const ComponentRow &row, const SportClass *sport,
                                 const QDate &today);
    // The days a "Previous" row reaches back, halves to the even neighbour.
    static int previousDays(const ComponentRow &row);
};
