/*
 * Deletes one ranking template through the shared group delete, which receives the texts, the
 * search for a team in use and the removal as callbacks. The template is reached through its
 * ranking group and that group's sport, so both must be present before anything is asked.
 */
#include "commands/RankingTemplateDelete.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "common/AccessCheck.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"

using namespace GroupCommandSteps;

void DeleteComponent(CommandWindow &window, ComponentClass &component, DeleteOptions options)
{
    if (!CheckAccess(0, false,
                     QStringLiteral("Sorry, only administrative users can delete ranking "
                                    "templates.")) ||
        !component.Ranking || !component.Ranking->Sport)
        return;
    // The group outlives the template, so the callbacks use this reference rather than going
    // through the template being deleted.
    RankingClass &ranking = *component.Ranking;
    runGroupDelete(
        window,
        {.title = QStringLiteral("Delete Ranking Template"),
         .question = QStringLiteral("Are you sure you want to delete ranking template "
                                    "%1?\r\n\r\nThis action will permanently delete this "
                                    "ranking template and cannot be undone.")
                         .arg(component.Description),
         .node = component.Node,
         .firstUser =
             [&] {
                 // An athlete uses the template when a reading exists for its ID; the group's
                 // other templates do not count.
                 return firstTeamWhere(*ranking.Sport, [&component](const AthleteClass &athlete) {
                     return athlete.GetReading(component.ID) != nullptr;
                 });
             },
         .inUseQuestion =
             [&ranking](const TeamClass &user) {
                 // Both names are filled in by one arg call, so a group name that itself contains
                 // "%2" is not mistaken for the team's place.
                 return QStringLiteral("This ranking template is assigned to Ranking Group %1, "
                                       "which is being used by team %2.  Do you still want to "
                                       "delete it?")
                     .arg(ranking.Description, user.Description);
             },
         .reasonToKeep = {},
         .remove =
             [&] {
                 // Copied, so that the key does not depend on the template that Remove destroys.
                 const QString key = component.Key;
                 ranking.Components().Remove(key);
             },
         .progress = CascadeProgress::deletingTemplate(component.Description)},
        options);
}
