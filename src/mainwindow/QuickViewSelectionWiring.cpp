#include "mainwindow/QuickViewSelectionWiring.h"

#include "common/GlobalState.h"
#include "mainwindow/DetailPanes.h"
#include "views/HistoryGraph.h"
#include "views/QuickGraphStack.h"
#include "views/QuickViewSelection.h"
#include "views/ViewGrid.h"
#include "views/ViewGridCells.h"
#include "views/ui/QuickGraphArea.h"
#include "views/ui/QuickViewSelectionHook.h"
#include "views/ui/TeamLogQuickViewFrame.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QScrollArea>

#include <memory>

namespace {

// What the selection keeps beside the hook's state: its own memory and the
// graphs as data.
struct Selection
{
    QuickViewSelectionMemory memory;
    QuickGraphStack graphs;
};

bool checked(const QGroupBox &frame, const char *name)
{
    const auto *box = frame.findChild<QCheckBox *>(QLatin1String(name));
    return box && box->isChecked();
}

QuickGraphArea &graphArea(QScrollArea &area)
{
    if (auto *graphs = qobject_cast<QuickGraphArea *>(area.widget()))
        return *graphs;
    auto *graphs = new QuickGraphArea;
    area.setWidget(graphs);
    return *graphs;
}

void update(QGroupBox &frame, Selection &selection, const QuickViewClick &click)
{
    auto *view = frame.findChild<ViewGridView *>(QStringLiteral("flxQuickView"));
    auto *area = frame.findChild<QScrollArea *>(QStringLiteral("vsvQuickGraph"));
    if (!view || !area)
        return;
    GlobalState &g = Global();
    ViewGrid grid = view->grid();

    // The selection is painted into a copy of the grid, sorted there too,
    // and shown again in one go.
    ViewGridCells cells(grid, view->objectName());
    const QuickGraphDrawer draw = [](const AthleteClass &athlete, LineGraph &graph,
                                     const QuickGraphCall &call) {
        DrawHistoryGraph(athlete, graph, call.options);
    };
    QuickViewScene scene(grid, selection.graphs, g.HighlightedCells(), cells, draw);
    scene.nodeType = g.CurrentNodeType;
    scene.team = g.CurrentTeam;
    scene.sport = g.CurrentSport;
    scene.logGroup = g.CurrentLog;
    if (const auto *filter = frame.findChild<QComboBox *>(QStringLiteral("cboAthleteViewOptions"));
        filter && filter->currentIndex() >= 0) {
        scene.athleteFilter = filter->currentData().toInt();
        scene.athleteFilterText = filter->currentText();
    }
    scene.showGraphs = TeamLogQuickViewFrame::graphsShown(frame);
    scene.teamAverage = checked(frame, "chkTeamAverageQV");
    scene.positionAverage = checked(frame, "chkPositionAverageQV");
    scene.dataValues = checked(frame, "chkShowDataValues");

    const ViewGridView::RedrawSuspended off(*view);
    QuickViewState &state = QuickViewSelectionHook::of(frame).state();
    if (!UpdateQuickViewSelection(state, selection.memory, scene, click))
        return;
    view->updateGrid(grid);
    TeamLogQuickViewFrame::setGraphAreaOpen(frame, scene.showGraphs);
    if (scene.showGraphs)
        graphArea(*area).showStack(selection.graphs);
}

} // namespace

namespace QuickViewSelectionWiring {

void connect(DetailPanes &panes)
{
    QGroupBox *frame = panes.frame(QStringLiteral("fraQuickView"));
    if (!frame)
        return;
    auto selection = std::make_shared<Selection>();
    QuickViewSelectionHook::of(*frame).setHandler(
        [frame, selection](const QuickViewClick &click) { update(*frame, *selection, click); });
}

} // namespace QuickViewSelectionWiring
