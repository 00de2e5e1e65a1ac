/*
 * Builds the filter choices and tests an athlete against one of them. A single number carries both
 * kinds of choice, the fixed ones being zero or negative, so position IDs have to be positive to
 * stay distinct.
 */
#include "views/AthleteFilter.h"

#include "model/organisation/AthleteClass.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"

#include <algorithm>

namespace AthleteFilter {

QList<AthleteFilterItem> fixedItems()
{
    return {{QStringLiteral("All Athletes"), AllAthletes},
            {QStringLiteral("Unassigned Athletes"), UnassignedAthletes},
            {QStringLiteral("Athletes With Flagged Data"), FlaggedData}};
}

QList<AthleteFilterItem> items(const SportClass &sport)
{
    QList<AthleteFilterItem> positions;
    for (const PositionClass &position : sport.Positions())
        positions.append({position.Description, position.ID});
    // Capitals sort before small letters, so "Tackle" precedes "end". Positions with equal names
    // keep the sport's order.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const AthleteFilterItem &a, const AthleteFilterItem &b) {
                         return a.text.compare(b.text, Qt::CaseSensitive) < 0;
                     });
    return fixedItems() + positions;
}

bool admits(const AthleteClass &athlete, int filter)
{
    switch (filter) {
    case AllAthletes:
    case FlaggedData:
        return true;
    case UnassignedAthletes:
        return athlete.Position == nullptr;
    // The filter is a position ID here, and an athlete without a position matches none.
    default:
        return athlete.Position && athlete.Position->ID == filter;
    }
}

} // namespace AthleteFilter
