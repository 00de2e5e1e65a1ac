/*
 * Carries the grid's changed cells into the History table and then brings the dependent ranking
 * templates up to date. ApplyLogData settles the current cell, takes the list of changed positions
 * once, validates every one, and only then opens a transaction in which writeCell handles them one
 * by one. For each cell the stored row and the emptiness of the text decide between deleting,
 * editing and adding. The affected templates are collected before the transaction, flagged inside
 * it and recalculated after the commit. The loaded values in the grid are not touched here, so
 * written cells still count as changed until they are loaded again or set back.
 */
#include "logentry/LogDataApply.h"

#include "common/AccessCheck.h"
#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "logentry/LogDataModifiers.h"
#include "logentry/LogDataSource.h"
#include "logentry/RecalculationScope.h"
#include "logentry/TraceStamp.h"
#include "model/logs/BookClass.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"

#include <optional>

namespace {

const QString Procedure = QStringLiteral("frmEditLogData.cmdSaveChanges_Click");
constexpr int AthleteNotFound = 4003;

QString flagText(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

// The History row the grid shows for the day: the latest of that day.
int shownRecordOf(const SheetClass &sheet, const QDate &date)
{
    // Both sides go through date(), so a row stored with a time of day still matches its column.
    // When a day has several rows the highest HistoryID wins, and 0 stands for no row, which
    // writeCell relies on to choose between editing and adding.
    const Recordset row = EntityRow::database().openRecordset(
        QStringLiteral("SELECT HistoryID FROM History WHERE HistorySheetID = ? "
                       "AND date(HistoryDate) = date(?) ORDER BY HistoryID DESC LIMIT 1"),
        {sheet.ID, date});
    return row.recordCount() == 0 ? 0 : row.value(0).toInt();
}

// Writes one cell; false when its athlete or sheet is not found (traced).
bool writeCell(const LogDataGrid &grid, LogDataGrid::Position at, const SportClass &sport,
               int skillID, const TraceSink &trace)
{
    const auto line = [&trace](const QString &text) { WriteTraceLog(text, trace); };
    const int athleteID = grid.row(at.row).athleteID;
    // Positions count from 0, the trace from 1: the cell at row 0, column 2 is traced as Row=1
    // Col=3.
    line(QStringLiteral("  Row=%1 Col=%2 is dirty").arg(at.row + 1).arg(at.column + 1));
    line(QStringLiteral("    AthleteID=") + QString::number(athleteID));
    AthleteClass *athlete = sport.GetAthlete(athleteID);
    // Returning false skips this cell alone: the loop in ApplyLogData goes on and the transaction
    // still commits. An exception leaving this function ends the whole batch instead.
    if (!athlete) {
        line(QStringLiteral("    thisathlete ") + QString::number(athleteID) +
             QStringLiteral(" is nothing"));
        return false;
    }
    // The trace below reads the team's description and ID, so an athlete without a team has to be
    // turned away before that.
    if (!athlete->Team) {
        line(QStringLiteral("    thisathlete.Team is nothing"));
        return false;
    }
    SheetClass *sheet = athlete->GetSheet(skillID);
    if (!sheet) {
        line(QStringLiteral("    thisathlete.GetSheet(") + QString::number(skillID) +
             QStringLiteral(") is nothing"));
        return false;
    }
    // Another program may have deleted the athlete since the grid was filled.
    EntityRow::requireRow(QStringLiteral("Athletes"), QStringLiteral("AthleteID"), athlete->ID,
                          AthleteNotFound, Procedure, athlete->FullName());
    line(QStringLiteral("    %1 (%2) %3 (%4)")
             .arg(athlete->FullName())
             .arg(athlete->ID)
             .arg(athlete->Team->Description)
             .arg(athlete->Team->ID));
    // A sheet may lack a book and a book may lack a log; the trace then shows 0 and an empty
    // description, and the write goes ahead all the same.
    const LogClass *log = sheet->Book ? sheet->Book->Log : nullptr;
    line(QStringLiteral("    SheetID=%1 BookID=%2 Log=%3 (%4)")
             .arg(sheet->ID)
             .arg(sheet->Book ? sheet->Book->ID : 0)
             .arg(log ? log->Description : QString())
             .arg(log ? log->ID : 0));

    const LogDataCell &cell = grid.cell(at.row, at.column);
    const QDate date = grid.date(at.column);
    // The row is looked up in the database now instead of being inferred from the cell's loaded
    // value, so a row added or removed since the grid was filled still leads to the right choice
    // below.
    const int recordID = shownRecordOf(*sheet, date);
    const bool ignored = cell.flag & LogDataFlags::Ignored;
    const bool retest = cell.flag & LogDataFlags::Retest;
    float value = 0;
    // The result can be ignored: an empty cell leaves value at 0, but such a cell ends in the
    // delete or no-action branch, where value is not used.
    LogDataNumber(cell.value, value); // checked before the transaction began
    // A cell loaded as 180 and then cleared arrives here empty with a record ID, so its row is
    // deleted. The same cell changed to 185 goes to the edit branch, and a number on a day without
    // a row is added.
    if (recordID != 0 && cell.isEmpty()) {
        line(QStringLiteral("      Deleting history..."));
        sheet->DeleteHistoryRecord(recordID, false);
    } else if (recordID != 0) {
        line(QStringLiteral("      Editing history..."));
        sheet->EditHistoryValue(value, ignored, retest, recordID, false);
    } else if (cell.isEmpty()) {
        // Reached, for instance, when a cell was cleared but its row has meanwhile gone from the
        // database. It returns true, so the cell counts as written and still leads to a
        // recalculation.
        line(QStringLiteral("      ...no action"));
        return true;
    } else {
        line(QStringLiteral("      Adding history..."));
        sheet->AddTargetToHistory(value, ignored, retest, date, false);
    }
    line(QStringLiteral("      ...done (") + cell.value + QStringLiteral(", ") + flagText(ignored) +
         QStringLiteral(", ") + flagText(retest) + QStringLiteral(")"));
    return true;
}

} // namespace

LogDataApplyResult ApplyLogData(LogDataGrid &grid, const LogDataContext &context, int skillID,
                                const LogDataModifiers &modifiers, const TraceSink &trace,
                                ProgressSink *progress)
{
    LogDataApplyResult result;
    // Checked before anything else, so a refused call neither clears the trace log nor converts
    // the entry in the current cell.
    if (!CheckAccess(AccessLevels::Edit)) {
        result.status = LogDataApplyResult::Refused;
        return result;
    }
    ClearTraceLog();
    const TraceLogBatch traceBatch;
    const auto line = [&trace](const QString &text) { WriteTraceLog(text, trace); };
    const QString skill = QString::number(skillID);
    line(QStringLiteral("Beginning history update for SkillID ") + skill + QStringLiteral("...") +
         TraceStamp());
    // Must come before the changed cells are collected: "180!6" is no number until it is
    // converted, and rounding can turn an entry back into its loaded value and so take it off the
    // list. An entry that cannot be converted keeps its "!" and is caught by the check below.
    grid.leave(modifiers);

    const QList<LogDataGrid::Position> changed = grid.changedCells();
    // The whole list is checked before the first write, so one bad entry stops the run without a
    // transaction having been opened. Empty cells pass, because they ask for a deletion. The first
    // bad cell in row order is the one reported.
    for (const LogDataGrid::Position &at : changed) {
        const LogDataCell &cell = grid.cell(at.row, at.column);
        float number = 0;
        if (!cell.isEmpty() && !LogDataNumber(cell.value, number)) {
            line(QStringLiteral("  Row=%1 Col=%2 ...error non-numeric value")
                     .arg(at.row + 1)
                     .arg(at.column + 1));
            result.status = LogDataApplyResult::InvalidEntry;
            result.invalid = at;
            return result;
        }
    }
    // The cast makes the multiplication run in qsizetype, which on 64-bit platforms keeps a very
    // large grid from overflowing int.
    line(QStringLiteral("  %1 of %2 cells are dirty")
             .arg(changed.size())
             .arg(qsizetype(grid.rowCount()) * grid.columnCount()));

    // Without an edited team the cells are still written; only the flagging and the recalculation
    // fall away, as the template list stays empty.
    TeamClass *team = context.editedTeam();
    const QList<ComponentClass *> templates =
        team ? RecalculationScope::TemplatesReading(*team, skillID) : QList<ComponentClass *>();
    // The cells are counted as they are written; the recalculation that
    // follows shows its own steps inside the same progress.
    std::optional<ProgressScope> counting;
    // The scope sits in an optional because progress may be null, and is declared outside the try
    // block so that it lasts through the recalculation.
    if (progress) {
        const SkillClass *shown = context.sport ? context.sport->GetSkill(skillID) : nullptr;
        counting.emplace(*progress,
                         QStringLiteral("Applying changes to ") +
                             (shown ? shown->Description : QStringLiteral("the log")) +
                             QStringLiteral("..."),
                         int(changed.size()));
    }
    // The transaction is local to this block, so when a write throws it is destroyed uncommitted
    // before the handler starts reporting.
    try {
        Transaction transaction(EntityRow::database());
        int done = 0;
        for (const LogDataGrid::Position &at : changed) {
            if (context.sport && writeCell(grid, at, *context.sport, skillID, trace))
                ++result.written;
            // Skipped cells count here too, so the progress reaches its total even when
            // result.written stays lower.
            ++done;
            if (counting)
                counting->setValueAtIntervals(done, done == 1 || done == changed.size());
        }
        // Flagging inside the transaction ties the flags to the values: a commit does not leave
        // new values behind without the mark that their templates are out of date.
        if (result.written > 0)
            RecalculationScope::Mark(templates);
        transaction.commit();
    } catch (const std::exception &error) {
        line(QStringLiteral("...History update failed; nothing was written") + TraceStamp());
        ReportError(Procedure, 5, error);
        result.status = LogDataApplyResult::Failed;
        // Cells counted before the failure were not committed: if the fourth cell throws after
        // three writes, the result must say 0, not 3.
        result.written = 0;
        return result;
    }
    line(QStringLiteral("...History update completed") + TraceStamp());

    // Runs after the commit and outside the try block, so trouble here cannot take back the saved
    // values. Templates that could not be recalculated are handed to the caller while the status
    // stays Completed.
    if (result.written > 0 && team) {
        line(QStringLiteral("Beginning ranking update for SkillID ") + skill +
             QStringLiteral("...") + TraceStamp());
        result.notRecalculated = RecalculationScope::Recalculate(templates, *team, progress, trace);
        line(QStringLiteral("...Ranking update for SkillID ") + skill +
             QStringLiteral(" completed") + TraceStamp());
    } else {
        line(QStringLiteral("Ranking update not required") + TraceStamp());
    }
    return result;
}
