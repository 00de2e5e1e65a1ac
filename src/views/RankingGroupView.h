#pragma once

#include "views/ListView.h"

class RankingClass;
class SportClass;

// A ranking group of a sport: its ranking templates, one row each with the
// summary of how it scores. Hidden column 5 holds the ComponentID ("0" on the
// hint row of an empty group). fontSize is the grid's font size in points.
ListView RankingGroupView(const SportClass &sport, const RankingClass &ranking, double fontSize);
