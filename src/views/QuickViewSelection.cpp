/*
 * Turns a click or refresh into either a sort of the athlete rows or one run of QuickViewModes. A
 * refresh reuses the cell remembered from the last click, analyse() decides what that cell means,
 * and the state and graph stack are prepared before the mode runs, since the mode reads both.
 */
#include "views/QuickViewSelection.h"

#include "common/NodeKey.h"
#include "model/logs/SeriesAveragesReuse.h"
#include "views/HighlightRegistry.h"
#include "views/QuickGraphStack.h"
#include "views/QuickViewModes.h"
#include "views/ViewGrid.h"

using namespace QuickViewAnalysis;

bool UpdateQuickViewSelection(QuickViewState &state, QuickViewSelectionMemory &memory,
                              QuickViewScene &scene, const QuickViewClick &click)
{
    if (click.cell) {
        memory.savedRow = click.cell->row;
        memory.savedColumn = click.cell->column;
        memory.savedFixedRows = click.cell->fixedRows;
    }
    const int row = memory.savedRow;
    const int column = memory.savedColumn;
    const int fixedRows = memory.savedFixedRows;

    ViewGrid &grid = scene.grid;
    if (grid.fixedRows() >= grid.rowCount())
        return false;

    const Action action = analyse(scene.nodeType, fixedRows, row, column);
    if (action.sort) {
        if (column > 0) {
            scene.registry.RestoreHighlightedCells(scene.cells);
            // Needs the previous sort column to tell a repeated click from a new one, so
            // state.sortColumn is updated only afterwards.
            const int order = nextSortOrder(column, state.sortColumn, state.sortOrder);
            sortRows(grid, column, order);
            state.sortOrder = order;
        }
        state.sortColumn = column;
        return true;
    }
    if (!action.mode)
        return true;

    const Mode mode = *action.mode;
    switch (mode) {
    case LogGroup:
        state.forgetLastCell();
        state.showWholeGroup = true;
        break;
    case LogTemplate:
        state.forgetLastCell();
        state.showWholeGroup = scene.nodeType == NodeType::TeamLogGroup;
        break;
    case WholeTeam:
    case WholeLogGroup:
        state.forgetLastCell();
        state.showWholeGroup = false;
        break;
    default:
        break;
    }

    // Without graphs no selection is made, so the next click must not pass for a second one on the
    // same cell.
    if (!scene.showGraphs) {
        state.forgetLastCell();
        return true;
    }

    QuickGraphStack &graphs = scene.graphs;
    int shift = click.shift;
    // Ctrl alone keeps the graphs already drawn, so that more can be added; Ctrl with Shift
    // arrives as 3 and clears them.
    if (shift != 2)
        graphs.reset();
    graphs.member(1).width = QuickGraphStack::Width;
    graphs.member(1).height = QuickGraphStack::Height;
    // The area holds graph 1 whole; the modes that stack graphs make it taller.
    graphs.setScrollHeightFor(1);
    // Modifiers count only while the mode stays the same; a change of mode runs as a plain click.
    if (mode != state.lastMode)
        shift = 0;
    state.lastMode = mode;

    // The graphs of one click draw the same team and position averages for
    // each athlete: they are read once.
    const SeriesAveragesReuse averages;
    QuickViewModes(state, memory, scene, row, column, shift, click.userClick).run(mode);
    return true;
}
