#pragma once

#include <QString>

#include <optional>
#include <vector>

class AthleteClass;
class Database;
class NavigationTreeSink;
class SheetClass;
class WorkoutClass;

// The columns CardClass::Edit can change; a field left empty is not written.
struct CardChanges
{
    std::optional<AthleteClass *> Athlete = std::nullopt; // changes the reference and row only
    std::optional<WorkoutClass *> Workout = std::nullopt;
};

// A report template assigned to one athlete: one row of Cards. A template is
// assigned to a team by giving each of its athletes a card.
class CardClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("CA");

    int ID = 0;
    QString Key;
    WorkoutClass *Workout = nullptr;
    AthleteClass *Athlete = nullptr; // owner, unless Edit gave another athlete
    QString Node;                    // a card has no tree node of its own

    // The athlete's sheets that the log tags of the template's rich-text and
    // grid pages name, each once, in the order of their first mention (pages
    // in collection order, tags in text order). Tags naming no log template of
    // the sport, or one the athlete has no sheet for, are passed over.
    std::vector<SheetClass *> GetSheets() const;

    // Writes the given columns, then takes them over.
    bool Edit(const CardChanges &changes);
    // Gives another athlete the report template of the same name in that
    // athlete's sport, copying the template there first (with the log and
    // ranking templates its tags name when copyMissingData) when the sport has
    // none of that name. An athlete that already has a card for the template
    // keeps it and gets no second one. One transaction.
    CardClass &Copy(AthleteClass &destination, bool copyMissingData) const;

    // Removal phases (see CascadeChildren): the card's row; no node.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &) {}
};
