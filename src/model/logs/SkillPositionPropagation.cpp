/*
 * Passes a template's position change on to the ranking components of its sport that use it.
 */
#include "model/logs/SkillClass.h"

#include "model/logs/LogClass.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"

void SkillClass::UpdateComponentPositionList() const
{
    if (!Log || !Log->Sport)
        return;
    for (const RankingClass &ranking : Log->Sport->Rankings()) {
        for (ComponentClass &component : ranking.Components()) {
            for (int n = 1; n <= ComponentClass::RowLimit; ++n) {
                const ComponentRow &row = component.Row(n);
                // Inactive rows don't count, even when they name this template.
                if (row.RowActive && row.SourceChildID == ID) {
                    component.UpdatePositionList();
                    // One matching row is enough, so a component is updated at most once.
                    break;
                }
            }
        }
    }
}
