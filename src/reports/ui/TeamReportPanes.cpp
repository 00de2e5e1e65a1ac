/*
 * Builds the view of a team's reports folder, or of one report, from the current selection in
 * Global() and hands it to the card frame. Both show functions check everything they need first
 * and return without touching the frame or the focus when something is absent.
 */
#include "reports/ui/TeamReportPanes.h"

#include "common/GlobalState.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/AthletesSortedBy.h"
#include "model/reports/WorkoutClass.h"
#include "reports/ui/CardFrame.h"
#include "views/TeamReportView.h"
#include "views/TeamReportsFolderView.h"
#include "views/ui/ViewGridView.h"

#include <QTreeWidget>

namespace TeamReportPanes {

namespace {

void focusTree(QGroupBox &frame)
{
    // The tree is looked up by object name from the top-level window, since it lies outside this
    // frame. Without such a tree the focus stays where it is.
    if (auto *tree = frame.window()->findChild<QTreeWidget *>(QStringLiteral("tvwPI")))
        tree->setFocus();
}

} // namespace

QList<const AthleteClass *> selectedAthletes(const TeamClass &team, const WorkoutClass &workout)
{
    QList<const AthleteClass *> athletes;
    for (const AthleteClass *athlete : AthletesSortedBy(team, workout.Criteria))
        athletes << athlete;
    return athletes;
}

void showFolder(QGroupBox &frame)
{
    const GlobalState &g = Global();
    auto *card = qobject_cast<CardFrame *>(&frame);
    // A frame of another kind fails the cast and is ignored.
    if (!card || !g.CurrentSport || !g.CurrentTeam)
        return;
    card->showFolder(BuildTeamReportsFolderView(*g.CurrentSport, *g.CurrentTeam), *g.CurrentTeam);
    focusTree(frame);
}

void showReport(QGroupBox &frame)
{
    const GlobalState &g = Global();
    auto *card = qobject_cast<CardFrame *>(&frame);
    if (!card || !g.CurrentSport || !g.CurrentTeam || !g.CurrentWorkout)
        return;
    // The report view is built for the grid's own font size, so that is read before building.
    const double fontSize = card->findChild<ViewGridView *>()->font().pointSizeF();
    card->showReport(BuildTeamReportView(*g.CurrentSport, *g.CurrentTeam, *g.CurrentWorkout,
                                         selectedAthletes(*g.CurrentTeam, *g.CurrentWorkout),
                                         fontSize),
                     *g.CurrentTeam);
    focusTree(frame);
}

} // namespace TeamReportPanes
