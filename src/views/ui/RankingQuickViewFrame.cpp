/*
 * Shows the team ranking in the shared QuickView frame, whose controls are looked up by object
 * name on each call. show() reveals its own controls first, then fills the grid from what
 * options() reads, and last applies the current cell and scroll position, which need the new
 * contents in place.
 */
#include "views/ui/RankingQuickViewFrame.h"

#include "views/HighlightRegistry.h"
#include "views/ui/QuickViewGridFill.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

namespace {

bool checked(const QGroupBox &frame, const char *name)
{
    // A box the frame lacks counts as unchecked.
    const auto *box = frame.findChild<QCheckBox *>(QLatin1String(name));
    return box && box->isChecked();
}

} // namespace

namespace RankingQuickViewFrame {

RankingQuickViewOptions options(const QGroupBox &frame)
{
    RankingQuickViewOptions o;
    o.showTeamRank = checked(frame, "chkShowTeamRankings");
    o.showPositionRank = checked(frame, "chkShowPositionRankings");
    o.showScore = checked(frame, "chkShowScore");
    o.showDetail = checked(frame, "chkShowRankingDetail");
    o.showFormulas = checked(frame, "chkShowRankingFormulas");
    // Without the list athleteFilter keeps its default; with nothing chosen in it, currentData()
    // is invalid and toInt() gives 0.
    if (const auto *filter = frame.findChild<QComboBox *>(QStringLiteral("cboAthleteViewOptions")))
        o.athleteFilter = filter->currentData().toInt();
    return o;
}

void show(QGroupBox &frame, const Builder &build)
{
    for (const char *name :
         {"cboAthleteViewOptions", "chkShowRankingFormulas", "chkShowRankingDetail",
          "chkShowTeamRankings", "chkShowPositionRankings", "chkShowScore"})
        if (auto *control = frame.findChild<QWidget *>(QLatin1String(name)))
            control->show();
    if (auto *logOptions = frame.findChild<QWidget *>(QStringLiteral("cboLogViewOptions")))
        logOptions->hide();

    auto *grid = frame.findChild<ViewGridView *>(QStringLiteral("flxQuickView"));
    if (!grid)
        return;
    const ViewGridView::RedrawSuspended off(*grid);
    // A throwing build leaves show() here, before the placement, so the extents in Global() keep
    // their former values.
    const TeamRankingQuickView view = FillQuickViewGrid(
        frame, *grid, [&] { return build(options(frame), grid->font().pointSizeF()); });
    ShowQuickViewPlacement(*grid, view);
}

} // namespace RankingQuickViewFrame
