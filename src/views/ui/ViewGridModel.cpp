/*
 * Serves a ViewGrid to Qt's item views as a flat table that can't be edited. setGrid() and
 * setCellBackColour() change the contents and notify the views, which then ask data() again.
 */
#include "views/ui/ViewGridModel.h"

#include "platform/ColourNumberToQColor.h"

#include <QBrush>
#include <QFont>

void ViewGridModel::setGrid(ViewGrid grid)
{
    // A reset makes attached views drop their current cell and selection, so a current cell has to
    // be set after the fill.
    beginResetModel();
    m_grid = std::move(grid);
    endResetModel();
}

void ViewGridModel::setCellBackColour(int row, int column, qint64 colour)
{
    m_grid.cell(row, column).backColour = colour;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed, {Qt::BackgroundRole});
}

int ViewGridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int ViewGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant ViewGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const ViewGrid::Cell &cell = m_grid.cell(row, column);
    // With one fixed row and two fixed columns, cells (0, 5) and (4, 1) are headings and (4, 2) is
    // not.
    const bool heading = row < m_grid.fixedRows() || column < m_grid.fixedColumns();
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_grid.alignment(row, column));
    case Qt::BackgroundRole:
        if (cell.backColour != ViewGrid::DefaultColour)
            return QBrush(ColourNumberToQColor(cell.backColour, m_palette));
        if (heading)
            return m_palette.button();
        return {};
    case Qt::ForegroundRole:
        if (cell.foreColour != ViewGrid::DefaultColour)
            return QBrush(ColourNumberToQColor(cell.foreColour, m_palette));
        // A coloured cell without a text colour gets black, since the palette's own text may be
        // light and hard to read on it.
        if (heading || cell.backColour != ViewGrid::DefaultColour)
            return QBrush(heading ? m_palette.buttonText().color() : QColor(Qt::black));
        return {};
    case Qt::FontRole:
        if (cell.bold) {
            // Only bold is set, so the rest is taken from the view's font when drawn.
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::UserRole:
        return m_grid.rowData(row);
    default:
        return {};
    }
}

Qt::ItemFlags ViewGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
