#pragma once

#include "views/ListView.h"

class SportClass;
class TeamAccess;
class TeamClass;

// The athletes of a team by last name, one row each (the view of a team and
// of its "Athletes" folder). Hidden column 7 holds the AthleteID ("0" on the
// hint row of a team without athletes). fontSize is the grid's font size in
// points.
ListView RosterView(const SportClass &sport, const TeamClass &team, double fontSize,
                    const TeamAccess &access);
