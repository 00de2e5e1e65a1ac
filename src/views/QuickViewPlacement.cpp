/*
 * Adds up column widths and row heights to find a grid's extent, then fills in the starting cell
 * and scroll position.
 */
#include "views/QuickViewPlacement.h"

#include "views/ViewGrid.h"

#include <algorithm>
#include <limits>

void PlaceQuickViewGrid(QuickViewPlacement &placement, const ViewGrid &grid, int currentRow,
                        int firstAthlete)
{
    // The sums need 64 bits, because an int total would have overflowed before std::min could cap
    // it.
    qint64 width = 0;
    qint64 height = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
        width += grid.columnWidth(c);
    for (int r = 0; r < grid.rowCount(); ++r)
        height += grid.rowHeight(r);
    constexpr qint64 largest = std::numeric_limits<int>::max();
    placement.contentWidth = int(std::min(width, largest));
    placement.contentHeight = int(std::min(height, largest));
    placement.currentRow = currentRow;
    placement.currentColumn = 0;
    if (grid.rowCount() > firstAthlete)
        placement.topRow = firstAthlete;
    if (grid.columnCount() > 1)
        placement.leftColumn = 1;
}
