#pragma once

#include <QList>

class ComponentClass;
class LogClass;
class SkillClass;

// The ranking templates of a sport that draw on its log templates.
namespace RankingMarks {

// One entry per source row (active or not) of a ranking template of the log
// template's sport that draws on the log template: ranking groups, their
// templates and rows 1 to 10 in order, so a template appears once per row.
QList<ComponentClass *> rowsDrawingOn(const SkillClass &skill);

// Sets the recalculation flag of every ranking template of the group's sport
// with a row on one of the group's log templates.
void markTemplatesDrawingOn(const LogClass &log);

} // namespace RankingMarks
