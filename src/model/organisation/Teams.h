#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/organisation/TeamClass.h"

// The teams of one sport.
class Teams : public KeyedCollection<TeamClass>
{
public:
    explicit Teams(SportClass &sport);

    // With ID 0 inserts a new row with the flags as given; with a stored ID
    // files the team without writing. Adds the team's node under the sport's
    // Teams node and, when addSubNodesToTree, its Athletes, Logs, Rankings and
    // Reports nodes.
    TeamClass &Add(const QString &description, int id, const TeamFlags &flags = {},
                   bool addSubNodesToTree = true);
    // Copies every team, in order, into another sport with its athletes and
    // their cards, measures with readings, and books with sheets and History,
    // each matched by name in the destination sport (what has no counterpart
    // there is passed over). One transaction: on an error nothing is copied.
    void Copy(SportClass &destinationSport) const;

private:
    SportClass &m_sport;
};
