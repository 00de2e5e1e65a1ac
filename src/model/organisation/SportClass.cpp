/*
 * Holds a sport's own values and five child collections, and passes lookups on to them. Edits
 * write the row first, then save the old values for a rollback, then change the object. Removal
 * runs over the list from cascade() twice, once for rows and once for objects and nodes, so both
 * phases keep the same order.
 */
#include "model/organisation/SportClass.h"
#include "common/NodeKey.h"

#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/Positions.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"

// Each collection receives this sport as its owner while the sport is still being constructed.
// Members are destroyed in reverse order of declaration, so the teams with their athletes go
// before the positions they refer to.
SportClass::SportClass()
    : m_positions(std::make_unique<::Positions>(*this)), m_teams(std::make_unique<::Teams>(*this)),
      m_logs(std::make_unique<::Logs>(*this)), m_rankings(std::make_unique<::Rankings>(*this)),
      m_workouts(std::make_unique<::Workouts>(*this))
{}

SportClass::~SportClass() = default;

bool SportClass::Edit(const SportChanges &changes)
{
    EntityRow::Assignments columns;
    if (changes.Description)
        EntityRow::addChanged(columns, QStringLiteral("SportDescription"), *changes.Description,
                              Description);
    // Each entry pairs a column with the requested value and the one held now; a flag left empty
    // in the changes keeps its current value below.
    const EntityRow::Flag flags[] = {
        {"SportExpanded", changes.Expanded, Flags.Expanded},
        {"SportTemplatesExpanded", changes.TemplatesExpanded, Flags.TemplatesExpanded},
        {"SportLogsExpanded", changes.LogsExpanded, Flags.LogsExpanded},
        {"SportRankingsExpanded", changes.RankingsExpanded, Flags.RankingsExpanded},
        {"SportCardsExpanded", changes.CardsExpanded, Flags.CardsExpanded},
        {"SportTeamsExpanded", changes.TeamsExpanded, Flags.TeamsExpanded}};
    EntityRow::addChanged(columns, flags);
    EntityRow::update(QStringLiteral("Sports"), QStringLiteral("SportID"), ID, columns,
                      QStringLiteral("Sports.Edit"), Description);

    // Copies the name and all six flags in one step, before the first of them is overwritten.
    ModelUndo::keep(Description, Flags);
    Description = changes.Description.value_or(Description);
    Flags.Expanded = changes.Expanded.value_or(Flags.Expanded);
    Flags.TemplatesExpanded = changes.TemplatesExpanded.value_or(Flags.TemplatesExpanded);
    Flags.LogsExpanded = changes.LogsExpanded.value_or(Flags.LogsExpanded);
    Flags.RankingsExpanded = changes.RankingsExpanded.value_or(Flags.RankingsExpanded);
    Flags.CardsExpanded = changes.CardsExpanded.value_or(Flags.CardsExpanded);
    Flags.TeamsExpanded = changes.TeamsExpanded.value_or(Flags.TeamsExpanded);
    ModelTree().setText(Node, Description);
    return true;
}

bool SportClass::EditThisSeason(const SeasonDates &dates)
{
    // Old and new dates are laid out under the same prefix so that they can be compared column by
    // column. ThisSeason must therefore still hold the old dates here, and is replaced only after
    // the update.
    EntityRow::update(QStringLiteral("Sports"), QStringLiteral("SportID"), ID,
                      EntityRow::changed(dates.columns(QStringLiteral("SportThis")),
                                         ThisSeason.columns(QStringLiteral("SportThis"))),
                      QStringLiteral("Sports.EditThisSeason"));
    ModelUndo::keep(ThisSeason);
    ThisSeason = dates;
    return true;
}

bool SportClass::EditLastSeason(const SeasonDates &dates)
{
    // Same order as for this season, with the other prefix: "SportLast" and "PreSeasonEndDate"
    // give the column SportLastPreSeasonEndDate.
    EntityRow::update(QStringLiteral("Sports"), QStringLiteral("SportID"), ID,
                      EntityRow::changed(dates.columns(QStringLiteral("SportLast")),
                                         LastSeason.columns(QStringLiteral("SportLast"))),
                      QStringLiteral("Sports.EditLastSeason"));
    ModelUndo::keep(LastSeason);
    LastSeason = dates;
    return true;
}

AthleteClass *SportClass::GetAthlete(int athleteID) const
{
    // The key is built once and tried in each team. The loop needs Item to answer null for a key
    // the team lacks, so that the search moves on.
    const QString key = MakeNodeKey(AthleteClass::Prefix, athleteID);
    for (const TeamClass &team : *m_teams)
        if (AthleteClass *athlete = team.Athletes().Item(key))
            return athlete;
    return nullptr;
}

TeamClass *SportClass::FindTeam(const QString &target) const
{
    return m_teams->Find(target);
}

SkillClass *SportClass::GetSkill(int skillID) const
{
    const QString key = MakeNodeKey(SkillClass::Prefix, skillID);
    for (const LogClass &log : *m_logs)
        if (SkillClass *skill = log.Skills().Item(key))
            return skill;
    return nullptr;
}

LogClass *SportClass::FindLog(const QString &target) const
{
    return m_logs->Find(target);
}

SkillClass *SportClass::FindSkill(const QString &target) const
{
    return m_logs->FindSkill(target);
}

ComponentClass *SportClass::GetComponent(int componentID) const
{
    // Unlike GetAthlete and GetSkill, this asks contains before Item, so a ranking group without
    // the key is never asked for the member.
    const QString key = MakeNodeKey(ComponentClass::Prefix, componentID);
    for (const RankingClass &ranking : *m_rankings)
        if (ranking.Components().contains(key))
            return ranking.Components().Item(key);
    return nullptr;
}

ComponentClass *SportClass::FindComponent(const QString &target) const
{
    return m_rankings->FindComponent(target);
}

std::vector<CascadeChildren *> SportClass::cascade() const
{
    // The pointers are borrowed from the sport's own members and stay valid only as long as the
    // sport does.
    return {m_workouts.get(), m_logs.get(), m_rankings.get(), m_teams.get(), m_positions.get()};
}

void SportClass::deleteRows(Database &db) const
{
    // Child rows go before the sport's row, which they refer to by its ID.
    for (const CascadeChildren *children : cascade())
        children->deleteRows(db);
    EntityRow::remove(db, QStringLiteral("Sports"), QStringLiteral("SportID"), ID,
                      QStringLiteral("Sports"), Key);
}

void SportClass::detach(NavigationTreeSink &tree)
{
    // The children leave first, while the group nodes they hang under are still in the tree.
    for (CascadeChildren *children : cascade())
        children->detachAll(tree);
    // The group nodes go before the sport's own node; a sport added without
    // its template groups has only its Teams node.
    for (const QString &group : {NodeWorkouts, NodeLogs, NodeRankings, NodeTeams})
        if (!group.isEmpty())
            tree.removeNode(group);
    tree.removeNode(Node);
    // Clears the global pointer only if it names this sport; a rollback makes the sport current
    // again.
    if (Global().CurrentSport == this) {
        ModelUndo::keep(Global().CurrentSport);
        Global().CurrentSport = nullptr;
    }
}
