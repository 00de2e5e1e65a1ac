#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/reports/WorkoutClass.h"

// The report templates of one sport.
class Workouts : public KeyedCollection<WorkoutClass>
{
public:
    explicit Workouts(SportClass &sport);

    // With ID 0 inserts a new row; with a stored ID files the template without
    // writing. Adds the template's node under the sport's "Report Templates"
    // node unless addSubNodesToTree is false or the sport has no such node.
    WorkoutClass &Add(const QString &description, int id, const WorkoutCriteria &criteria = {},
                      bool addSubNodesToTree = true);

    // The last template of the target's exact name, or none.
    WorkoutClass *FindLast(const WorkoutClass &target) const;
    // Copies every template with its pages, under the same names, into another
    // sport, in one transaction. No tags are followed.
    void Copy(SportClass &destination) const;

private:
    SportClass &m_sport;
};
