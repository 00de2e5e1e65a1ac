#pragma once

#include "model/logs/LogClass.h"
#include "model/organisation/KeyedCollection.h"

class SkillClass;

// The log groups of one sport.
class Logs : public KeyedCollection<LogClass>
{
public:
    explicit Logs(SportClass &sport);

    // With ID 0 inserts a new row (Expanded is written to the row only); with a
    // stored ID files the group without writing. Adds the group's node under
    // the sport's "Log Groups" node unless addSubNodesToTree is false.
    LogClass &Add(const QString &description, int id, bool expanded = false,
                  bool addSubNodesToTree = true);

    // The first log template of that exact name, groups and templates in order.
    SkillClass *FindSkill(const QString &target) const;
    // The last group of that exact name, or none.
    LogClass *FindLast(const QString &target) const;
    // Copies every group with all its templates into another sport, in one
    // transaction. No sheets, books or History are copied.
    void Copy(SportClass &destination) const;

private:
    SportClass &m_sport;
};
