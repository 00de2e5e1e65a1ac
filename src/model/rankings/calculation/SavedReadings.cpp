/*
 * Copies the totals and places when constructed and writes them back through the same reading
 * pointers in restore. The team is not searched again in between, so the readings must still exist
 * at their old addresses when restore runs.
 */
#include "model/rankings/calculation/SavedReadings.h"

#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Readings.h"

SavedReadings::SavedReadings(const ComponentClass &component, const TeamClass &team)
{
    // Readings are matched by the component's address, so an equal template held in another object
    // does not count.
    for (const AthleteClass &athlete : team.Athletes())
        for (const MeasureClass &measure : athlete.Measures())
            for (ReadingClass &reading : measure.Readings())
                if (reading.Component == &component)
                    m_saved.push_back({&reading, reading.TeamTotal, reading.TeamRank,
                                       reading.PositionTotal, reading.PositionRank});
}

void SavedReadings::restore() const
{
    for (const Saved &saved : m_saved) {
        saved.reading->TeamTotal = saved.teamTotal;
        saved.reading->TeamRank = saved.teamRank;
        saved.reading->PositionTotal = saved.positionTotal;
        saved.reading->PositionRank = saved.positionRank;
    }
}
