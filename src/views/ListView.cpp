/*
 * Turns font-relative factors into whole twips and lays out list grids. setColumns comes first,
 * since it empties the grid through reset and writes the heading row; addRow and appendMergedRow
 * then append data rows below it under one shared row limit.
 */
#include "views/ListView.h"

#include "common/NumberedError.h"

#include <cmath>

namespace ListGrid {

// std::nearbyint rounds halves to the even number in the default rounding mode.
int rowHeight(double fontSize, double factor)
{
    // At 10 points the factor 225 gives 10 / 6.25 x 225 = 360 twips.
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
    // The count includes the heading row, so at most 32766 data rows fit.
    if (grid.rowCount() >= MaxRows)
        throw RuntimeErrors::make(RuntimeErrors::Overflow, QStringLiteral("ListGrid.addRow"));
    return grid.addRow();
}

void setColumns(ViewGrid &grid, const QList<Column> &columns, double fontSize, double headingFactor)
{
    reset(grid, int(columns.size()));
    grid.setDefaultRowHeight(defaultRowHeight(fontSize));
    grid.setMergeRow(0, true);
    grid.setRowHeight(0, rowHeight(fontSize, headingFactor));
    for (int c = 0; c < columns.size(); ++c) {
        const Column &column = columns.at(c);
        const bool hidden = column.widthFactor == 0 && column.widthTwips == 0;
        grid.setColumnWidth(c, hidden ? 0
                               : column.widthFactor == 0
                                   ? column.widthTwips
                                   : columnWidth(column.widthFactor, fontSize));
        // A hidden column still exists at its index, so fills can store record IDs there.
        if (hidden)
            continue;
        grid.setText(0, c, column.heading);
        grid.setColumnAlignment(c, column.alignment);
        grid.setColumnData(c, column.printCode);
        grid.setMergeColumn(c, column.merge);
    }
}

int appendMergedRow(ViewGrid &grid, int first, int last, const QString &text)
{
    const int row = addRow(grid);
    // Every cell gets the text because only equal neighbouring cells merge.
    for (int c = first; c <= last; ++c)
        grid.setText(row, c, text);
    grid.setMergeRow(row, true);
    return row;
}

} // namespace ListGrid
