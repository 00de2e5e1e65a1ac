#include "model/rankings/AthleteRankingUpdate.h"

#include "model/organisation/AthleteClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Readings.h"

namespace {

// Recalculates one ranking template for one team, without a progress display.
// The calculation reports its own errors; true when it succeeded.
bool recalculateTemplateForTeam(ComponentClass &component, TeamClass &team)
{
    return component.CalculateRanking(team);
}

} // namespace

void UpdateRankingsOfAthlete(AthleteClass &athlete, bool clearFlags)
{
    if (!athlete.Team)
        return;
    for (const MeasureClass &measure : athlete.Measures()) {
        for (const ReadingClass &reading : measure.Readings()) {
            if (!reading.Component)
                continue;
            // A template whose calculation failed keeps its flag, to be caught up later.
            if (recalculateTemplateForTeam(*reading.Component, *athlete.Team) && clearFlags)
                reading.Component->Edit({.RecalcNeeded = false});
        }
    }
}
