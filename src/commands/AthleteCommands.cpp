/*
 * Carries out the tree commands on one athlete. Creating, editing, deleting and pasting begin with
 * an access check, change data through the dialog host or a CommandSteps transaction, and can end
 * by selecting a node for a fresh view. DeleteAthlete wraps RemoveFromTeam, which hands back the
 * athlete that the ranking update then starts from. PasteLogData reads the clipboard that
 * CopyLogData fills, and moving is passed on to AthleteMove.
 */
#include "commands/AthleteCommands.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/NodeAfterDelete.h"
#include "commands/TeamFolderKeys.h"
#include "commands/TreeClipboard.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "exchange/AthleteMove.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/AthleteRankingUpdate.h"

namespace AthleteCommands {

namespace {

// The target's first sheet, over its books in order, of a log template of
// exactly that name; a name of digits is a name here too.
SheetClass *sheetNamed(const AthleteClass &athlete, const QString &name)
{
    // If two books each hold a sheet named Squat, the sheet in the earlier book is returned.
    for (const BookClass &book : athlete.Books())
        for (SheetClass &sheet : book.Sheets())
            if (sheet.Skill && sheet.Skill->Description == name)
                return &sheet;
    return nullptr;
}

void reselect(CommandWindow &window)
{
    // The key is copied first, so it stays intact even if the global changes while the node
    // becomes current.
    window.selectNode(QString(Global().CurrentNodeKey));
}

} // namespace

void NewAthlete(CommandWindow &window, AthleteDialogHost &dialogs, TeamClass &team)
{
    if (!CheckAccess(1, false, QStringLiteral("Sorry, but you cannot add new athletes.")))
        return;
    dialogs.runAthleteDialog(nullptr, team);
    reselect(window);
}

void EditAthlete(CommandWindow &window, AthleteDialogHost &dialogs, AthleteClass &athlete)
{
    if (!CheckAccess(1, false, QStringLiteral("You are not allowed to make changes to athletes.")))
        return;
    const AthleteDialogOutput result = dialogs.runAthleteDialog(&athlete, *athlete.Team);
    // Scores can draw on weight, height and age, position places on the
    // position: all of them the dialog may have changed.
    if (result.RecalculateRankings)
        CommandSteps::inTransaction([&athlete] {
            UpdateRankingsOfAthlete(athlete, true);
            return true;
        });
    if (result.RefreshRequested)
        reselect(window);
}

AthleteClass *RemoveFromTeam(const NavigationTree &tree, AthleteClass &athlete)
{
    // Team, place and ID are read while the athlete is still in the team; after Remove the
    // reference is not used again.
    TeamClass &team = *athlete.Team;
    Athletes &athletes = team.Athletes();
    const bool wasFirst = athletes.Item(1) == &athlete;
    const int oldID = athlete.ID;
    athletes.Remove(athlete.Key);
    AthleteClass *first = athletes.Item(1);
    // With IDs 12, 15 and 20 in order, removing 12 moves the folder keys from 12 to 15, removing
    // 15 leaves them alone because 12 is still first, and removing a sole athlete clears them.
    if (!first)
        TeamFolderKeys::clear(tree, team);
    else if (wasFirst)
        TeamFolderKeys::rekey(tree, team, oldID, first->ID);
    return first;
}

bool DeleteAthlete(CommandWindow &window, AthleteClass &athlete,
                   const DeleteAthleteOptions &options)
{
    if (!CheckAccess(1, false, QStringLiteral("Sorry, you cannot delete athletes.")))
        return false;
    const NavigationTree &tree = window.navigationTree();
    const QString node = athlete.Node;
    // Built before the delete, while the node still has its place in the tree; the key to select
    // is asked for only afterwards.
    const NodeAfterDelete after(tree, node);
    if (options.PromptBeforeDelete &&
        !CommandSteps::confirm(QStringLiteral("Delete Athlete"),
                               QStringLiteral("Are you sure you want to delete ") +
                                   athlete.FullName() + QLatin1Char('?')))
        return false;
    AthleteClass *keeper = nullptr;
    if (!CommandSteps::deleteInTransaction(tree.text(node), node, [&] {
            keeper = RemoveFromTeam(tree, athlete);
            return true;
        }))
        return false;
    if (options.DoSelect)
        window.selectNode(after.key(tree, Global().CurrentNodeKey));
    // A second transaction, once the delete is committed: if it fails, the athlete stays deleted
    // and the result is still true. keeper is null when the team is now empty, which leaves nobody
    // to rank.
    if (options.RecalculateRankings && keeper)
        CommandSteps::inTransaction([keeper] {
            UpdateRankingsOfAthlete(*keeper, true);
            return true;
        });
    return true;
}

void CopyLogData(const AthleteClass &athlete)
{
    TreeClipboard::copyLogData(athlete);
}

bool SameAthleteNames(const AthleteClass &a, const AthleteClass &b)
{
    if (a.LastName != b.LastName)
        return false;
    // Both directions are tried because either side may hold the short form: Rob matches Robert,
    // and robert matches Rob. An empty first name is contained in any other, so then the last name
    // alone decides.
    return a.FirstName == b.FirstName || a.FirstName.contains(b.FirstName, Qt::CaseInsensitive) ||
           b.FirstName.contains(a.FirstName, Qt::CaseInsensitive);
}

void PasteLogData(CommandWindow &window, AthleteClass &target)
{
    if (!CheckAccess(1, false, QStringLiteral("Sorry, you are not allowed to paste log data.")))
        return;
    const AthleteClass *source = TreeClipboard::athlete();
    if (!source)
        return;
    if (!SameAthleteNames(*source, target) &&
        !CommandSteps::confirm(QStringLiteral("Copy Log Data"),
                               QStringLiteral("You may be attempting to copy log data between two "
                                              "different athletes.  Is this what you want to do?")))
        return;
    CommandSteps::inTransaction([&] {
        // Source sheets whose template name has no sheet at the target are skipped without a
        // message. An error in one sheet rolls back those copied before it.
        for (const BookClass &book : source->Books())
            for (const SheetClass &sheet : book.Sheets())
                if (sheet.Skill)
                    if (SheetClass *into = sheetNamed(target, sheet.Skill->Description))
                        into->CopyHistory(sheet.ID, true);
        return true;
    });
    reselect(window);
}

bool MayMoveAthletes()
{
    return CheckAccess(1, false, QStringLiteral("Sorry, you are not allowed to move athletes."));
}

AthleteClass *MoveAthlete(CommandWindow &window, AthleteClass &athlete, TeamClass &destination,
                          bool recalculateRankings)
{
    return AthleteMove::MoveAthlete(window, athlete, destination, recalculateRankings);
}

} // namespace AthleteCommands
