#pragma once

#include <QString>

#include <optional>

class Database;
class NavigationTreeSink;
class SportClass;

// The columns PositionClass::Edit can change; a field left empty is not written.
struct PositionChanges
{
    std::optional<QString> Description = std::nullopt;
    std::optional<int> SportID =
        std::nullopt; // changes the row only; the position stays in its sport
};

// A playing position of a sport: one row of Positions. Positions have no tree
// node; athletes refer to them.
class PositionClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("PO");

    QString Description;
    QString Key;
    int ID = 0;
    SportClass *Sport = nullptr; // owner

    bool Edit(const PositionChanges &changes);

    // Removal phases (see CascadeChildren). Athletes in memory that still hold
    // the position lose it; their rows keep the position's ID.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);
};
