/*
 * Finds the ranking templates that depend on a log template, flags them, and recalculates them for
 * a team. A caller that changes History gets the list from the search and marks it within its own
 * transaction. Recalculation takes such a list later, clears the flag of each template that
 * succeeds and returns the rest. The flag is thus the lasting record of work still to be done.
 */
#include "logentry/RecalculationScope.h"

#include "engine/Database.h"
#include "logentry/TraceStamp.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"

namespace RecalculationScope {

namespace {

// In single-source mode only the template's own source counts and its rows are not looked at. In
// other modes one active row with the log template is enough; inactive rows are ignored.
bool reads(const ComponentClass &component, int skillID)
{
    if (component.Mode == ComponentClass::SingleSourceMode)
        return component.SourceChildID == skillID;
    for (int r = 1; r <= ComponentClass::RowLimit; ++r) {
        const ComponentRow &row = component.Row(r);
        if (row.RowActive && row.SourceChildID == skillID)
            return true;
    }
    return false;
}

} // namespace

QList<ComponentClass *> TemplatesReading(const TeamClass &team, int skillID)
{
    // Athletes of a team often share ranking groups, so the groups are collected without repeats
    // first: 30 athletes holding the same two groups lead to two searches, not 60.
    QList<const RankingClass *> groups;
    for (const AthleteClass &athlete : team.Athletes())
        for (const MeasureClass &measure : athlete.Measures())
            if (measure.Ranking && !groups.contains(measure.Ranking))
                groups.append(measure.Ranking);
    QList<ComponentClass *> found;
    for (const RankingClass *group : groups)
        for (ComponentClass &component : group->Components())
            if (reads(component, skillID) && !found.contains(&component))
                found.append(&component);
    return found;
}

void Mark(const QList<ComponentClass *> &templates)
{
    // Templates already flagged are left alone, which avoids a needless write.
    for (ComponentClass *component : templates)
        if (!component->RecalcNeeded)
            component->Edit({.RecalcNeeded = true});
}

QList<ComponentClass *> Recalculate(const QList<ComponentClass *> &templates, TeamClass &team,
                                    ProgressSink *progress, const TraceSink &trace)
{
    QList<ComponentClass *> failed;
    for (ComponentClass *component : templates) {
        WriteTraceLog(QStringLiteral("  Updating component ") + component->Description +
                          QStringLiteral("...") + TraceStamp(),
                      trace);
        // The results and the cleared flag are stored together: a template
        // whose flag could not be cleared keeps its old results too.
        bool ok = false;
        // Each template has its own transaction, so a failure affects that template only: results
        // committed earlier stay and the loop goes on with the next one.
        try {
            Transaction transaction(EntityRow::database());
            ok = component->CalculateRanking(team, progress);
            // When the calculation reports failure the commit is skipped, and the transaction ends
            // with its scope, without the results being stored.
            if (ok) {
                component->Edit({.RecalcNeeded = false});
                transaction.commit();
            }
        } catch (const std::exception &) {
            ok = false; // the flag stays set in the file, so the model keeps it too
        }
        if (!ok)
            failed.append(component);
        WriteTraceLog(QLatin1String(ok ? "  ...component update complete"
                                       : "  ...component update failed; it stays flagged") +
                          TraceStamp(),
                      trace);
    }
    return failed;
}

} // namespace RecalculationScope
