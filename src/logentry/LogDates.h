#pragma once

#include <QDate>
#include <QString>

class LogDataGrid;
struct LogDataContext;

// The date commands of the log data editor that change the database: every
// History row of one date of the log template, for each athlete row of the
// grid, moved to another date or deleted, in one transaction. The ranking
// templates of the team that read the log template are flagged for
// recalculation with it. A new date is a grid-only change
// (LogDataGrid::insertDate).
namespace LogDates {

struct Outcome
{
    enum Status
    {
        Done,
        DateTaken,  // an athlete already has a row on the new date
        OutOfRange, // the new date lies outside the years a log date may have
        Refused,    // the user may not change log data
        Failed      // a statement failed (reported); nothing changed
    };
    Status status = Done;
    QString athlete; // with DateTaken: who has a row on both dates
    int rows = 0;    // History rows changed
};

// Moves the rows of oldDate to newDate. Refused, before anything is written,
// for a new date outside HistoryDate's range, and when an athlete has rows on
// both dates, so that no day is held twice.
Outcome Change(const LogDataGrid &grid, const LogDataContext &context, int skillID,
               const QDate &oldDate, const QDate &newDate);
Outcome Delete(const LogDataGrid &grid, const LogDataContext &context, int skillID,
               const QDate &date);

// The text the refusal of Change shows.
QString DateTakenMessage(const QString &athlete, const QDate &date);

} // namespace LogDates
