#pragma once

#include "views/ViewGrid.h"

#include <QAbstractTableModel>
#include <QPalette>

// A view's grid contents as a table model: texts, alignments, colours and
// bold cells; the heading rows and columns on the button colour unless a cell
// has its own. The row data is given under Qt::UserRole.
class ViewGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setGrid(ViewGrid grid);
    const ViewGrid &grid() const { return m_grid; }
    // Repaints one cell on another back colour (a colour number).
    void setCellBackColour(int row, int column, qint64 colour);
    // The palette that heading cells and system colour numbers take.
    void setPalette(const QPalette &palette) { m_palette = palette; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ViewGrid m_grid;
    QPalette m_palette;
};
