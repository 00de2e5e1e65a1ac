#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/rankings/RankingClass.h"

class ComponentClass;

// The ranking groups of one sport.
class Rankings : public KeyedCollection<RankingClass>
{
public:
    explicit Rankings(SportClass &sport);

    // With ID 0 inserts a new row (Expanded is written to the row only); with a
    // stored ID files the group without writing. Adds the group's node under
    // the sport's "Ranking Groups" node unless addSubNodesToTree is false.
    RankingClass &Add(const QString &description, int id, bool expanded = false,
                      bool addSubNodesToTree = true);

    // The first ranking template of that exact name, groups and templates in
    // order.
    ComponentClass *FindComponent(const QString &target) const;
    // The last group of that exact name, or none.
    RankingClass *FindLast(const QString &target) const;
    // Copies every group with all its templates into another sport, pointing
    // each template row at the log group and log template of the same names
    // there. One transaction; no measures or readings are copied.
    void Copy(SportClass &destination) const;

private:
    SportClass &m_sport;
};
