#pragma once

#include "views/AthleteFilter.h"

// The choices of the team ranking QuickView: which ranks and whether the
// score show, whether each template's row values and athlete fields show
// ("Show Detail") and, with them, its formula ("Show Formulas"), and which
// athletes get a row. The defaults are the frame's as first shown.
struct RankingQuickViewOptions
{
    bool showTeamRank = true;
    bool showPositionRank = true;
    bool showScore = true;
    bool showDetail = false;
    // Kept while detail is off, but only in effect with it.
    bool showFormulas = false;
    int athleteFilter = AthleteFilter::AllAthletes;

    bool bothRanks() const { return showTeamRank && showPositionRank; }
    bool noRanks() const { return !showTeamRank && !showPositionRank; }
    int rankColumns() const { return bothRanks() ? 2 : noRanks() ? 0 : 1; }
    int scoreColumns() const { return showScore ? 1 : 0; }
    bool formulas() const { return showDetail && showFormulas; }
    // "Show Formulas" can be changed only while "Show Detail" is checked.
    bool formulasEnabled() const { return showDetail; }
};
