#pragma once

#include <QString>

#include <array>
#include <memory>
#include <optional>

class Database;
class NavigationTreeSink;
class Pages;
class ProgramClass;
class SportClass;

// How a report picks and orders its athletes: up to five sort keys ("A-" or
// "D-" and an athlete column, "[" log template " Log]" or "(" ranking
// template " Ranking)") and five selection criteria (field, comparison, value,
// And/Or). They are stored as written; "" is none.
struct WorkoutCriteria
{
    static constexpr int Count = 5;
    std::array<QString, Count> SortBy;
    std::array<QString, Count> Select;
};

// The columns WorkoutClass::Edit can change; a field left empty is not written.
struct WorkoutChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<SportClass *> Sport = std::nullopt; // changes the reference and row only
    std::array<std::optional<QString>, WorkoutCriteria::Count> SortBy{};
    std::array<std::optional<QString>, WorkoutCriteria::Count> Select{};
};

// A report template ("Report Template") of a sport: one row of Workouts with
// its athlete sort keys and selection criteria. It owns its pages; athletes
// are given it through their cards.
class WorkoutClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("WO");

    WorkoutClass();
    ~WorkoutClass();
    WorkoutClass(const WorkoutClass &) = delete;
    WorkoutClass &operator=(const WorkoutClass &) = delete;

    QString Description;
    SportClass *Sport = nullptr;     // owner, unless Edit gave another sport
    ProgramClass *Program = nullptr; // the sport's program
    int ID = 0;
    QString Key;
    QString Node; // key of the template's tree node; empty when none
    WorkoutCriteria Criteria;

    ::Pages &Pages() const { return *m_pages; }
    // The stored pages in ascending PageNumber, read afresh as new objects:
    // changing them changes neither Pages nor the file.
    std::unique_ptr<::Pages> PagesInOrder();

    // Writes the given columns, then takes them over; a new name also shows on
    // the node.
    bool Edit(const WorkoutChanges &changes);
    // A copy with all pages in another sport (or this one), under the same
    // name, in one transaction. With copyLogsAndRankings the log templates and
    // ranking templates the copied pages' tags name, and that the destination
    // lacks, are copied there too, with their groups when those are missing.
    WorkoutClass &Copy(SportClass &destination, bool copyLogsAndRankings) const;

    // Removal phases (see CascadeChildren): the cards that assign the template,
    // its pages and its own row; then the cards leave their athletes and the
    // node leaves the tree.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    void copyTaggedTemplates(const QString &contents, SportClass &destination) const;

    std::unique_ptr<::Pages> m_pages;
};
