#pragma once

#include <QList>

class AthleteClass;
class QGroupBox;
class TeamClass;
class WorkoutClass;

// The views of a team's "Reports" folder and of one report assigned to a team,
// shown in the team report frame for the current team, sport and report
// template of Global(). Each ends with the keyboard focus on the tree.
namespace TeamReportPanes {

// The team's athletes that the report template selects, in its order.
QList<const AthleteClass *> selectedAthletes(const TeamClass &team, const WorkoutClass &workout);

void showFolder(QGroupBox &frame);
void showReport(QGroupBox &frame);

} // namespace TeamReportPanes
