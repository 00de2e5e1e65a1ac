#pragma once

#include "views/ListView.h"

class SportClass;

// The "Ranking Groups" folder of a sport: every ranking group with one row per
// ranking template summarising how it scores, the group's name merged down
// over its rows. Hidden columns 6 and 7 hold the RankingID and the ComponentID
// ("0" where a row names none). fontSize is the grid's font size in points.
ListView RankingGroupsFolderView(const SportClass &sport, double fontSize);
