/*
 * Finds the ranking templates whose source rows refer to log templates, by walking the sport's
 * ranking groups, their templates and the rows of each. One function lists the matches for a
 * single log template, the other flags the templates that use a log group.
 */
#include "commands/RankingMarks.h"

#include "model/logs/LogClass.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"

namespace RankingMarks {

namespace {

// Both parts must match: the child ID alone could equal the ID of something from another kind of
// source.
bool drawsOn(const ComponentRow &row, int skillID)
{
    return row.Source == ComponentClass::LogTemplateSource && row.SourceChildID == skillID;
}

} // namespace

QList<ComponentClass *> rowsDrawingOn(const SkillClass &skill)
{
    QList<ComponentClass *> rows;
    if (!skill.Log || !skill.Log->Sport)
        return rows;
    // Rows count from 1. A template whose rows 2 and 5 both draw on the skill is appended twice.
    for (const RankingClass &ranking : skill.Log->Sport->Rankings())
        for (ComponentClass &component : ranking.Components())
            for (int n = 1; n <= ComponentClass::RowLimit; ++n)
                if (drawsOn(component.Row(n), skill.ID))
                    rows.append(&component);
    return rows;
}

void markTemplatesDrawingOn(const LogClass &log)
{
    if (!log.Sport)
        return;
    for (const RankingClass &ranking : log.Sport->Rankings())
        for (ComponentClass &component : ranking.Components()) {
            // Already flagged, so neither the search nor another edit is needed.
            if (component.RecalcNeeded)
                continue;
            bool draws = false;
            for (int n = 1; n <= ComponentClass::RowLimit && !draws; ++n)
                for (const SkillClass &skill : log.Skills())
                    draws = draws || drawsOn(component.Row(n), skill.ID);
            if (draws)
                component.Edit({.RecalcNeeded = true});
        }
}

} // namespace RankingMarks
