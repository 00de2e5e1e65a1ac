#pragma once

#include "views/ViewGrid.h"

#include <QList>
#include <QString>

class AthleteClass;
class SportClass;
class TeamClass;
class WorkoutClass;

// What the pane of one report template assigned to a team shows: its caption,
// the "Log Data Used On This Report" grid and the renderer's work list.
//
// The grid has three fixed rows and one fixed column: row 0 holds "Name" and
// each log template's name over its pair of columns, row 1 "Name", "Mark" and
// "Date", the hidden row 2 the log template's ID in both columns of its pair;
// then a row per selected athlete (row data the athlete's ID) with the value
// and date of the athlete's newest History row for each log template.
struct TeamReportView
{
    QString caption;
    ViewGrid logData;
    // One entry per card of the report held by a selected athlete, in the
    // athletes' order: the athlete's ID and the report template's ID.
    QList<int> athleteIDs;
    QList<int> workoutIDs;
};

// The pane for the athletes the report selects, in its order. A team without
// athletes gives an empty grid; no selected athlete gives the grid's headings.
// A log template has its own pair of columns even where another of the report's
// log templates has the same name.
TeamReportView BuildTeamReportView(const SportClass &sport, const TeamClass &team,
                                   const WorkoutClass &workout,
                                   const QList<const AthleteClass *> &selected, double fontSize);
