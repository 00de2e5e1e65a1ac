#pragma once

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
