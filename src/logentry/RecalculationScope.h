#pragma once

#include <QList>

class ComponentClass;
class ProgressSink;
class TeamClass;

#include "common/TraceLog.h"

// The ranking templates that a change of one log template's History affects
// for a team, and their recalculation.
namespace RecalculationScope {

// The templates of the ranking groups that any athlete of the team holds,
// with an active row on the log template, each once, in the order found.
QList<ComponentClass *> TemplatesReading(const TeamClass &team, int skillID);
// Flags the templates for recalculation (RecalcNeeded), so that a later
// catch-up recalculates them should this run not get that far.
void Mark(const QList<ComponentClass *> &templates);
// Recalculates each template once for the team and clears its flag; a
// template whose calculation fails keeps the flag. Returns the failed ones.
QList<ComponentClass *> Recalculate(const QList<ComponentClass *> &templates, TeamClass &team,
                                    ProgressSink *progress, const TraceSink &trace);

} // namespace RecalculationScope
