#pragma once

class ViewGrid;

// Where a filled QuickView grid ends and what it shows first: the right and
// bottom edge of its cells in twips, the cell made current, the first row
// scrolled to and the first column beside the names; -1 where there is none.
struct QuickViewPlacement
{
    int contentWidth = 0;
    int contentHeight = 0;
    int currentRow = -1;
    int currentColumn = -1;
    int topRow = -1;
    int leftColumn = -1;
};

// Measures a filled grid (capped at the largest int, so very tall grids do
// not wrap) and places the current cell at the name of currentRow, the top
// at the first athlete row and the left at the first column after the names,
// where the grid has them.
void PlaceQuickViewGrid(QuickViewPlacement &placement, const ViewGrid &grid, int currentRow,
                        int firstAthlete);
