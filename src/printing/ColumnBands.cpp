/*
 * Cuts a wide grid into bands of columns and builds a grid of its own for a band. split() only
 * chooses column numbers, measuring each column through band() and BuildGridTableFormat(); band()
 * does the copying.
 */
#include "printing/ColumnBands.h"

#include "views/ViewGrid.h"

namespace ColumnBands {

QList<QList<int>> split(const ViewGrid &grid, int availableWidth, double size, ColumnWidths widths)
{
    // Each column measured alone, as the table format measures it.
    const auto widthOf = [&](int column) {
        // The huge available width rules out any shrinking. The format starts half a point below
        // the size it is given, so size + 0.5 measures at exactly size.
        ViewGrid one = band(grid, {column});
        return BuildGridTableFormat(one, 1 << 30, 0, size + 0.5, widths).width;
    };
    QList<QList<int>> bands;
    if (grid.columnCount() == 0)
        return bands;
    const int lead = widthOf(0);
    QList<int> current{0};
    int used = lead;
    for (int c = 1; c < grid.columnCount(); ++c) {
        if (grid.columnWidth(c) <= 0)
            continue;
        const int width = widthOf(c);
        // A band holding only the first column takes the next one even if it is too wide, so no
        // band repeats the first column alone. With 300 available, a first column of 100 and three
        // of 80 give {0, 1, 2} and {0, 3}.
        if (used + width > availableWidth && current.size() > 1) {
            bands << current;
            current = {0};
            used = lead;
        }
        current << c;
        used += width;
    }
    bands << current;
    return bands;
}

ViewGrid band(const ViewGrid &grid, const QList<int> &columns)
{
    ViewGrid part;
    part.reset(grid.rowCount(), int(columns.size()), grid.fixedRows(),
               std::min(grid.fixedColumns(), 1));
    for (int r = 0; r < grid.rowCount(); ++r) {
        part.setRowHeight(r, grid.rowHeight(r));
        part.setMergeRow(r, grid.mergeRow(r));
        part.setRowData(r, grid.rowData(r));
        for (int i = 0; i < columns.size(); ++i)
            part.cell(r, i) = grid.cell(r, columns.at(i));
    }
    for (int i = 0; i < columns.size(); ++i) {
        const int c = columns.at(i);
        part.setColumnWidth(i, grid.columnWidth(c));
        part.setColumnAlignment(i, grid.columnAlignment(c));
        part.setColumnData(i, grid.columnData(c));
        part.setMergeColumn(i, grid.mergeColumn(c));
    }
    return part;
}

} // namespace ColumnBands
