#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/reports/CardClass.h"

// The cards of one athlete, in the order they were filed.
class Cards : public KeyedCollection<CardClass>
{
public:
    explicit Cards(AthleteClass &athlete);

    // With ID 0 inserts a new row; with a stored ID files the card without
    // writing.
    CardClass &Add(WorkoutClass &workout, int id);
    // The first card whose template has the same name as the target's.
    CardClass *Find(const CardClass &target) const;
    // The first card of that very template, or none.
    CardClass *FindWorkout(const WorkoutClass &workout) const;

    // Deletes the athlete's card rows as one set: removing a sport deletes the
    // cards of its report templates before it reaches the athletes.
    void deleteRows(Database &db) const override;

private:
    AthleteClass &m_athlete;
};
