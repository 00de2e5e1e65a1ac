#include "model/rankings/AthleteRankingUpdate.h"

#include "model/organisation/AthleteClass.h"

void UpdateRankingsOfAthlete(AthleteClass &athlete, bool clearFlags)
{
    // An athlete holds no ranking groups yet: nothing to recalculate.
    (void)athlete;
    (void)clearFlags;
}
