/*
 * Builds the folder's QuickView and then runs the selection that draws its graphs, both inside one
 * timed action and without a window. The selection works on the scene, which ties together the
 * grid, the graph stack, the highlights and the drawing function.
 */
#include "QuickViewGraphsBench.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "model/organisation/TeamClass.h"
#include "views/HighlightRegistry.h"
#include "views/HistoryGraph.h"
#include "views/QuickGraphStack.h"
#include "views/QuickViewSelection.h"
#include "views/TeamLogQuickView.h"
#include "views/ViewGridCells.h"

void MeasureQuickViewGraphs(
    const TeamClass &team, const std::function<double(const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report)
{
    constexpr double FontSize = 8;
    int graphs = 0;
    // Passes each graph straight to the history drawing, so the timing includes the real drawing
    // work.
    const QuickGraphDrawer draw = [](const AthleteClass &athlete, LineGraph &graph,
                                     const QuickGraphCall &call) {
        DrawHistoryGraph(athlete, graph, call.options);
    };
    const double ms = time([&] {
        // Everything is made anew in each run, so that no run finds graphs or a selection left by
        // the one before.
        TeamLogQuickView view = BuildTeamLogQuickView(*team.Sport, team, nullptr,
                                                      {LogViewOption::AllEntries, 0}, FontSize);
        QuickGraphStack stack;
        HighlightRegistry registry;
        ViewGridCells cells(view.grid, QStringLiteral("flxQuickView"));
        QuickViewScene scene(view.grid, stack, registry, cells, draw);
        scene.nodeType = NodeType::TeamLogsFolder;
        scene.team = &team;
        scene.sport = team.Sport;
        scene.showGraphs = true;
        QuickViewState state;
        QuickViewSelectionMemory memory;
        QuickViewClick click;
        // Aims at the last row, first column: row 19 in a grid of 20.
        click.cell = QuickViewClick::Cell{view.grid.rowCount() - 1, 0, view.grid.fixedRows()};
        UpdateQuickViewSelection(state, memory, scene, click);
        // Read here because the stack is gone once the action returns.
        graphs = stack.count();
    });
    report("fill the team's Logs-folder QuickView (all entries, graphs on)", ms,
           QStringLiteral("%1 graphs, target < 150 ms").arg(graphs));
}
