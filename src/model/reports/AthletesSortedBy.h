#pragma once

#include <QList>

class AthleteClass;
class TeamClass;
struct WorkoutCriteria;

// The team's athletes that a report template's selection criteria pick, in the
// order of its sort keys: the team's own athlete objects (the list holds no
// copies), each once. With no selection every athlete of the team is listed;
// with no first sort key they stand in ascending record ID. A criterion whose
// value cannot be read for its field (a number, a date), or that names a field
// this program does not know, selects nobody: an information box says why and
// the list is empty. Database errors reach the caller.
QList<AthleteClass *> AthletesSortedBy(const TeamClass &team, const WorkoutCriteria &criteria);
