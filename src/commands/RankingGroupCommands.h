#pragma once

#include "commands/GroupCommandSteps.h"

class CommandWindow;
class GroupDialogHost;
class RankingClass;
class SportClass;

// Creating, renaming and deleting the ranking groups of a sport.
// Administrators only; each change is one transaction.
namespace RankingGroupCommands {

void NewRankingGroup(CommandWindow &window, GroupDialogHost &dialogs, SportClass &sport);
// Renames the group's own node and its nodes in the teams' Rankings folders,
// then shows the current node afresh.
void EditRanking(CommandWindow &window, GroupDialogHost &dialogs, RankingClass &ranking);
// Deletes the group with its templates and the teams' measures of it.
void DeleteRanking(CommandWindow &window, RankingClass &ranking,
                   GroupCommandSteps::DeleteOptions options = {});

} // namespace RankingGroupCommands
