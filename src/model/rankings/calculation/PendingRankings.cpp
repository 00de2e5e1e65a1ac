#include "model/rankings/calculation/PendingRankings.h"

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"

#include <QList>

#include <utility>

namespace {

// The flagged templates a team is recalculated for: those of the ranking
// groups its first athlete holds, in the order of that athlete's measures.
QList<ComponentClass *> flaggedTemplatesOf(const TeamClass &team)
{
    QList<ComponentClass *> flagged;
    if (team.Athletes().Count() == 0)
        return flagged;
    for (const MeasureClass &measure : team.Athletes().Item(1)->Measures()) {
        if (!measure.Ranking)
            continue;
        for (ComponentClass &component : measure.Ranking->Components())
            if (component.RecalcNeeded && !flagged.contains(&component))
                flagged.append(&component);
    }
    return flagged;
}

} // namespace

void RecalculatePendingRankings(SportClass &sport, TeamClass *team)
{
    // Every pair of a team of the sport and a flagged template it uses.
    QList<std::pair<TeamClass *, ComponentClass *>> uses;
    for (TeamClass &each : sport.Teams())
        for (ComponentClass *component : flaggedTemplatesOf(each))
            uses.append({&each, component});

    Transaction transaction(EntityRow::database());
    QList<ComponentClass *> failed;
    QList<ComponentClass *> calculated;
    for (const auto &[each, component] : uses) {
        if (team && each != team) {
            failed.append(component); // not recalculated by this call
            continue;
        }
        if (!component->CalculateRanking(*each, &Global().progress()))
            failed.append(component);
        if (!calculated.contains(component))
            calculated.append(component);
    }
    for (ComponentClass *component : calculated)
        if (!failed.contains(component))
            component->Edit({.RecalcNeeded = false});
    transaction.commit();
}
