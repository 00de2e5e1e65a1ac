#pragma once

#include "common/GlobalState.h"
#include "views/ViewGrid.h"
#include "views/ui/ViewGridView.h"

#include <QGroupBox>

// Shows a QuickView built for the frame's grid: the frame takes its caption
// and the grid its contents. When building fails the grid is left empty, so
// it shows no other view's rows as this one's. Either way the highlights of
// the former contents are forgotten, since their cells are gone.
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
        throw;
    }
    frame.setTitle(view.caption);
    grid.setGrid(view.grid);
    Global().HighlightedCells().forgetGrid(grid.objectName());
    return view;
}
