#pragma once

#include <QAbstractTableModel>

class LogDataGrid;

// The log data grid as a table: athletes down the side, dates across the top,
// each cell its text on the colour of its flag.
class LogDataTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LogDataTableModel(const LogDataGrid &grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows the grid afresh after rows or columns changed.
    void reload();
    // Shows one cell afresh, or all cells when the position is not valid.
    void cellChanged(int row, int column);

private:
    const LogDataGrid &m_grid;
};
