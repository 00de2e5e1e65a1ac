#pragma once

#include "model/logs/LogsFixture.h"

#include "model/organisation/Sports.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/Readings.h"

// The log fixture with a ranking group "Combine" holding the template "Power
// Index" (the sum of Bench Press and 40-Yard Dash, high to low), assigned to
// both teams: each athlete has a measure with one reading.
struct RankingsFixture : LogsFixture
{
    RankingClass *combine = nullptr;
    ComponentClass *power = nullptr;

    RankingsFixture()
    {
        combine = &sport->Rankings().Add(QStringLiteral("Combine"), 0);
        power = &combine->Components().Add(QStringLiteral("Power Index"), 0);
        power->Edit({.Mode = ComponentClass::RowsMode,
                     .CalculationType = ComponentClass::SumOfRows,
                     .ResultSort = 1,
                     .ResultTie = 1});
        power->EditRow(1, logRow(*bench));
        power->EditRow(2, logRow(*dash));
        assign(*combine, *varsity);
        assign(*combine, *jv);
        tree.log.clear();
    }

    // An active row on the log template: most recent value, all dates.
    static ComponentRow logRow(const SkillClass &skill)
    {
        return {.RowActive = true,
                .Source = ComponentClass::LogTemplateSource,
                .SourceParentID = skill.Log->ID,
                .SourceChildID = skill.ID,
                .SourceType = 1,
                .TimeFrame = 1};
    }

    // What the Assign Ranking Group command does for each athlete of a team.
    static void assign(RankingClass &ranking, const TeamClass &team)
    {
        for (AthleteClass &athlete : team.Athletes()) {
            MeasureClass &measure = athlete.Measures().Add(ranking, 0);
            for (ComponentClass &component : ranking.Components())
                measure.Readings().Add(component, 0);
        }
    }

    // Rows per table of the ranking side, in a fixed order.
    static QList<int> rankingRowCounts()
    {
        QList<int> counts;
        for (const char *t : {"Rankings", "Components", "Measures", "Readings"})
            counts.append(OrganisationFile::rows(QLatin1StringView(t)));
        return counts;
    }

    // The stored value of one column of a template's row.
    static QVariant componentColumn(const ComponentClass &component, const QString &column)
    {
        return Global()
            .CurrentDatabase
            ->openRecordset(QStringLiteral("SELECT * FROM Components WHERE ComponentID = ?"),
                            {component.ID})
            .value(column);
    }
};
