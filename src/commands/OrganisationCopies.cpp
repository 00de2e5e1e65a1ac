/*
 * Copies programs, sports, teams and athletes to another place in the organisation, and moves all
 * of these but programs. A request passes an access check, questions where there is a choice of
 * what to take along, and the search for a free name; then the copy is made in one transaction. A
 * move is a copy followed by deletion of the source, so the source outlives a copy that fails. For
 * sports and teams the access lists are rewritten to the new path once the source is gone. Groups
 * and templates are matched by name between sports, which fixes the order of copying.
 */
#include "commands/OrganisationCopies.h"

#include "commands/AccessListRename.h"
#include "commands/AthleteCommands.h"
#include "commands/CascadeProgress.h"
#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "commands/CopySteps.h"
#include "commands/SportCommands.h"
#include "commands/TeamCommands.h"
#include "commands/TeamRankings.h"
#include "common/GlobalState.h"
#include "common/NavigationTree.h"
#include "common/NodeKey.h"
#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/GroupAssignments.h"
#include "model/organisation/Positions.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/ComponentClass.h"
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

#include <vector>

namespace OrganisationCopies {

namespace {

constexpr int FullAccess = 0;
// Enough for teams and athletes; programs and sports ask for FullAccess.
constexpr int EditAccess = 1;

// Names 22 columns: the two fixed ones and ten pairs, from BarPlateInUse1 and BarPlateWeight1 to
// BarPlateInUse10 and BarPlateWeight10.
QString barColumns()
{
    QStringList columns{QStringLiteral("BarDescription"), QStringLiteral("BarBarWeight")};
    for (int n = 1; n <= 10; ++n)
        columns << QStringLiteral("BarPlateInUse%1").arg(n)
                << QStringLiteral("BarPlateWeight%1").arg(n);
    return columns.join(QStringLiteral(", "));
}

// The program's bar configurations, as rows of the copy.
void copyBars(int fromProgramID, int toProgramID)
{
    // The same list serves the INSERT and the SELECT, so each value lands in its own column. The
    // first ? puts the new program's ID in front, the second picks the old program's rows. BarID
    // sets the reading order but is not copied.
    const QString columns = barColumns();
    Global().CurrentDatabase->execute(QStringLiteral("INSERT INTO Bars (BarProgramID, ") + columns +
                                          QStringLiteral(") SELECT ?, ") + columns +
                                          QStringLiteral(" FROM Bars WHERE BarProgramID = ? "
                                                         "ORDER BY BarID"),
                                      {toProgramID, fromProgramID});
}

// Seasons and children of the sport, copied into the new sport: ranking groups
// after log groups (their rows find the copied log templates by name), teams
// last (they find everything else by name).
void copySportInto(const SportClass &source, SportClass &copy)
{
    // Expects a sport without groups or teams of its own: names already in the copy are not looked
    // for here, as they are in copyMissingGroups.
    copy.EditThisSeason(source.ThisSeason);
    copy.EditLastSeason(source.LastSeason);
    source.Workouts().Copy(copy);
    source.Logs().Copy(copy);
    source.Rankings().Copy(copy);
    source.Positions().Copy(copy);
    source.Teams().Copy(copy);
}

// The log groups, ranking groups and report templates of the source sport
// that the destination lacks by name, and the templates its groups lack. A
// template the destination holds under any group counts as there: tags and
// look-ups find templates by name across a sport's groups.
void copyMissingGroups(const SportClass &source, SportClass &destination)
{
    if (&source == &destination)
        return;
    for (const LogClass &log : source.Logs()) {
        // If the source has Lifts with Squat and Bench, and the destination has Lifts with Bench
        // but Squat under Strength, nothing is copied. A group copied just now goes through the
        // same loop, where templates that came with it are found by name and not added twice.
        LogClass *into = destination.Logs().Find(log.Description);
        if (!into)
            into = &log.Copy(destination);
        for (const SkillClass &skill : log.Skills())
            if (!destination.FindSkill(skill.Description))
                skill.Copy(*into);
    }
    for (const RankingClass &ranking : source.Rankings()) {
        RankingClass *into = destination.Rankings().Find(ranking.Description);
        if (!into)
            into = &ranking.Copy(destination);
        for (const ComponentClass &component : ranking.Components())
            if (!destination.FindComponent(component.Description))
                component.Copy(*into, true);
    }
    for (const WorkoutClass &workout : source.Workouts())
        if (!destination.Workouts().Find(workout.Description))
            workout.Copy(destination, true);
}

// The groups and report templates of the sport that the team's folder nodes
// stand for, in node order.
template <typename Group, typename Collection>
std::vector<Group *> assignedIn(const NavigationTree &tree, const QString &folder,
                                const Collection &groups, const QString &prefix)
{
    // The ID in a child's node key is put behind the prefix to give the collection's key: ID 12
    // with prefix X looks up X12. Children without a matching group are passed over. The vector
    // does not own the groups.
    std::vector<Group *> found;
    for (const QString &key : tree.childKeys(folder)) {
        int id = 0;
        int type = 0;
        ParseNodeKey(key, id, type);
        const QString groupKey = prefix + QString::number(id);
        if (groups.contains(groupKey))
            found.push_back(groups.Item(groupKey));
    }
    return found;
}

// Gives every athlete of the team what the team's folders assign and the
// athlete lacks: books with a sheet per template, measures with a reading per
// template, cards; all without values.
void giveTeamAssignments(const NavigationTree &tree, const TeamClass &team)
{
    // team.Sport must be set. The folders in the tree are the source of what is assigned, so they
    // have to be up to date before this call.
    const SportClass &sport = *team.Sport;
    for (LogClass *log : assignedIn<LogClass>(tree, team.NodeLogs, sport.Logs(), LogClass::Prefix))
        for (AthleteClass &athlete : team.Athletes()) {
            // An athlete who has a book of the group is skipped whole, and sheets missing from
            // that book are not added. A second run therefore adds no second book.
            if (!GroupAssignments::keysOf(athlete.Books(), &BookClass::Log, *log).isEmpty())
                continue;
            BookClass &book = athlete.Books().Add(*log, 0);
            for (SkillClass &skill : log->Skills())
                book.Sheets().Add(skill, 0);
        }
    for (RankingClass *ranking :
         assignedIn<RankingClass>(tree, team.NodeRankings, sport.Rankings(), RankingClass::Prefix))
        for (AthleteClass &athlete : team.Athletes()) {
            if (!GroupAssignments::keysOf(athlete.Measures(), &MeasureClass::Ranking, *ranking)
                     .isEmpty())
                continue;
            MeasureClass &measure = athlete.Measures().Add(*ranking, 0);
            for (ComponentClass &component : ranking->Components())
                measure.Readings().Add(component, 0);
        }
    for (WorkoutClass *workout :
         assignedIn<WorkoutClass>(tree, team.NodeWorkouts, sport.Workouts(), WorkoutClass::Prefix))
        for (AthleteClass &athlete : team.Athletes())
            if (GroupAssignments::keysOf(athlete.Cards(), &CardClass::Workout, *workout).isEmpty())
                athlete.Cards().Add(*workout, 0);
}

} // namespace

ProgramClass *CopyProgram(CommandWindow &window, const ProgramClass &source,
                          const CopyRequest &request)
{
    // A request to move a program is turned down: the result is null, as for refused access or a
    // failed transaction.
    if (!CopySteps::mayCopy(FullAccess, QStringLiteral("training programs")) || request.move)
        return nullptr;
    Programs &programs = Global().AllPrograms();
    const QString name = CopySteps::numbered(
        source.Description, [&programs](const QString &n) { return programs.Find(n) != nullptr; });
    ProgramClass *copy = nullptr;
    if (!CommandSteps::storedInTransaction(
            [&] {
                // The program comes first because the bars need its ID and the sports their
                // parent. The sports keep their names without a search for free ones.
                copy = &programs.Add(name, source.ProgramType, 0, false);
                copyBars(source.ID, copy->ID);
                for (const SportClass &sport : source.Sports())
                    copySportInto(sport, copy->Sports().Add(sport.Description, 0));
            },
            CascadeProgress::copying(source)))
        return nullptr;
    CopySteps::showPastedOn(window, request);
    return copy;
}

SportClass *CopySport(CommandWindow &window, SportClass &source, ProgramClass &destination,
                      const CopyRequest &request)
{
    if (!CopySteps::mayCopy(FullAccess, QStringLiteral("sports")))
        return nullptr;
    if (request.move && source.Program == &destination)
        return nullptr;
    // For a copy the source counts as a holder of its name, so a copy of Football into its own
    // program gets another name. For a move the source would not count as a clash.
    const QString name = CopySteps::numbered(source.Description, [&](const QString &n) {
        const SportClass *found = destination.Sports().Find(n);
        return found && (found != &source || !request.move);
    });
    SportClass *copy = nullptr;
    if (!CommandSteps::storedInTransaction(
            [&] {
                copy = &destination.Sports().Add(name, 0);
                copySportInto(source, *copy);
            },
            CascadeProgress::copying(source)))
        return nullptr;
    if (!request.move) {
        CopySteps::showPastedOn(window, request);
        return copy;
    }
    // Read before the delete, because source may be gone afterwards.
    ProgramClass &origin = *source.Program;
    const QString oldKey = source.Key;
    const QString oldName = source.Description;
    SportCommands::DeleteSport(window, source, false, false);
    // Whether the sport was deleted is seen from its key. If it is still there, the access lists
    // keep the old path and the new copy stays as well.
    if (!origin.Sports().contains(oldKey)) {
        CommandSteps::storedInTransaction([&] {
            AccessListRename::moveSport(origin.Description, oldName, destination.Description, name);
        });
        window.selectNode(copy->Node);
    }
    return copy;
}

TeamClass *CopyTeam(CommandWindow &window, TeamClass &source, SportClass &destination,
                    const CopyRequest &request)
{
    if (!CopySteps::mayCopy(EditAccess, QStringLiteral("teams")))
        return nullptr;
    if (request.move && source.Sport == &destination)
        return nullptr;
    // A move takes athletes and data along without asking; a copy sets both from the answers
    // below.
    bool withAthletes = true;
    bool withData = true;
    if (!request.move) {
        const QString title = QStringLiteral("Copy Team");
        const std::optional<bool> athletes = CopySteps::askYesNoCancel(
            title, QStringLiteral("Do you want to copy this team's athletes?"));
        // An empty result means cancel and ends the command before anything is stored; a No is a
        // value of false and goes on.
        if (!athletes)
            return nullptr;
        const std::optional<bool> data = CopySteps::askYesNoCancel(
            title, QStringLiteral("Do you want to copy this team's logs, rankings and reports?"));
        if (!data)
            return nullptr;
        withAthletes = *athletes;
        withData = *data;
    }
    const QString name = CopySteps::numbered(source.Description, [&](const QString &n) {
        const TeamClass *found = destination.Teams().Find(n);
        return found && (found != &source || !request.move);
    });
    TeamClass *copy = nullptr;
    if (!CommandSteps::storedInTransaction(
            [&] {
                copy = &source.Copy(destination);
                // The copy is given its new name only when it differs from the one it came with.
                if (copy->Description != name)
                    copy->Edit({.Description = name});
                // Must precede the athletes, whose books, measures and cards need their groups and
                // templates in the destination. Without data this step is left out.
                if (withData)
                    copyMissingGroups(*source.Sport, destination);
                if (withAthletes)
                    for (const AthleteClass &athlete : source.Athletes())
                        athlete.Copy(*copy, withData);
            },
            CascadeProgress::copying(source, withAthletes)))
        return nullptr;
    if (!request.move) {
        CopySteps::showPastedOn(window, request);
        return copy;
    }
    // The names are noted while source and its parents can still be reached, since the access
    // lists are changed after the delete and only if it succeeded.
    const QStringList oldPath{source.Sport->Program->Description, source.Sport->Description,
                              source.Description};
    if (TeamCommands::DeleteTeam(window, source, request.byDrop, false))
        CommandSteps::storedInTransaction([&] {
            AccessListRename::moveTeam(
                oldPath, {destination.Program->Description, destination.Description, name});
        });
    return copy;
}

AthleteClass *CopyAthlete(CommandWindow &window, AthleteClass &source, TeamClass &destination,
                          const CopyRequest &request)
{
    if (!CopySteps::mayCopy(EditAccess, QStringLiteral("athletes")))
        return nullptr;
    if (request.move && source.Team == &destination)
        return nullptr;
    bool withData = true;
    if (!request.move) {
        const std::optional<bool> data = CopySteps::askYesNoCancel(
            QStringLiteral("Copy Athlete"),
            QStringLiteral("Do you want to copy this athlete's logs, rankings and reports?"));
        if (!data)
            return nullptr;
        withData = *data;
    }
    // Only the last name is varied, but the look-up uses the full name: first name A and candidate
    // B search for "A B". Two athletes may so share a last name without either being renamed.
    const QString lastName = CopySteps::numbered(source.LastName, [&](const QString &n) {
        const AthleteClass *found =
            destination.Athletes().Find(source.FirstName + QLatin1Char(' ') + n);
        return found && (found != &source || !request.move);
    });
    AthleteClass *copy = nullptr;
    if (!CommandSteps::inTransaction([&] {
            copy = &source.Copy(destination, withData);
            if (copy->LastName != lastName)
                copy->Edit({.LastName = lastName});
            // Covers all athletes of the destination, not just the copy. It comes after the copy,
            // so that what was copied is not added again, and before the recalculation, so that
            // new measures are in place by then.
            giveTeamAssignments(window.navigationTree(), destination);
            return TeamRankings::recalculate(destination);
        }))
        return nullptr;
    if (request.move)
        AthleteCommands::DeleteAthlete(
            window, source,
            {.DoSelect = false, .PromptBeforeDelete = false, .RecalculateRankings = true});
    return copy;
}

} // namespace OrganisationCopies
