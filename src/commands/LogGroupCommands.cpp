/*
 * Carries out the add, rename and delete commands for a sport's log groups. A command first checks
 * access, then passes lambdas to the dialog host or the shared steps, which decide when the
 * asking, storing and removing happen. Renaming and deleting also reach the teams' NodeLogs
 * folders, where an assignment is found by the group's ID and not by its name. Deletion knows two
 * kinds of use: a book of the group leads to a further question, while History in a book's sheets
 * stops the deletion.
 */
#include "commands/LogGroupCommands.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/GroupDialogHost.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "common/NumberedError.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/GroupAssignments.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"

using namespace GroupCommandSteps;

namespace LogGroupCommands {

namespace {

constexpr int FullAccess = 0;

// A book counts even when it has no sheets or records, so this can be true where holdsHistoryOf is
// false.
bool holdsBookOf(const AthleteClass &athlete, const LogClass &log)
{
    return !GroupAssignments::keysOf(athlete.Books(), &BookClass::Log, log).isEmpty();
}

// Groups are compared by address, so log must be the object held in the model and not a copy of
// it. Sheets without records do not count: for record counts 0, 0 and 2 the walk ends with true at
// the third sheet.
bool holdsHistoryOf(const AthleteClass &athlete, const LogClass &log)
{
    for (const BookClass &book : athlete.Books())
        if (book.Log == &log)
            for (const SheetClass &sheet : book.Sheets())
                if (sheet.GetLogDataRecordCount() > 0)
                    return true;
    return false;
}

} // namespace

void NewLogGroup(CommandWindow &window, GroupDialogHost &dialogs, SportClass &sport)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Only administrative users can add new log groups.")))
        return;
    // ID 0 and an empty name stand for a group that does not exist yet; EditLog passes the real
    // ones.
    addNamed(
        window,
        [&dialogs](const AnswerStore<QString> &store) {
            return dialogs.logGroupName(0, QString(), store);
        },
        [&sport](const QString &name) { return sport.Logs().Add(name, 0, false).Node; });
}

void EditLog(CommandWindow &window, GroupDialogHost &dialogs, LogClass &log)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Sorry, only administrative users can make changes to log "
                                    "groups.")))
        return;
    dialogs.logGroupName(log.ID, log.Description, [&](const QString &name) {
        return CommandSteps::storeAnswer([&] {
            log.Edit({.Description = name});
            // A group without a sport has no teams to update, but its new name is still stored.
            if (log.Sport)
                renameAssignmentNodes(window.navigationTree(), *log.Sport, &TeamClass::NodeLogs,
                                      log.ID, name);
            return true;
        });
    });
}

void DeleteLog(CommandWindow &window, LogClass &log, DeleteOptions options)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Sorry, you must be an administrative user to delete log "
                                    "groups.")) ||
        !log.Sport)
        return;
    SportClass &sport = *log.Sport;
    const QString title = QStringLiteral("Delete Log Group");
    // Both helpers fit this one signature. The result is the first team with a matching athlete,
    // used as a team for the in-use question and as a plain yes or no for the refusal.
    const auto teamWhere = [&sport, &log](bool (*test)(const AthleteClass &, const LogClass &)) {
        return firstTeamWhere(sport, [&log, test](const AthleteClass &a) { return test(a, log); });
    };
    runGroupDelete(
        window,
        {.title = title,
         .question = QStringLiteral("Are you sure you want to delete log group %1?\r\n\r\nThis "
                                    "action will permanently delete this log group and all "
                                    "associated log templates and cannot be undone.")
                         .arg(log.Description),
         .node = log.Node,
         .firstUser = [&] { return teamWhere(holdsBookOf); },
         .inUseQuestion =
             [&log](const TeamClass &user) {
                 return QStringLiteral("Log group %1 is being used by team %2.  Do you still "
                                       "want to delete it?")
                     .arg(log.Description, user.Description);
             },
         // Every athlete's History counts, not only the first athlete's.
         .reasonToKeep =
             [&] {
                 if (!teamWhere(holdsHistoryOf))
                     return QString();
                 return QStringLiteral("The logs in %1 contain data and cannot be deleted at "
                                       "this time.\r\n\r\nYou must delete all data in this log "
                                       "group before it can be deleted.")
                     .arg(log.Description);
             },
         .remove =
             [&] {
                 // The assignment nodes go first, while log.ID can still be read; the key is
                 // copied so that it stays valid throughout Remove.
                 removeAssignmentNodes(window.navigationTree(), sport, &TeamClass::NodeLogs,
                                       log.ID);
                 const QString key = log.Key;
                 sport.Logs().Remove(key);
             },
         .progress = CascadeProgress::deleting(log)},
        options);
}

} // namespace LogGroupCommands
