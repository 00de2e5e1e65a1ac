#pragma once

#include "logentry/LogDataSource.h"

#include <QList>

class SportClass;
class TeamClass;

// "Move Log Data": maintenance of one team's log data.
namespace LogDataMove {

// The source and destination choices: the sheets of the team's first athlete,
// "Log Group - Log Template", with their SkillIDs.
QList<LogEntry> LogChoices(const TeamClass &team);
// The log groups of the sport with their LogIDs.
QList<LogEntry> LogGroupChoices(const SportClass &sport);

// Copies, for every athlete of the team with sheets of both templates, the
// source sheet's History rows into the destination sheet, skipping the days
// the destination already holds; then flags the ranking templates of the team
// reading the destination for recalculation. One transaction; needs edit
// rights (level 1). The number of rows copied, or -1 when refused or failed
// (reported).
int CopyLogData(TeamClass &team, int sourceSkillID, int destinationSkillID);

// Gives every athlete of the team the log group (found by its ID) again: a
// book when it has none, and a sheet for every log template of the group it
// lacks; the team's "Logs" folder shows the group afterwards. One
// transaction; needs full rights (level 0). The number of books and sheets
// added, or -1 when refused or failed (reported).
int ReassignLogGroup(TeamClass &team, int logID);

} // namespace LogDataMove
