/*
 * Moves an athlete by copying it into the destination team, filling in the assignments that team's
 * athletes lack, and then removing the original, all inside one transaction. The groups to assign
 * come from the navigation tree: a folder's child keys yield IDs, which are looked up in the
 * sport's own collections. The copy has to join the team before the assignments are filled in, so
 * that it is among the athletes they cover. The copy's node is selected after the transaction has
 * succeeded.
 */
#include "exchange/AthleteMove.h"

#include "commands/AthleteCommands.h"
#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/TeamRankings.h"
#include "common/NavigationTree.h"
#include "common/NodeKey.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/Readings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

namespace AthleteMove {

namespace {

// The groups (or report templates) the folder's nodes name, found in the
// sport's collection by ID; nodes of groups the sport lacks are passed over.
template <typename Collection>
auto groupsShown(const NavigationTree &tree, const QString &folder, const Collection &groups)
{
    // Item(1) stands inside decltype and is not called, so an empty collection is fine here.
    QList<std::remove_reference_t<decltype(*groups.Item(1))> *> shown;
    if (folder.isEmpty())
        return shown;
    for (const QString &key : tree.childKeys(folder)) {
        int id = 0;
        int type = 0;
        ParseNodeKey(key, id, type);
        for (auto &group : groups)
            if (group.ID == id && !shown.contains(&group))
                shown.append(&group);
    }
    return shown;
}

// Compares addresses, not IDs: the group must be the very object the member points to, as the ones
// groupsShown returns are.
template <typename Members, typename Group, typename Member>
bool holds(const Members &members, Group *Member::*assigned, const Group &group)
{
    for (const Member &member : members)
        if (member.*assigned == &group)
            return true;
    return false;
}

} // namespace

QString FreeLastName(const TeamClass &team, const AthleteClass &athlete)
{
    QString lastName = athlete.LastName;
    // With "Lee" and "Lee (Copy 1)" both taken, the second round gives "Lee (Copy 2)". Each try
    // starts from the athlete's own last name, so the suffixes do not pile up.
    for (int n = 1; team.Athletes().Find(athlete.FirstName + QLatin1Char(' ') + lastName); ++n)
        lastName = athlete.LastName + QStringLiteral(" (Copy %1)").arg(n);
    return lastName;
}

void BringToTeamAssignments(const NavigationTree &tree, const TeamClass &team)
{
    const SportClass &sport = *team.Sport;
    for (LogClass *log : groupsShown(tree, team.NodeLogs, sport.Logs()))
        for (AthleteClass &athlete : team.Athletes())
            if (!holds(athlete.Books(), &BookClass::Log, *log)) {
                BookClass &book = athlete.Books().Add(*log, 0);
                for (SkillClass &skill : log->Skills())
                    book.Sheets().Add(skill, 0);
            }
    for (RankingClass *ranking : groupsShown(tree, team.NodeRankings, sport.Rankings()))
        for (AthleteClass &athlete : team.Athletes())
            if (!holds(athlete.Measures(), &MeasureClass::Ranking, *ranking)) {
                MeasureClass &measure = athlete.Measures().Add(*ranking, 0);
                for (ComponentClass &component : ranking->Components())
                    measure.Readings().Add(component, 0);
            }
    for (WorkoutClass *workout : groupsShown(tree, team.NodeWorkouts, sport.Workouts()))
        for (AthleteClass &athlete : team.Athletes())
            if (!holds(athlete.Cards(), &CardClass::Workout, *workout))
                athlete.Cards().Add(*workout, 0);
}

AthleteClass *MoveAthlete(CommandWindow &window, AthleteClass &athlete, TeamClass &destination,
                          bool recalculateRankings)
{
    if (!AthleteCommands::MayMoveAthletes())
        return nullptr;
    // Fetched up front, because the athlete is already removed when its old team's rankings are
    // recalculated.
    TeamClass &origin = *athlete.Team;
    if (&origin == &destination)
        return nullptr;
    const NavigationTree &tree = window.navigationTree();
    AthleteClass *moved = nullptr;
    const bool done = CommandSteps::inTransaction([&] {
        // The free name is looked up before the copy exists; afterwards the search could find the
        // copy itself and number it needlessly.
        const QString lastName = FreeLastName(destination, athlete);
        moved = &athlete.Copy(destination, true);
        if (lastName != moved->LastName)
            moved->Edit({.LastName = lastName});
        BringToTeamAssignments(tree, destination);
        AthleteCommands::RemoveFromTeam(tree, athlete);
        // A failed recalculation of the destination skips the origin's and passes false out of the
        // transaction.
        return !recalculateRankings ||
               (TeamRankings::recalculate(destination) && TeamRankings::recalculate(origin));
    });
    // After a failure moved may still hold the address of a copy that did not stay, so it must not
    // be returned.
    if (!done)
        return nullptr;
    window.selectNode(moved->Node);
    return moved;
}

} // namespace AthleteMove
