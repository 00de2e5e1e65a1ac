#pragma once

#include "platform/Grid.h"

#include <QAbstractTableModel>

#include <functional>

// Grid contents as an item model for a table view. The grid's heading row
// and column are the view's headers, so model row r is grid row r + 1 and
// model column c grid column c + 1. Every change goes through edit(), which
// tells the views that the whole grid may have changed.
class GridTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const Grid &grid() const { return m_grid; }
    void edit(const std::function<void(Grid &)> &change);
    // A row height or column width the user dragged, in the grid's numbering.
    void setLineSize(Qt::Orientation orientation, int line, int pixels);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "A" ... "Z", "AA" ...: the heading of a grid column counted from 1.
    static QString columnLetters(int column);

Q_SIGNALS:
    // The grid was changed, by the user or by edit().
    void contentsChanged();

private:
    Grid m_grid;
};
