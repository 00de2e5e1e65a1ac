#pragma once

#include <QString>

#include <memory>
#include <optional>

class Database;
class LogClass;
class NavigationTreeSink;
class RankingClass;
class Sports;
class SportClass;
class TeamClass;
class WorkoutClass;

// The columns ProgramClass::Edit can change; a field left empty is not written.
struct ProgramChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<qint16> ProgramType = std::nullopt;
    std::optional<bool> Expanded = std::nullopt;
};

// A training program: one row of Programs, the top of the organisation model.
// It owns its sports; its node hangs under the tree's root node.
class ProgramClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("PR");

    ProgramClass();
    ~ProgramClass();
    ProgramClass(const ProgramClass &) = delete;
    ProgramClass &operator=(const ProgramClass &) = delete;

    int ID = 0;
    QString Key;
    QString Description;
    qint16 ProgramType = 0; // 1 Sports/Teams, 2 Training/Classes, 3 Activities/Groups; 0 none
    bool Expanded = false;  // as last given to Edit
    QString Node;           // key of the program's tree node

    ::Sports &Sports() const { return *m_sports; }

    // Writes the given columns, then takes them over and renames the node.
    bool Edit(const ProgramChanges &changes);

    // The first sport of that name (exact comparison), or none.
    SportClass *FindSport(const QString &target) const;
    // The log group, ranking group, report template or team with that record
    // ID in the first sport of the program that has it, or none.
    LogClass *GetLog(int logID) const;
    RankingClass *GetRanking(int rankingID) const;
    WorkoutClass *GetWorkout(int workoutID) const;
    TeamClass *GetTeam(int teamID) const;

    // Removal phases (see CascadeChildren).
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::unique_ptr<::Sports> m_sports;
};
