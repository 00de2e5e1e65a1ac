#pragma once

#include <optional>

// What the QuickView keeps between clicks for as long as the main window is
// open: the last sort, the last single-cell selection (0 and 0: none, so the
// next click is not taken for a second click on the same cell), whether a
// cell's whole log group is drawn, and the last selection mode.
struct QuickViewState
{
    int sortColumn = 0;
    int sortOrder = 0; // 1 ascending, 2 descending, 0 before the first sort
    int lastRow = 0;
    int lastColumn = 0;
    bool showWholeGroup = false;
    int lastMode = 0;

    void forgetLastCell() { lastRow = lastColumn = 0; }
};

// A click handed to the QuickView's selection: the grid cell with the
// grid's fixed-row count as the caller saw it, or no cell to repeat the
// last one given (a refresh). Button 1 left, 2 right; shift as the grid
// reports modifiers (1 Shift, 2 Ctrl, 4 Alt, added); userClick false for
// refreshes.
struct QuickViewClick
{
    struct Cell
    {
        int row = 0;
        int column = 0;
        int fixedRows = 0;
    };
    std::optional<Cell> cell;
    int button = 1;
    int shift = 0;
    bool userClick = true;
};
