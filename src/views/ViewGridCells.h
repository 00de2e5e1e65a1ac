#pragma once

#include "views/HighlightRegistry.h"

class ViewGrid;

// A view's grid contents as the highlighted-cell registry sees them, for core
// code that paints a copy of a grid's contents and shows it afterwards: the
// name and current cell of the grid widget they belong to, and the contents'
// size and back colours.
class ViewGridCells final : public HighlightGrid
{
public:
    ViewGridCells(ViewGrid &grid, QString name, int currentRow = 0, int currentColumn = 0)
        : m_grid(grid), m_name(std::move(name)), m_currentRow(currentRow),
          m_currentColumn(currentColumn)
    {}

    QString name() const override { return m_name; }
    int rowCount() const override;
    int columnCount() const override;
    int currentRow() const override { return m_currentRow; }
    int currentColumn() const override { return m_currentColumn; }
    qint64 cellBackColour(int row, int column) const override;
    void setCellBackColour(int row, int column, qint64 colour) override;

private:
    ViewGrid &m_grid;
    QString m_name;
    int m_currentRow;
    int m_currentColumn;
};
