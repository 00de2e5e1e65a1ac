#pragma once

#include "commands/GroupCommandSteps.h"

#include <functional>

class CommandWindow;
class SportClass;
class WorkoutClass;

// The report template commands of a sport. Administrators only.
namespace ReportTemplateCommands {

// The report template designer, which the window layer supplies: it edits a
// new template of the sport (workout none) or the given one, and tells
// whether it stored anything.
using Designer = std::function<bool(SportClass &sport, WorkoutClass *workout)>;
void setDesigner(Designer designer);

// New (for the current sport) and Edit open the designer after the access
// check; the report thumbnails are drawn anew when it stored anything.
void NewReportTemplate();
void EditReportTemplate(WorkoutClass &workout);

// Deletes the template with its pages, the cards that assign it and its
// nodes in the teams' Reports folders, as one transaction; the report
// thumbnails are drawn anew.
void DeleteReportTemplate(CommandWindow &window, WorkoutClass &workout,
                          GroupCommandSteps::DeleteOptions options = {});

} // namespace ReportTemplateCommands
