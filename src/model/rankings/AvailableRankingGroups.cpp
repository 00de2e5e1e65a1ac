#include "model/rankings/AvailableRankingGroups.h"

#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/Rankings.h"

QList<RankingClass *> AvailableRankingGroups(const TeamClass &team)
{
    QList<RankingClass *> groups;
    if (!team.Sport)
        return groups;
    // The team's groups are judged by its first athlete, who holds a measure
    // for every group assigned to the team.
    const AthleteClass *first = team.Athletes().Item(1);
    for (RankingClass &ranking : team.Sport->Rankings())
        if (!first || !first->GetMeasure(ranking.ID))
            groups.append(&ranking);
    return groups;
}
