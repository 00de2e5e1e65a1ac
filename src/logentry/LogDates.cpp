/*
 * Moves or deletes all History rows of one day for the athletes listed in the grid. Both commands
 * hand their SQL statement to a shared runner, which checks access, visits each athlete's sheet,
 * flags the affected ranking templates and commits the lot as one transaction. Moving a date first
 * makes a read-only pass over the same athletes to rule out clashes. The grid serves only as the
 * list of athletes; its cells are not updated here.
 */
#include "logentry/LogDates.h"

#include "common/AccessCheck.h"
#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "logentry/LogDataGrid.h"
#include "logentry/LogDataSource.h"
#include "logentry/RecalculationScope.h"
#include "model/logs/HistoryDate.h"
#include "model/logs/SheetClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"

#include <QLocale>

#include <functional>

namespace LogDates {

namespace {

// Appended to a statement that already filters on the sheet, so the day must be bound as the last
// parameter. Wrapping the column in date() matches rows of that day even if they carry a time.
const QString OnDay = QStringLiteral(" AND date(HistoryDate) = date(?)");

// Runs the statement for each athlete row's sheet of the template, in one
// transaction with the flags of the templates reading it.
Outcome forEachSheet(const LogDataGrid &grid, const LogDataContext &context, int skillID,
                     const QString &procedure,
                     const std::function<int(Database &, const SheetClass &)> &statement)
{
    Outcome outcome;
    if (!CheckAccess(AccessLevels::Edit)) {
        outcome.status = Outcome::Refused;
        return outcome;
    }
    try {
        Database &db = EntityRow::database();
        Transaction transaction(db);
        // Without a sport the loop does not run, and the outcome is Done with 0 rows. Athletes who
        // cannot be found or have no sheet of the template are passed over.
        for (int r = 0; r < grid.rowCount() && context.sport; ++r) {
            const AthleteClass *athlete = context.sport->GetAthlete(grid.row(r).athleteID);
            if (const SheetClass *sheet = athlete ? athlete->GetSheet(skillID) : nullptr)
                outcome.rows += statement(db, *sheet);
        }
        // The flags are written only when a row really changed, and before the commit, so changed
        // History cannot be stored without them.
        if (outcome.rows > 0)
            if (const TeamClass *team = context.editedTeam())
                RecalculationScope::Mark(RecalculationScope::TemplatesReading(*team, skillID));
        transaction.commit();
    } catch (const std::exception &error) {
        ReportError(procedure, 7, error);
        // Replaces the whole outcome, because rows counted before the exception belong to a
        // transaction that was not committed.
        outcome = {Outcome::Failed, {}, 0};
    }
    return outcome;
}

bool holds(Database &db, const SheetClass &sheet, const QDate &date)
{
    return db.openRecordset(QStringLiteral("SELECT HistoryID FROM History "
                                           "WHERE HistorySheetID = ?") +
                                OnDay,
                            {sheet.ID, date})
               .recordCount() > 0;
}

} // namespace

QString DateTakenMessage(const QString &athlete, const QDate &date)
{
    return athlete + QStringLiteral(" already has log data on ") +
           QLocale::system().toString(date, QLocale::ShortFormat) +
           QStringLiteral(".  Delete or change that date first.");
}

Outcome Change(const LogDataGrid &grid, const LogDataContext &context, int skillID,
               const QDate &oldDate, const QDate &newDate)
{
    if (!HistoryDate::inRange(newDate))
        return {Outcome::OutOfRange, {}, 0};
    Database &db = EntityRow::database();
    // All athletes are checked before the first update, so one clash stops the move for everyone.
    // An athlete with a row on only one of the two days is no obstacle. If both dates are equal,
    // any row on that day counts as a clash.
    for (int r = 0; r < grid.rowCount() && context.sport; ++r) {
        const AthleteClass *athlete = context.sport->GetAthlete(grid.row(r).athleteID);
        const SheetClass *sheet = athlete ? athlete->GetSheet(skillID) : nullptr;
        // The name returned is the first clashing athlete in grid order; later ones are not looked
        // for.
        if (sheet && holds(db, *sheet, oldDate) && holds(db, *sheet, newDate))
            return {Outcome::DateTaken, athlete->FullName(), 0};
    }
    return forEachSheet(grid, context, skillID, QStringLiteral("frmEditLogData.cmdEditDate_Click"),
                        [&](Database &db, const SheetClass &sheet) {
                            // The parameters follow the placeholders: the new date for SET, then
                            // the sheet, then the old date for the appended day condition.
                            return db.execute(QStringLiteral("UPDATE History SET HistoryDate = ? "
                                                             "WHERE HistorySheetID = ?") +
                                                  OnDay,
                                              {newDate, sheet.ID, oldDate});
                        });
}

Outcome Delete(const LogDataGrid &grid, const LogDataContext &context, int skillID,
               const QDate &date)
{
    return forEachSheet(
        grid, context, skillID, QStringLiteral("frmEditLogData.cmdDeleteDate_Click"),
        [&](Database &db, const SheetClass &sheet) {
            return db.execute(QStringLiteral("DELETE FROM History WHERE HistorySheetID = ?") +
                                  OnDay,
                              {sheet.ID, date});
        });
}

} // namespace LogDates
