/*
 * Runs the commands that add, edit and delete sports, plus the way into the positions dialog. Each
 * command passes its access check before anything else happens: level 0 guards the sports
 * themselves, level 1 the positions. Adding and editing hand the dialog a callback, so the model
 * is written while the dialog can still come back for another try, and the tree selection follows
 * once the dialog has ended. Deleting copies what it needs from the sport first, because the sport
 * must not be used after its removal.
 */
#include "commands/SportCommands.h"

#include "commands/AccessListRename.h"
#include "commands/CascadeProgress.h"
#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/NodeAfterDelete.h"
#include "commands/TeamRankings.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "model/organisation/NewSport.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"

namespace SportCommands {

SportClass *NewSport(CommandWindow &window, SportDialogHost &dialogs, ProgramClass &program)
{
    if (!CheckAccess(0, false, QStringLiteral("You are not allowed to add new sports.")))
        return nullptr;
    SportClass *added = nullptr;
    if (!dialogs.askSport({.KeyID = 0, .SportName = QString(), .PassedProgram = &program},
                          [&](const SportDialogOutput &chosen) {
                              // Runs inside askSport, and again if the answer is retried; `added`
                              // is read only after askSport has returned a stored answer.
                              return CommandSteps::storeAnswer([&] {
                                  added = chosen.SeasonsChanged
                                              ? &AddSportWithSeasons(program, chosen.SportName,
                                                                     chosen.ThisSeason,
                                                                     chosen.LastSeason)
                                              : &program.Sports().Add(chosen.SportName, 0);
                                  return true;
                              });
                          }))
        return nullptr;
    window.selectNode(added->Node);
    return added;
}

void EditSport(CommandWindow &window, SportDialogHost &dialogs, SportClass &sport)
{
    if (!CheckAccess(0, false, QStringLiteral("Sorry, you are not allowed to edit sports.")))
        return;
    // Taken before Edit changes the description, since the access-list entries are found by the
    // old name.
    const QString oldName = sport.Description;
    dialogs.askSport(
        {sport.ID, sport.Description, sport.Program, sport.ThisSeason, sport.LastSeason},
        [&](const SportDialogOutput &chosen) {
            return CommandSteps::storeAnswer([&] {
                sport.Edit({.Description = chosen.SportName});
                AccessListRename::renameSport(sport.Program->Description, oldName,
                                              chosen.SportName);
                if (!chosen.SeasonsChanged)
                    return true;
                sport.EditThisSeason(chosen.ThisSeason);
                sport.EditLastSeason(chosen.LastSeason);
                // Comes after both season edits, so the rankings are calculated with the new dates
                // in place. One failed team returns false and ends the loop, leaving the later
                // teams uncalculated.
                for (TeamClass &team : sport.Teams())
                    if (!TeamRankings::recalculate(team))
                        return false;
                return true;
            });
        });
    // Reached after a cancelled dialog too. The copy keeps the argument independent of the global
    // key while selectNode runs.
    window.selectNode(QString(Global().CurrentNodeKey));
}

void DeleteSport(CommandWindow &window, SportClass &sport, bool prompt, bool doSelect)
{
    if (!CheckAccess(0, false, QStringLiteral("Sorry, you cannot delete sports.")))
        return;
    const QString node = sport.Node;
    // Built while the node is still in the tree, because its neighbours could not be found from it
    // after the removal.
    const NodeAfterDelete after(window.navigationTree(), node);
    if (prompt && !CommandSteps::confirm(QStringLiteral("Delete Sport"),
                                         QStringLiteral("Are you sure you want to delete ") +
                                             sport.Description + QLatin1Char('?')))
        return;
    const QString nodeText = window.navigationTree().text(node);
    const QString key = sport.Key;
    ProgramClass &program = *sport.Program;
    if (CommandSteps::deleteInTransaction(
            nodeText, node,
            [&] {
                program.Sports().Remove(key);
                return true;
            },
            CascadeProgress::deleting(sport)) &&
        doSelect)
        window.selectNode(after.key(window.navigationTree(), Global().CurrentNodeKey));
}

void ShowPositions(SportDialogHost &dialogs)
{
    if (!CheckAccess(1, false, QStringLiteral("Sorry, you cannot make changes to positions.")))
        return;
    dialogs.showPositions();
}

} // namespace SportCommands
