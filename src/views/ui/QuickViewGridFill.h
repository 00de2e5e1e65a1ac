#pragma once

#include "common/GlobalState.h"
#include "views/QuickViewPlacement.h"
#include "views/ViewGrid.h"
#include "views/ui/QuickViewSelectionHook.h"
#include "views/ui/ViewGridView.h"

#include <QGroupBox>
#include <QScrollBar>

// Shows a QuickView built for the frame's grid: the frame takes its caption
// and the grid its contents. When building fails the grid is left empty, so
// it shows no other view's rows as this one's. Either way the highlights of
// the former contents are forgotten, since their cells are gone, and the
// selection hears of the fill.
template <typename Build>
auto FillQuickViewGrid(QGroupBox &frame, ViewGridView &grid, const Build &build)
    -> decltype(build())
{
    decltype(build()) view;
    try {
        view = build();
    } catch (...) {
        grid.setGrid(ViewGrid());
        Global().HighlightedCells().forgetGrid(grid.objectName());
        Q_EMIT QuickViewSelectionHook::of(frame).filled();
        throw;
    }
    frame.setTitle(view.caption);
    grid.setGrid(view.grid);
    Global().HighlightedCells().forgetGrid(grid.objectName());
    Q_EMIT QuickViewSelectionHook::of(frame).filled();
    return view;
}

// Hands a filled QuickView's extents to the program and shows its placement.
// The name column scrolls with the rest, so the first column after it stands
// beside it when the grid is scrolled fully left.
inline void ShowQuickViewPlacement(ViewGridView &grid, const QuickViewPlacement &placement)
{
    GlobalState &g = Global();
    g.QuickViewContentWidth = placement.contentWidth;
    g.QuickViewContentHeight = placement.contentHeight;
    if (placement.currentRow >= 0)
        grid.setCurrentCell(placement.currentRow, placement.currentColumn);
    if (placement.topRow >= 0)
        grid.setTopRow(placement.topRow);
    if (placement.leftColumn >= 0)
        grid.horizontalScrollBar()->setValue(0);
}
