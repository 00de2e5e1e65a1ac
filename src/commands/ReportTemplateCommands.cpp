/*
 * Opens the report designer for new and existing report templates and deletes templates through
 * the shared group delete. The designer is a function held here and supplied from outside, so
 * setDesigner has to run before New or Edit can open anything. Changes to templates are passed on
 * to the thumbnails through a global refresh flag.
 */
#include "commands/ReportTemplateCommands.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/GroupAssignments.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

using namespace GroupCommandSteps;

namespace ReportTemplateCommands {

namespace {

constexpr int FullAccess = 0;

// The one stored designer, created empty on first use. It is returned by reference so that
// setDesigner can replace it.
Designer &designer()
{
    static Designer supplied;
    return supplied;
}

// Does nothing without a sport, as when New is chosen with no current sport, or while no designer
// has been supplied. The flag is only ever raised here: a designer that stored nothing leaves an
// earlier request to refresh standing.
void design(SportClass *sport, WorkoutClass *workout)
{
    if (!sport || !designer())
        return;
    if (designer()(*sport, workout))
        Global().RefreshWorkoutThumbnails = true;
}

// One card that points to the template is enough; the athlete's other cards do not matter.
bool holdsCardOf(const AthleteClass &athlete, const WorkoutClass &workout)
{
    return !GroupAssignments::keysOf(athlete.Cards(), &CardClass::Workout, workout).isEmpty();
}

} // namespace

void setDesigner(Designer supplied)
{
    designer() = std::move(supplied);
}

void NewReportTemplate()
{
    if (CheckAccess(FullAccess, false,
                    QStringLiteral("Sorry, only administrative users can add new reports.")))
        design(Global().CurrentSport, nullptr);
}

void EditReportTemplate(WorkoutClass &workout)
{
    if (CheckAccess(FullAccess, false,
                    QStringLiteral("Sorry, you must be an administrative user to edit reports.")))
        design(workout.Sport, &workout);
}

void DeleteReportTemplate(CommandWindow &window, WorkoutClass &workout, DeleteOptions options)
{
    if (!CheckAccess(FullAccess, false,
                     QStringLiteral("Only administrators can delete reports.")) ||
        !workout.Sport)
        return;
    // Taken before the delete, because the removal still needs the sport while the template is
    // going away.
    SportClass &sport = *workout.Sport;
    runGroupDelete(
        window,
        {.title = QStringLiteral("Delete Report Template"),
         .question = QStringLiteral("Are you sure you want to delete report %1?\r\n\r\nThis "
                                    "action will permanently delete this report template and "
                                    "cannot be undone.")
                         .arg(workout.Description),
         .node = workout.Node,
         .firstUser =
             [&] {
                 return firstTeamWhere(sport, [&workout](const AthleteClass &athlete) {
                     return holdsCardOf(athlete, workout);
                 });
             },
         .inUseQuestion =
             [](const TeamClass &user) {
                 return QStringLiteral("This report template is being used by team %1.  Do you "
                                       "still want to delete it?")
                     .arg(user.Description);
             },
         .reasonToKeep = {},
         .remove =
             [&] {
                 // The nodes under the teams are found by the template's ID, so they are removed
                 // while the template still exists. The key is copied for the same reason: Remove
                 // destroys the object that holds it.
                 removeAssignmentNodes(window.navigationTree(), sport, &TeamClass::NodeWorkouts,
                                       workout.ID);
                 const QString key = workout.Key;
                 sport.Workouts().Remove(key);
             },
         .progress = CascadeProgress::deletingTemplate(workout.Description)},
        options);
    Global().RefreshWorkoutThumbnails = true;
}

} // namespace ReportTemplateCommands
