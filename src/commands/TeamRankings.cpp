/*
 * Recalculates a team's rankings by way of its first athlete, whose measures lead to the ranking
 * groups and their templates.
 */
#include "commands/TeamRankings.h"

#include "common/GlobalState.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"

namespace TeamRankings {

bool recalculate(TeamClass &team)
{
    const AthleteClass *first = team.Athletes().Item(1);
    if (!first)
        return true;
    for (const MeasureClass &measure : first->Measures()) {
        if (!measure.Ranking)
            continue;
        for (ComponentClass &component : measure.Ranking->Components()) {
            if (!component.CalculateRanking(team, &Global().progress()))
                return false;
            // Cleared only after a successful calculation, so a template that fails does not reach
            // this step.
            component.Edit({.RecalcNeeded = false});
        }
    }
    return true;
}

} // namespace TeamRankings
