#pragma once

#include "model/organisation/SeasonDates.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class AthleteClass;
class CascadeChildren;
class LogClass;
class Logs;
class ComponentClass;
class Rankings;
class SkillClass;
class Database;
class NavigationTreeSink;
class Positions;
class ProgramClass;
class TeamClass;
class Teams;
class Workouts;

// The six stored expanded flags of a sport's row. They drive nothing: the tree
// remembers its expansion per user.
struct SportFlags
{
    bool Expanded = false;
    bool TemplatesExpanded = false;
    bool LogsExpanded = false;
    bool RankingsExpanded = false;
    bool CardsExpanded = false;
    bool TeamsExpanded = false;
};

// The columns SportClass::Edit can change; a field left empty is not written.
struct SportChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<bool> Expanded = std::nullopt;
    std::optional<bool> TemplatesExpanded = std::nullopt;
    std::optional<bool> LogsExpanded = std::nullopt;
    std::optional<bool> RankingsExpanded = std::nullopt;
    std::optional<bool> CardsExpanded = std::nullopt;
    std::optional<bool> TeamsExpanded = std::nullopt;
};

// A sport of a training program: one row of Sports, with this and last
// season's dates. It owns its positions and teams (and, through the
// collections of their own, its report templates, log groups and ranking
// groups).
class SportClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("SP");
    // The day a date that was never set stands for.
    static inline const QDate ZeroDate = QDate(1899, 12, 30);

    SportClass();
    ~SportClass();
    SportClass(const SportClass &) = delete;
    SportClass &operator=(const SportClass &) = delete;

    QString Description;
    ProgramClass *Program = nullptr; // owner
    int ID = 0;
    QString Key;
    // Assigning these changes the object only; EditThisSeason and
    // EditLastSeason change row and object together.
    SeasonDates ThisSeason = SeasonDates::allOn(ZeroDate);
    SeasonDates LastSeason = SeasonDates::allOn(ZeroDate);
    SportFlags Flags; // as last given to Edit

    // Keys of the sport's node and its group nodes ("Report Templates",
    // "Templates", "Log Groups", "Ranking Groups", "Teams"); empty when absent.
    QString Node;
    QString NodeWorkouts;
    QString NodeTemplates;
    QString NodeLogs;
    QString NodeRankings;
    QString NodeTeams;

    ::Positions &Positions() const { return *m_positions; }
    ::Teams &Teams() const { return *m_teams; }
    ::Logs &Logs() const { return *m_logs; }
    ::Rankings &Rankings() const { return *m_rankings; }
    ::Workouts &Workouts() const { return *m_workouts; }

    // Writes the given columns, then takes them over; the node shows the name.
    bool Edit(const SportChanges &changes);
    bool EditThisSeason(const SeasonDates &dates);
    bool EditLastSeason(const SeasonDates &dates);

    // The athlete with that record ID in any team of the sport, or none.
    AthleteClass *GetAthlete(int athleteID) const;
    // The first team of that name (exact comparison), or none.
    TeamClass *FindTeam(const QString &target) const;
    // The log template with that record ID in any log group of the sport, or none.
    SkillClass *GetSkill(int skillID) const;
    // The first log group, or log template of any group, of that name (exact
    // comparison, groups and templates in order), or none.
    LogClass *FindLog(const QString &target) const;
    SkillClass *FindSkill(const QString &target) const;
    // The ranking template with that record ID in any ranking group of the
    // sport, or none.
    ComponentClass *GetComponent(int componentID) const;
    // The first ranking template of that name in any ranking group (exact
    // comparison, groups and templates in order), or none.
    ComponentClass *FindComponent(const QString &target) const;

    // The child collections in the order a removal takes them. The report
    // templates, log groups and ranking groups go first, in that order, when
    // their collections join the sport; then the teams (with their athletes)
    // and last the positions, so that no athlete refers to a removed position.
    std::vector<CascadeChildren *> cascade() const;

    // Removal phases (see CascadeChildren).
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::unique_ptr<::Positions> m_positions;
    std::unique_ptr<::Teams> m_teams;
    std::unique_ptr<::Logs> m_logs;
    std::unique_ptr<::Rankings> m_rankings;
    std::unique_ptr<::Workouts> m_workouts;
};
