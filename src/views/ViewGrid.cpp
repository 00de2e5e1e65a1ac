/*
 * Stores a grid as a list of rows, each owning its cells, beside a list of column settings. The
 * size methods keep every row's cell count and the column list equal to m_columnCount, which the
 * cell accessors rely on. Changes to the contents go through the non-const accessors.
 */
#include "views/ViewGrid.h"

#include <algorithm>
#include <numeric>

void ViewGrid::reset(int rows, int columns, int fixedRows, int fixedColumns)
{
    // Clearing first matters because resizing alone would keep old contents. The columns are set
    // before the rows so that new rows get their cells, and the fixed counts come last because the
    // size methods may lower them.
    m_rows.clear();
    m_columns.clear();
    m_columnCount = 0;
    setColumnCount(columns);
    setRowCount(rows);
    m_fixedRows = fixedRows;
    m_fixedColumns = fixedColumns;
}

void ViewGrid::setRowCount(int rows)
{
    rows = qMax(0, rows);
    m_rows.resize(rows);
    for (Row &row : m_rows)
        row.cells.resize(m_columnCount);
    // Shrinking the grid below its headings lowers the heading count with it.
    m_fixedRows = qMin(m_fixedRows, rows);
}

void ViewGrid::setColumnCount(int columns)
{
    m_columnCount = qMax(0, columns);
    m_columns.resize(m_columnCount);
    for (Row &row : m_rows)
        row.cells.resize(m_columnCount);
    m_fixedColumns = qMin(m_fixedColumns, m_columnCount);
}

int ViewGrid::addRow()
{
    Row row;
    row.cells.resize(m_columnCount);
    m_rows.append(row);
    return int(m_rows.size()) - 1;
}

void ViewGrid::sortRows(int firstRow, const std::function<bool(int a, int b)> &before)
{
    firstRow = qBound(0, firstRow, rowCount());
    QList<int> order(rowCount() - firstRow);
    // The sort works on row indexes while m_rows stays untouched, so the comparison can read the
    // grid by the old numbers. An order of 3, 1, 2 means that old row 3 comes first.
    std::iota(order.begin(), order.end(), firstRow);
    std::stable_sort(order.begin(), order.end(), before);
    QList<Row> sorted = m_rows.mid(0, firstRow);
    for (const int r : order)
        sorted.append(m_rows.at(r));
    m_rows = std::move(sorted);
}

QString ViewGrid::text(int row, int column) const
{
    return cell(row, column).text;
}

void ViewGrid::setText(int row, int column, const QString &text)
{
    cell(row, column).text = text;
}

const ViewGrid::Cell &ViewGrid::cell(int row, int column) const
{
    // Both indexes must lie inside the grid; they are not clamped here.
    return m_rows.at(row).cells.at(column);
}

ViewGrid::Cell &ViewGrid::cell(int row, int column)
{
    // Non-const access detaches shared data, so writing to a copied grid leaves the other copy
    // unchanged.
    return m_rows[row].cells[column];
}

bool ViewGrid::sameTexts(const ViewGrid &other) const
{
    if (m_rows.size() != other.m_rows.size() || m_columnCount != other.m_columnCount)
        return false;
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const QList<Cell> &cells = m_rows[r].cells;
        const QList<Cell> &others = other.m_rows[r].cells;
        if (cells.size() != others.size())
            return false;
        // A copy of a grid shares the cells of every row it has not changed.
        if (cells.constData() == others.constData())
            continue;
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (cells[c].text != others[c].text)
                return false;
    }
    return true;
}

int ViewGrid::rowHeight(int row) const
{
    // Only a negative height means the default; 0 is a real height that hides the row.
    const int height = m_rows.at(row).height;
    return height < 0 ? m_defaultRowHeight : height;
}

void ViewGrid::setRowHeight(int row, int twips)
{
    // Clamping keeps a caller from storing -1, so a row once given a height no longer follows the
    // default.
    m_rows[row].height = qMax(0, twips);
}

int ViewGrid::columnWidth(int column) const
{
    return m_columns.at(column).width;
}

void ViewGrid::setColumnWidth(int column, int twips)
{
    m_columns[column].width = qMax(0, twips);
}

Qt::Alignment ViewGrid::columnAlignment(int column) const
{
    return m_columns.at(column).alignment;
}

void ViewGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_columns[column].alignment = alignment;
}

Qt::Alignment ViewGrid::alignment(int row, int column) const
{
    const Qt::Alignment own = cell(row, column).alignment;
    // Empty alignment flags test as false and fall through to the column's setting.
    return own ? own : columnAlignment(column);
}

int ViewGrid::columnData(int column) const
{
    return m_columns.at(column).data;
}

void ViewGrid::setColumnData(int column, int printCode)
{
    m_columns[column].data = printCode;
}

QVariant ViewGrid::rowData(int row) const
{
    return m_rows.at(row).data;
}

void ViewGrid::setRowData(int row, const QVariant &data)
{
    m_rows[row].data = data;
}

bool ViewGrid::mergeColumn(int column) const
{
    return m_columns.at(column).merge;
}

void ViewGrid::setMergeColumn(int column, bool merge)
{
    m_columns[column].merge = merge;
}

bool ViewGrid::mergeRow(int row) const
{
    return m_rows.at(row).merge;
}

void ViewGrid::setMergeRow(int row, bool merge)
{
    m_rows[row].merge = merge;
}
