#pragma once

#include <QString>

#include <memory>

class AthleteClass;
class ComponentClass;
class Database;
class NavigationTreeSink;
class RankingClass;
class Readings;

// A ranking group assigned to one athlete: one row of Measures. It holds one
// reading per ranking template of the group. Measures have no tree node.
class MeasureClass
{
public:
    static constexpr bool ItemRaises = true;
    static inline const QString Prefix = QStringLiteral("ME");

    MeasureClass();
    ~MeasureClass();
    MeasureClass(const MeasureClass &) = delete;
    MeasureClass &operator=(const MeasureClass &) = delete;

    int ID = 0;
    QString Key;
    RankingClass *Ranking = nullptr;
    AthleteClass *Athlete = nullptr; // owner

    // The readings; writes trace lines while the program's reading trace is on.
    ::Readings &Readings() const;

    // Rewrites the row's ranking group, and its athlete when one is given.
    bool Edit(RankingClass &ranking, AthleteClass *athlete = nullptr);
    // Gives another athlete a measure for the ranking group of the same name in
    // that athlete's sport, copying the group (without templates) when the
    // sport lacks it. The new measure has no readings. One transaction.
    MeasureClass &Copy(AthleteClass &destination) const;

    // Takes the readings of a removed template out of the collection (their
    // rows are gone already).
    void dropReadingsOf(const ComponentClass &component) const;

    // Removal phases (see CascadeChildren): the readings, then the row.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    std::unique_ptr<::Readings> m_readings;
};
