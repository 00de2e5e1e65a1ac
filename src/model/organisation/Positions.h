#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/organisation/PositionClass.h"

// The playing positions of one sport, in the order they were added.
class Positions : public KeyedCollection<PositionClass>
{
public:
    explicit Positions(SportClass &sport);

    // With ID 0 inserts a new row; with a stored ID files the position without
    // writing.
    PositionClass &Add(const QString &description, int id);
    // Adds a position of the same name to the destination sport for every
    // position, in order, in one transaction.
    void Copy(SportClass &destinationSport) const;

private:
    SportClass &m_sport;
};
