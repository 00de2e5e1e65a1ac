#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class AthleteClass;
class Athletes;
class Database;
class NavigationTreeSink;
class SportClass;

// The five stored expanded flags of a team's row. They drive nothing: the tree
// remembers its expansion per user.
struct TeamFlags
{
    bool Expanded = false;
    bool LogsExpanded = false;
    bool RankingsExpanded = false;
    bool CardsExpanded = false;
    bool AthletesExpanded = false;
};

// The columns TeamClass::Edit can change; a field left empty is not written.
struct TeamChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<bool> Expanded = std::nullopt;
    std::optional<bool> LogsExpanded = std::nullopt;
    std::optional<bool> RankingsExpanded = std::nullopt;
    std::optional<bool> CardsExpanded = std::nullopt;
    std::optional<bool> AthletesExpanded = std::nullopt;
};

// A team of a sport: one row of Teams. It owns its athletes; the log groups,
// ranking groups and report templates assigned to it are held by its athletes.
class TeamClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("TE");

    TeamClass();
    ~TeamClass();
    TeamClass(const TeamClass &) = delete;
    TeamClass &operator=(const TeamClass &) = delete;

    QString Description;
    SportClass *Sport = nullptr; // owner
    int ID = 0;
    QString Key;
    TeamFlags Flags; // as last given to Edit

    // Keys of the team's node and its group nodes ("Athletes", "Logs",
    // "Rankings", "Reports"); empty when absent.
    QString Node;
    QString NodeAthletes;
    QString NodeLogs;
    QString NodeRankings;
    QString NodeWorkouts;

    ::Athletes &Athletes() const { return *m_athletes; }
    // The team's athletes by last name, then first name, letter case aside,
    // as the database orders the team's rows; equal names in the team's order.
    QList<AthleteClass *> AthletesByLastName() const;

    // Writes the given columns, then takes them over; the node shows the name.
    bool Edit(const TeamChanges &changes);
    // A new team of the same name in another sport, with its group nodes but
    // without athletes.
    TeamClass &Copy(SportClass &destinationSport) const;

    // Removal phases (see CascadeChildren). The athletes go first: every
    // athlete filed here whose Team is this team.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::unique_ptr<::Athletes> m_athletes;
};
