#pragma once

#include "views/HighlightRegistry.h"

class ViewGrid;

// A view's grid contents under the name of the grid that shows them, as the
// highlighted-cell registry sees them: for painting a selection into a copy
// of a shown grid that is then shown again. The copy has no current cell.
class ViewGridCells final : public HighlightGrid
{
public:
    ViewGridCells(ViewGrid &grid, QString name) : m_grid(grid), m_name(std::move(name)) {}

    QString name() const override { return m_name; }
    int rowCount() const override;
    int columnCount() const override;
    int currentRow() const override { return 0; }
    int currentColumn() const override { return 0; }
    qint64 cellBackColour(int row, int column) const override;
    void setCellBackColour(int row, int column, qint64 colour) override;

private:
    ViewGrid &m_grid;
    QString m_name;
};
