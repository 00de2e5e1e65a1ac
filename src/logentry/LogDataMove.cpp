/*
 * Backs the maintenance of one team's log data: it lists what can be chosen, copies History rows
 * between two sheets of each athlete, and restores the books and sheets of a log group. The two
 * listing functions supply the IDs that the two changing functions take. Each changing function
 * checks access first, then does its work for the whole team in one transaction, so an exception
 * midway is reported and nothing is committed. Callers must tell -1 (refused or failed) from 0
 * (nothing to do).
 */
#include "logentry/LogDataMove.h"

#include "common/AccessCheck.h"
#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "logentry/RecalculationScope.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/TeamFolderNodes.h"

namespace LogDataMove {

QList<LogEntry> LogChoices(const TeamClass &team)
{
    QList<LogEntry> choices;
    // Item(1) below needs at least one athlete, so an empty team gets an empty list.
    if (team.Athletes().Count() == 0)
        return choices;
    for (const BookClass &book : team.Athletes().Item(1)->Books())
        for (const SheetClass &sheet : book.Sheets())
            if (book.Log && sheet.Skill)
                choices.append(
                    {book.Log->Description + QStringLiteral(" - ") + sheet.Skill->Description,
                     sheet.Skill->ID});
    return choices;
}

QList<LogEntry> LogGroupChoices(const SportClass &sport)
{
    QList<LogEntry> choices;
    for (const LogClass &log : sport.Logs())
        choices.append({log.Description, log.ID});
    return choices;
}

int CopyLogData(TeamClass &team, int sourceSkillID, int destinationSkillID)
{
    if (!CheckAccess(AccessLevels::Edit))
        return -1;
    try {
        Transaction transaction(EntityRow::database());
        int copied = 0;
        for (const AthleteClass &athlete : team.Athletes()) {
            const SheetClass *source = athlete.GetSheet(sourceSkillID);
            SheetClass *destination = athlete.GetSheet(destinationSkillID);
            // Passing the same ID twice yields one and the same sheet, which is skipped rather
            // than copied onto itself.
            if (!source || !destination || source == destination)
                continue;
            // The copied rows are counted as the growth of the destination: 10 rows before and 13
            // after add 3 to the total.
            const int before = destination->GetLogDataRecordCount();
            destination->CopyHistory(source->ID, true);
            copied += destination->GetLogDataRecordCount() - before;
        }
        // Flagging before the commit stores the new rows and the flags together; a copy that added
        // nothing leaves the rankings alone.
        if (copied > 0)
            RecalculationScope::Mark(
                RecalculationScope::TemplatesReading(team, destinationSkillID));
        transaction.commit();
        return copied;
    } catch (const std::exception &error) {
        ReportError(QStringLiteral("frmMoveLogData.cmdMoveData_Click"), 3, error);
        return -1;
    }
}

int ReassignLogGroup(TeamClass &team, int logID)
{
    if (!CheckAccess(AccessLevels::Full))
        return -1;
    LogClass *group = nullptr;
    if (team.Sport)
        for (LogClass &log : team.Sport->Logs())
            if (log.ID == logID)
                group = &log;
    // An unknown ID or a team without a sport gives 0, not -1, and no transaction is opened.
    if (!group)
        return 0;
    try {
        Transaction transaction(EntityRow::database());
        int added = 0;
        for (AthleteClass &athlete : team.Athletes()) {
            BookClass *book = athlete.GetBook(group->ID);
            if (!book) {
                book = &athlete.Books().Add(*group, 0);
                ++added;
            }
            // Runs for existing books too, so single missing sheets are filled in. An athlete with
            // no book and no sheets for a group of three templates adds 1 + 3 = 4.
            for (SkillClass &skill : group->Skills())
                if (!athlete.GetSheet(skill.ID)) {
                    book->Sheets().Add(skill, 0);
                    ++added;
                }
        }
        // Checked even when nothing was added, because the folder entry can be missing on its own.
        // It is created through the first athlete, hence the count test.
        if (team.Athletes().Count() > 0 &&
            !TeamFolderNodes::shows(team, TeamFolderNodes::Folder::Logs, group->ID))
            TeamFolderNodes::add(team, TeamFolderNodes::Folder::Logs, team.Athletes().Item(1)->ID,
                                 group->ID, group->Description);
        transaction.commit();
        return added;
    } catch (const std::exception &error) {
        ReportError(QStringLiteral("frmMoveLogData.cmdReassign_Click"), 4, error);
        return -1;
    }
}

} // namespace LogDataMove
