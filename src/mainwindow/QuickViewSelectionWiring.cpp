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

// What the selection keeps beside the hook's state: its own memory, the
// graphs as data and the node whose grid they belong to (none once another
// frame has shown, since the same key may then name another file's node).
struct Selection
{
    QuickViewSelectionMemory memory;
    QuickGraphStack graphs;
    QString graphsNode;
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

// A grid filled for another node starts with an empty graph area; the
// same node filled again (an option changed, log data edited) keeps its
// graphs.
void filled(QGroupBox &frame, Selection &selection)
{
    const QString &node = Global().CurrentNodeKey;
    if (node == selection.graphsNode)
        return;
    selection.graphsNode = node;
    selection.graphs.reset();
    if (auto *area = frame.findChild<QScrollArea *>(QStringLiteral("vsvQuickGraph")))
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
    QuickViewSelectionHook &hook = QuickViewSelectionHook::of(*frame);
    hook.setHandler(
        [frame, selection](const QuickViewClick &click) { update(*frame, *selection, click); });
    QObject::connect(&hook, &QuickViewSelectionHook::filled, frame,
                     [frame, selection] { filled(*frame, *selection); });
    QObject::connect(&panes, &DetailPanes::frameShown, frame, [frame, selection](QGroupBox *shown) {
        if (shown != frame)
            selection->graphsNode.clear();
    });
}

} // namespace QuickViewSelectionWiring
