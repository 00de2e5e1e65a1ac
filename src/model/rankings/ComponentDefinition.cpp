/*
 * Carries a ranking template's settings between the live object and a plain value that can be
 * edited and compared. The function of() takes the snapshot, changes() turns it back into what
 * Edit accepts, and StoreComponentDefinition applies it to a new or existing template. Source rows
 * travel apart from the other settings, because Edit has no field for them and EditRow writes them
 * one at a time.
 */
#include "model/rankings/ComponentDefinition.h"

#include "common/NodeKey.h"
#include "engine/Database.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Readings.h"

ComponentDefinition ComponentDefinition::of(const ComponentClass &c)
{
    ComponentDefinition d{.Description = c.Description,
                          .Mode = c.Mode,
                          .Source = c.Source,
                          .SourceParentID = c.SourceParentID,
                          .SourceChildID = c.SourceChildID,
                          .SourceType = c.SourceType,
                          .TimeFrame = c.TimeFrame,
                          .TheDate = c.TheDate,
                          .BeginDate = c.BeginDate,
                          .EndDate = c.EndDate,
                          .PreviousType = c.PreviousType,
                          .PreviousValue = c.PreviousValue,
                          .CalculationType = c.CalculationType,
                          .Formula = c.Formula,
                          .ResultSort = c.ResultSort,
                          .ResultTie = c.ResultTie,
                          .ResultDecimalPlaces = c.ResultDecimalPlaces,
                          .ResultRoundingType = c.ResultRoundingType,
                          .ResultRoundingMultiple = c.ResultRoundingMultiple,
                          .PositionList = c.PositionList(),
                          .PositionActive = c.PositionActive()};
    // Row numbers run from 1 and the array from 0, so row 10 lands in Rows[9].
    for (int n = 1; n <= ComponentClass::RowLimit; ++n)
        d.Rows[std::size_t(n - 1)] = c.Row(n);
    return d;
}

ComponentChanges ComponentDefinition::changes() const
{
    return SettingsOf(*this, PositionList, PositionActive);
}

ComponentClass &StoreComponentDefinition(RankingClass &ranking, int componentID,
                                         const ComponentDefinition &definition)
{
    Transaction transaction(EntityRow::database());
    const bool isNew = componentID == 0;
    // A nonzero ID must belong to a template of this very group, as only the group's own
    // Components are searched.
    ComponentClass &component =
        isNew ? ranking.Components().Add(definition.Description, 0)
              : *ranking.Components().Item(MakeNodeKey(ComponentClass::Prefix, componentID));
    ComponentChanges changes = definition.changes();
    // SettingsOf leaves this field empty, which Edit takes as not to be written, so the flag has
    // to be set here; scores worked out with the former settings no longer match.
    changes.RecalcNeeded = true;
    // With the group given, a new name shows on the template's node too.
    changes.Ranking = &ranking;
    component.Edit(changes);
    for (int n = 1; n <= ComponentClass::RowLimit; ++n)
        component.EditRow(n, definition.Rows[std::size_t(n - 1)]);
    // Readings are added for a new template only. An edit leaves the set of readings as it is.
    if (isNew && ranking.Sport) {
        // Goes through every team of the sport, but adds a reading only under measures that point
        // to this same group object.
        for (const TeamClass &team : ranking.Sport->Teams())
            for (const AthleteClass &athlete : team.Athletes())
                for (MeasureClass &measure : athlete.Measures())
                    if (measure.Ranking == &ranking)
                        measure.Readings().Add(component, 0);
    }
    transaction.commit();
    return component;
}
