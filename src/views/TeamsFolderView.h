#pragma once

#include "views/ListView.h"

class SportClass;
class TeamAccess;

// The "Teams" folder of a sport: every team the user may see, with one row per
// athlete by last name, the team's name merged down over its rows. Hidden
// columns 8 and 9 hold the TeamID and the AthleteID ("0" where a row names
// none). fontSize is the grid's font size in points.
ListView TeamsFolderView(const SportClass &sport, double fontSize, const TeamAccess &access);
