#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/rankings/MeasureClass.h"

// The measures of one athlete.
class Measures : public KeyedCollection<MeasureClass>
{
public:
    explicit Measures(AthleteClass &athlete);

    // With ID 0 inserts a new row; with a stored ID files the measure without
    // writing. No readings are made. Duplicates are not refused.
    MeasureClass &Add(RankingClass &ranking, int id);
    // The first measure whose ranking group has the same name as the target's.
    MeasureClass *Find(const MeasureClass &target) const;

private:
    AthleteClass &m_athlete;
};
