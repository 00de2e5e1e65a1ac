#pragma once

#include "model/organisation/DrillClass.h"
#include "model/organisation/KeyedCollection.h"

// The drills of report templates. The Drills table is made in the open file
// the first time a collection is created.
class Drills : public KeyedCollection<DrillClass>
{
public:
    Drills();

    // With ID 0 inserts a new row; with a stored ID files the drill without
    // writing. Adds the drill's node under the report template's node when
    // addToTree and the template has a node. A target log template needs a
    // report template; without one nothing is written.
    DrillClass &Add(const DrillDetails &details, WorkoutClass *workout, int id,
                    bool addToTree = true);

    // Makes the Drills table when the open file has none.
    static void CreateTable(Database &db);
};
