#include "model/reports/AthletesSortedBy.h"

#include "model/organisation/TeamClass.h"

QList<AthleteClass *> AthletesSortedBy(const TeamClass &team, const WorkoutCriteria &)
{
    return team.AthletesByLastName();
}
