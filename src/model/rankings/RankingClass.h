#pragma once

#include <QString>

#include <memory>
#include <optional>

class Components;
class Database;
class NavigationTreeSink;
class ProgramClass;
class SportClass;

// The columns RankingClass::Edit can change; a field left empty is not written.
struct RankingChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<SportClass *> Sport = std::nullopt; // changes the reference and row only
    std::optional<bool> Expanded = std::nullopt;
};

// A ranking group ("Ranking Group") of a sport: one row of Rankings, a named
// set of ranking templates that is assigned to athletes as measures.
class RankingClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("RA");

    RankingClass();
    ~RankingClass();
    RankingClass(const RankingClass &) = delete;
    RankingClass &operator=(const RankingClass &) = delete;

    QString Description;
    SportClass *Sport = nullptr;     // owner
    ProgramClass *Program = nullptr; // the owning sport's program
    int ID = 0;
    QString Key;
    bool Expanded = false; // as last given to Edit
    QString Node;          // key of the group's tree node; empty when none

    ::Components &Components() const { return *m_components; }

    // Writes the given columns, then takes them over; a new name also shows on
    // the node. A changed sport changes the reference only: the member stays
    // in its collection.
    bool Edit(const RankingChanges &changes);
    // A new group of the same name in another sport, without templates.
    RankingClass &Copy(SportClass &destination) const;

    // Removal phases (see CascadeChildren): the templates (with their readings
    // in every measure), the athletes' measures of the group, then the group's
    // own row; no measure is left pointing at a group that is gone.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::unique_ptr<::Components> m_components;
};
