#pragma once

#include "commands/GroupCommandSteps.h"

class CommandWindow;
class GroupDialogHost;
class LogClass;
class SkillClass;

// Creating, editing and deleting the log templates of a log group.
// Administrators only; each change is one transaction.
namespace LogTemplateCommands {

// Every athlete who holds the group gets a sheet of the new template.
void NewLogTemplate(CommandWindow &window, GroupDialogHost &dialogs, LogClass &log);
// Keeps the template's graph colours apart from the sport's other templates
// (refusing the change when they cannot be), then stores the entries.
void EditSkill(CommandWindow &window, GroupDialogHost &dialogs, SkillClass &skill);
// Refused while a ranking template draws on it or any athlete holds History
// for it.
void DeleteLogTemplate(CommandWindow &window, SkillClass &skill,
                       GroupCommandSteps::DeleteOptions options = {});

} // namespace LogTemplateCommands
