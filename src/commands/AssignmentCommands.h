#pragma once

#include <QString>

class CommandWindow;
class GroupDialogHost;
class LogClass;
class RankingClass;
class TeamClass;
class WorkoutClass;

// Assigning log groups, ranking groups and report templates to a whole team,
// and taking them away again. A team holds a group when its athletes hold a
// book, a measure or a card of it; its Logs, Rankings or Reports folder shows
// one node per group. Each command checks the user's access (Full or Edit),
// asks where it destroys data and runs as one transaction: on an error the
// file, the model and the tree stay as they were. Athletes that already hold
// the group are passed over, so nobody gets a second book, measure or card.
namespace AssignmentCommands {

void AssignLogGroup(CommandWindow &window, GroupDialogHost &dialogs, TeamClass &team);
// Also calculates the group's ranking templates for the team.
void AssignRankingGroup(CommandWindow &window, GroupDialogHost &dialogs, TeamClass &team);
void AssignReportTemplate(CommandWindow &window, GroupDialogHost &dialogs, TeamClass &team);

// The node is the assignment's node in the team's folder. Unassigning a log
// group deletes the team's History of it and marks the ranking templates that
// draw on its log templates for recalculation.
void UnassignLogGroup(CommandWindow &window, TeamClass &team, LogClass &log, const QString &node);
void UnassignRankingGroup(CommandWindow &window, TeamClass &team, RankingClass &ranking,
                          const QString &node);
void UnassignReportTemplate(CommandWindow &window, TeamClass &team, WorkoutClass &workout,
                            const QString &node);

} // namespace AssignmentCommands
