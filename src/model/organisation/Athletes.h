#pragma once

#include "model/organisation/AthleteClass.h"
#include "model/organisation/KeyedCollection.h"

// The athletes of one team. Item gives none for a key or position it does not
// hold; Find compares names rather than a description.
class Athletes : public KeyedCollection<AthleteClass>
{
public:
    explicit Athletes(TeamClass &team);

    // With ID 0 inserts a new row (the contact fields are not written); with a
    // stored ID files the athlete without writing. Adds the athlete's node
    // under the team's Athletes node when addToTree.
    AthleteClass &Add(const AthleteDetails &details, int id, bool addToTree = true);

    // The first athlete whose full name ("First Last") equals the text exactly.
    AthleteClass *Find(const QString &fullName) const;
    // The first athlete whose first and last names equal the target's.
    AthleteClass *Find(const AthleteClass &target) const;

private:
    TeamClass &m_team;
};
