/*
 * Sorts a team's athletes, edits the team and removes it. Edit goes from the database to the model
 * and then to the tree, so an error thrown by the update leaves the fields as they were. Removal
 * is split in two: deleteRows works on the database alone, while detach clears the tree and the
 * global current team.
 */
#include "model/organisation/TeamClass.h"

#include "common/CountedProgress.h"
#include "common/GlobalState.h"
#include "common/NameOrder.h"
#include "common/NavigationTreeSink.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"

#include <algorithm>

TeamClass::TeamClass() : m_athletes(std::make_unique<::Athletes>(*this)) {}

TeamClass::~TeamClass() = default;

QList<AthleteClass *> TeamClass::AthletesByLastName() const
{
    QList<AthleteClass *> athletes;
    athletes.reserve(m_athletes->Count());
    for (AthleteClass &athlete : *m_athletes)
        athletes.append(&athlete);
    std::stable_sort(
        athletes.begin(), athletes.end(), [](const AthleteClass *a, const AthleteClass *b) {
            // First names count only when the last names compare equal: Berg, Anna comes before
            // Berg, Carl, and both before Dahl, Anna.
            const int last = CompareNames(a->LastName, b->LastName);
            return last != 0 ? last < 0 : CompareNames(a->FirstName, b->FirstName) < 0;
        });
    return athletes;
}

bool TeamClass::Edit(const TeamChanges &changes)
{
    // Each given value is passed along with the current one, so the columns have to be gathered
    // before the fields are overwritten below.
    EntityRow::Assignments columns;
    if (changes.Description)
        EntityRow::addChanged(columns, QStringLiteral("TeamDescription"), *changes.Description,
                              Description);
    const EntityRow::Flag flags[] = {
        {"TeamExpanded", changes.Expanded, Flags.Expanded},
        {"TeamLogsExpanded", changes.LogsExpanded, Flags.LogsExpanded},
        {"TeamRankingsExpanded", changes.RankingsExpanded, Flags.RankingsExpanded},
        {"TeamCardsExpanded", changes.CardsExpanded, Flags.CardsExpanded},
        {"TeamAthletesExpanded", changes.AthletesExpanded, Flags.AthletesExpanded}};
    EntityRow::addChanged(columns, flags);
    EntityRow::update(QStringLiteral("Teams"), QStringLiteral("TeamID"), ID, columns,
                      QStringLiteral("Teams.Edit"), Description);

    // Must come before the assignments, while the fields still hold the values a rollback has to
    // bring back.
    ModelUndo::keep(Description, Flags);
    // A change left empty falls back to the current value, so the field keeps its content.
    Description = changes.Description.value_or(Description);
    Flags.Expanded = changes.Expanded.value_or(Flags.Expanded);
    Flags.LogsExpanded = changes.LogsExpanded.value_or(Flags.LogsExpanded);
    Flags.RankingsExpanded = changes.RankingsExpanded.value_or(Flags.RankingsExpanded);
    Flags.CardsExpanded = changes.CardsExpanded.value_or(Flags.CardsExpanded);
    Flags.AthletesExpanded = changes.AthletesExpanded.value_or(Flags.AthletesExpanded);
    ModelTree().setText(Node, Description);
    return true;
}

void TeamClass::deleteRows(Database &db) const
{
    // An athlete filed here whose Team points to another team keeps its rows. The athletes go
    // before the team's own row.
    for (const AthleteClass &athlete : *m_athletes)
        if (athlete.Team == this)
            athlete.deleteRows(db);
    EntityRow::remove(db, QStringLiteral("Teams"), QStringLiteral("TeamID"), ID,
                      QStringLiteral("Teams"), Key);
    CountedProgress::step(CountedProgress::Unit::Team);
}

void TeamClass::detach(NavigationTreeSink &tree)
{
    // The athletes leave the tree before the node of the team they belong to.
    m_athletes->detachAll(tree);
    tree.removeNode(Node);
    // The global pointer must not go on naming a team that has been taken out. Its old value is
    // kept first, so that a rollback can set it again.
    if (Global().CurrentTeam == this) {
        ModelUndo::keep(Global().CurrentTeam);
        Global().CurrentTeam = nullptr;
    }
}
