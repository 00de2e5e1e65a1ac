/*
 * Presents the log data grid to Qt views as a read-only table. It holds no data of its own:
 * counts, texts, colours and headers are read from the grid on request. Code that changes the grid
 * must therefore call reload or cellChanged afterwards, or the views keep showing the old state.
 */
#include "logentry/ui/LogDataTableModel.h"

#include "logentry/LogDataGrid.h"

#include <QColor>
#include <QFont>

namespace {

// The colours of the flags, also those of the "Ignore" and "Retest" options.
QColor flagColour(qint16 flag)
{
    // The flags are tested as bits, and Ignored is tested first, so its colour wins if both are
    // set.
    if (flag & LogDataFlags::Ignored)
        return QColor(255, 255, 128);
    if (flag & LogDataFlags::Retest)
        return QColor(255, 128, 128);
    return QColor(Qt::white);
}

} // namespace

// Only a reference to the grid is kept, so the grid must outlive the model.
LogDataTableModel::LogDataTableModel(const LogDataGrid &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid)
{}

int LogDataTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int LogDataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant LogDataTableModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index made before the grid shrank.
    if (!index.isValid() || index.row() >= m_grid.rowCount() ||
        index.column() >= m_grid.columnCount())
        return {};
    const LogDataCell &cell = m_grid.cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cell.text();
    case Qt::BackgroundRole:
        return flagColour(cell.flag);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::FontRole:
        // Bold type marks the cells that differ from what was loaded or stored, as reported by the
        // cell itself.
        if (cell.changed()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant LogDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section < m_grid.columnCount() ? m_grid.header(section) : QVariant();
    return section < m_grid.rowCount() ? m_grid.row(section).name : QVariant();
}

void LogDataTableModel::reload()
{
    // The grid has already changed by now; the reset makes the views drop their indexes and ask
    // for the counts again.
    beginResetModel();
    endResetModel();
}

void LogDataTableModel::cellChanged(int row, int column)
{
    // Either coordinate being negative refreshes everything. An empty grid emits nothing, as it
    // has no first or last cell to name.
    if (row < 0 || column < 0) {
        if (rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    const QModelIndex at = index(row, column);
    Q_EMIT dataChanged(at, at);
}
