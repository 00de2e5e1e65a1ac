#pragma once

#include "commands/GroupCommandSteps.h"

class CommandWindow;
class GroupDialogHost;
class LogClass;
class SportClass;

// Creating, renaming and deleting the log groups of a sport. Administrators
// only; each change is one transaction.
namespace LogGroupCommands {

void NewLogGroup(CommandWindow &window, GroupDialogHost &dialogs, SportClass &sport);
// Renames the group's own node and its nodes in the teams' Logs folders;
// selects nothing.
void EditLog(CommandWindow &window, GroupDialogHost &dialogs, LogClass &log);
// Deletes the group with its templates and the teams' books of it. A group
// that any athlete holds History for is refused.
void DeleteLog(CommandWindow &window, LogClass &log, GroupCommandSteps::DeleteOptions options = {});

} // namespace LogGroupCommands
