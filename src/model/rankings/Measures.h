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

    // Deletes the athlete's measure rows, with their readings, as one set:
    // removing a sport deletes the measures of its ranking groups before it
    // reaches the athletes.
    void deleteRows(Database &db) const override;

private:
    AthleteClass &m_athlete;
};
