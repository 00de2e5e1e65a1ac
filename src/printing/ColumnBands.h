#pragma once

#include "printing/GridTableFormat.h"

#include <QList>

class ViewGrid;

// A grid too wide for the page, even at the smallest size, printed in bands
// of columns one after another: each band repeats the first column (the
// athletes' names) and takes as many of the following visible columns as fit
// the width at the size given.
namespace ColumnBands {

// The grid columns of each band; one band holding every visible column when
// they fit.
QList<QList<int>> split(const ViewGrid &grid, int availableWidth, double size, ColumnWidths widths);
// The grid with those columns only, rows, heights and header merges kept.
ViewGrid band(const ViewGrid &grid, const QList<int> &columns);

} // namespace ColumnBands
