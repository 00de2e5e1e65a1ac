/*
 * Keeps a program's row, its object and its tree node in step, and finds members by searching its
 * sports in order. An edit goes to the row first, then to the fields and the node. Removal works
 * through the sports before the program itself, in the rows as well as in memory.
 */
#include "model/organisation/ProgramClass.h"
#include "common/NodeKey.h"

#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "model/logs/Logs.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"

namespace {

// The member with that record ID in the first sport whose collection has it;
// none when no sport has it.
template <typename Member, typename Collection>
Member *memberOfAnySport(const Sports &sports, Collection &(SportClass::*collection)() const,
                         int id)
{
    // The key depends on the member type's prefix and the ID alone, so one key serves the search
    // in every sport.
    const QString key = MakeNodeKey(Member::Prefix, id);
    for (const SportClass &sport : sports) {
        const Collection &members = (sport.*collection)();
        // Asking first means Item is called only with a key the collection holds, so a sport
        // without the member just passes the search on to the next.
        if (members.contains(key))
            return members.Item(key);
    }
    return nullptr;
}

} // namespace

ProgramClass::ProgramClass() : m_sports(std::make_unique<::Sports>(*this)) {}

// Defined here, where Sports is a complete type, as the unique_ptr needs in order to delete it.
ProgramClass::~ProgramClass() = default;

bool ProgramClass::Edit(const ProgramChanges &changes)
{
    EntityRow::Assignments columns;
    if (changes.Description)
        EntityRow::addChanged(columns, QStringLiteral("ProgramDescription"), *changes.Description,
                              Description);
    if (changes.ProgramType)
        EntityRow::addChanged(columns, QStringLiteral("ProgramType"), *changes.ProgramType,
                              ProgramType);
    if (changes.Expanded)
        EntityRow::addChanged(columns, QStringLiteral("ProgramExpanded"), *changes.Expanded,
                              Expanded);
    // Runs before any field changes, so an error raised here leaves the object and its node as
    // they were.
    EntityRow::update(QStringLiteral("Programs"), QStringLiteral("ProgramID"), ID, columns,
                      QStringLiteral("Programs.Edit"), Description);
    // Saves the three fields before they are overwritten; the node's text gets its own step from
    // ModelTree().
    ModelUndo::keep(Description, ProgramType, Expanded);
    Description = changes.Description.value_or(Description);
    ProgramType = changes.ProgramType.value_or(ProgramType);
    Expanded = changes.Expanded.value_or(Expanded);
    // Runs even when no description was given, and then sets the current name again.
    ModelTree().setText(Node, Description);
    return true;
}

SportClass *ProgramClass::FindSport(const QString &target) const
{
    return m_sports->Find(target);
}

LogClass *ProgramClass::GetLog(int logID) const
{
    return memberOfAnySport<LogClass>(*m_sports, &SportClass::Logs, logID);
}

RankingClass *ProgramClass::GetRanking(int rankingID) const
{
    return memberOfAnySport<RankingClass>(*m_sports, &SportClass::Rankings, rankingID);
}

WorkoutClass *ProgramClass::GetWorkout(int workoutID) const
{
    return memberOfAnySport<WorkoutClass>(*m_sports, &SportClass::Workouts, workoutID);
}

TeamClass *ProgramClass::GetTeam(int teamID) const
{
    return memberOfAnySport<TeamClass>(*m_sports, &SportClass::Teams, teamID);
}

void ProgramClass::deleteRows(Database &db) const
{
    // The sports' rows go while the program's row still exists, so no sport row is left pointing
    // to a missing program.
    m_sports->deleteRows(db);
    EntityRow::remove(db, QStringLiteral("Programs"), QStringLiteral("ProgramID"), ID,
                      QStringLiteral("Programs"), Key);
}

void ProgramClass::detach(NavigationTreeSink &tree)
{
    m_sports->detachAll(tree);
    tree.removeNode(Node);
    // The global pointer must not outlive the program; keeping it first lets a rollback make the
    // program current again.
    if (Global().CurrentProgram == this) {
        ModelUndo::keep(Global().CurrentProgram);
        Global().CurrentProgram = nullptr;
    }
}
