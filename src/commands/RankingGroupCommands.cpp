/*
 * Adds, renames and deletes the ranking groups of a sport by handing small callbacks to the shared
 * group steps. Those steps run the dialog, the questions and the transaction, while the callbacks
 * here supply the texts and the model changes. A group also has nodes under the teams that use it,
 * so renaming and deleting must treat these along with the group itself.
 */
#include "commands/RankingGroupCommands.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/GroupDialogHost.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"

using namespace GroupCommandSteps;

namespace RankingGroupCommands {

namespace {

// The level passed to CheckAccess by all three commands.
constexpr int FullAccess = 0;

} // namespace

void NewRankingGroup(CommandWindow &window, GroupDialogHost &dialogs, SportClass &sport)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Sorry, only administrative users can add new ranking "
                                    "groups.")))
        return;
    // The first callback asks for the name, with ID 0 and an empty text standing for a new group.
    // The second adds the group under that name and returns its node.
    addNamed(
        window,
        [&dialogs](const AnswerStore<QString> &store) {
            return dialogs.rankingGroupName(0, QString(), store);
        },
        [&sport](const QString &name) { return sport.Rankings().Add(name, 0, false).Node; });
}

void EditRanking(CommandWindow &window, GroupDialogHost &dialogs, RankingClass &ranking)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Sorry, only administrators can edit ranking groups.")))
        return;
    if (dialogs.rankingGroupName(ranking.ID, ranking.Description, [&](const QString &name) {
            return CommandSteps::storeAnswer([&] {
                ranking.Edit({.Description = name});
                // The teams' nodes are separate from the group's own node and are matched by the
                // group's ID, so they need the new name as well. A group without a sport has no
                // teams to go through, and only the group itself is edited.
                if (ranking.Sport)
                    renameAssignmentNodes(window.navigationTree(), *ranking.Sport,
                                          &TeamClass::NodeRankings, ranking.ID, name);
                return true;
            });
        }))
        window.selectNode(Global().CurrentNodeKey);
}

// A group without a sport is left alone, since both the search for users and the removal go
// through the sport.
void DeleteRanking(CommandWindow &window, RankingClass &ranking, DeleteOptions options)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Sorry, only administrative users can delete ranking "
                                    "groups.")) ||
        !ranking.Sport)
        return;
    // Bound up front so that the removal does not have to reach the sport through the group it is
    // deleting.
    SportClass &sport = *ranking.Sport;
    runGroupDelete(
        window,
        {.title = QStringLiteral("Delete Ranking Group"),
         .question = QStringLiteral("Are you sure you want to delete ranking group "
                                    "%1?\r\n\r\nThis action will permanently delete this "
                                    "ranking group and all associated ranking templates and "
                                    "cannot be undone.")
                         .arg(ranking.Description),
         .node = ranking.Node,
         .firstUser =
             [&] {
                 // A team counts as a user as soon as one of its athletes has a measure for this
                 // group's ID. The team found is the one named in the second question.
                 return firstTeamWhere(sport, [&ranking](const AthleteClass &athlete) {
                     return athlete.GetMeasure(ranking.ID) != nullptr;
                 });
             },
         .inUseQuestion =
             [](const TeamClass &user) {
                 return QStringLiteral("This ranking group is being used by team %1.  Do you "
                                       "still want to delete it?")
                     .arg(user.Description);
             },
         .reasonToKeep = {},
         .remove =
             [&] {
                 // The teams' nodes go first, while the group can still supply its ID. The key is
                 // then copied, so that it does not depend on the object being removed.
                 removeAssignmentNodes(window.navigationTree(), sport, &TeamClass::NodeRankings,
                                       ranking.ID);
                 const QString key = ranking.Key;
                 sport.Rankings().Remove(key);
             },
         .progress = CascadeProgress::deleting(ranking)},
        options);
}

} // namespace RankingGroupCommands
