/*
 * Forwards size and background colour calls to a grid held by reference, so that grid must outlive
 * the adapter.
 */
#include "views/ViewGridCells.h"

#include "views/ViewGrid.h"

int ViewGridCells::rowCount() const
{
    return m_grid.rowCount();
}

int ViewGridCells::columnCount() const
{
    return m_grid.columnCount();
}

qint64 ViewGridCells::cellBackColour(int row, int column) const
{
    return m_grid.cell(row, column).backColour;
}

void ViewGridCells::setCellBackColour(int row, int column, qint64 colour)
{
    m_grid.cell(row, column).backColour = colour;
}
