#pragma once

#include "commands/GroupCommandSteps.h"

class CommandWindow;
class WorkoutClass;

// The report template commands of a sport. Administrators only.
namespace ReportTemplateCommands {

// New and Edit open the report template designer, which is not there yet:
// after the access check they say so and change nothing.
void NewReportTemplate();
void EditReportTemplate(WorkoutClass &workout);

// Deletes the template with its pages, the cards that assign it and its
// nodes in the teams' Reports folders, as one transaction; the report
// thumbnails are drawn anew.
void DeleteReportTemplate(CommandWindow &window, WorkoutClass &workout,
                          GroupCommandSteps::DeleteOptions options = {});

} // namespace ReportTemplateCommands
