#include "views/TeamReportsFolderView.h"

#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"

#include <algorithm>

namespace {

// Names compare by character code, as the report lists sort them.
bool nameBefore(const TeamReportThumbnail &a, const TeamReportThumbnail &b)
{
    return a.name < b.name;
}

} // namespace

TeamReportsFolderView BuildTeamReportsFolderView(const SportClass &sport, const TeamClass &team)
{
    TeamReportsFolderView view;
    view.caption =
        team.Description + QLatin1Char(' ') + sport.Description + QStringLiteral(" Reports");
    const AthleteClass *first = team.Athletes().Count() > 0 ? team.Athletes().Item(1) : nullptr;
    if (!first)
        return view;
    for (const CardClass &card : first->Cards())
        if (card.Workout)
            view.thumbnails.append({card.Workout->ID, card.Workout->Description});
    std::stable_sort(view.thumbnails.begin(), view.thumbnails.end(), nameBefore);

    // The entries of each thumbnail's report together, in thumbnail order: a
    // report that the first athlete lacks has no thumbnail to be drawn into.
    for (const TeamReportThumbnail &thumbnail : std::as_const(view.thumbnails))
        for (const AthleteClass &athlete : team.Athletes())
            for (const CardClass &card : athlete.Cards())
                if (card.Workout && card.Workout->ID == thumbnail.workoutID) {
                    view.athleteIDs.append(athlete.ID);
                    view.workoutIDs.append(thumbnail.workoutID);
                }
    return view;
}
