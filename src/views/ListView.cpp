#include "views/ListView.h"

#include "common/NumberedError.h"

#include <cmath>

namespace ListGrid {

// std::nearbyint rounds halves to the even number in the default rounding mode.
int rowHeight(double fontSize, double factor)
{
    return int(std::nearbyint(fontSize / 6.25 * factor));
}

int columnWidth(double factor, double fontSize)
{
    return int(std::nearbyint(factor * fontSize));
}

void reset(ViewGrid &grid, int columns)
{
    grid.reset(1, columns, 1, 0);
}

int defaultRowHeight(double fontSize)
{
    return rowHeight(fontSize, 200);
}

int addRow(ViewGrid &grid)
{
    if (grid.rowCount() >= MaxRows)
        throw RuntimeErrors::make(RuntimeErrors::Overflow, QStringLiteral("ListGrid.addRow"));
    return grid.addRow();
}

} // namespace ListGrid
