/*
 * Reads sizes and texts from the live table at each call, keeping no copy, so the table must
 * outlive this object.
 */
#include "mainwindow/TableWidgetGrid.h"

#include <QTableWidget>

int TableWidgetGrid::rowCount() const
{
    return m_table.rowCount();
}

int TableWidgetGrid::columnCount() const
{
    return m_table.columnCount();
}

int TableWidgetGrid::columnWidth(int column) const
{
    return m_table.isColumnHidden(column) ? 0 : m_table.columnWidth(column);
}

int TableWidgetGrid::rowHeight(int row) const
{
    return m_table.isRowHidden(row) ? 0 : m_table.rowHeight(row);
}

QString TableWidgetGrid::text(int row, int column) const
{
    const QTableWidgetItem *item = m_table.item(row, column);
    // A cell that was never given an item yields a null pointer here and counts as empty text.
    return item ? item->text() : QString();
}
