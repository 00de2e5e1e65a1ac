/*
 * Remembers the back colours that highlighted grid cells had before, so that the highlight can be
 * taken off later. Painting a new cell takes the first unmarked record of one list shared by all
 * grids. Restoring, unhighlighting and forgetting only clear the mark, which frees the record
 * while its old contents stay. Records are matched by grid name, not by grid object, so two grids
 * need different names.
 */
#include "views/HighlightRegistry.h"

#include "common/NumberedError.h"

namespace {

constexpr int InvalidCell = 381;

bool inGrid(const HighlightGrid &grid, int row, int col)
{
    return row >= 0 && row < grid.rowCount() && col >= 0 && col < grid.columnCount();
}

void requireCell(const HighlightGrid &grid, int row, int col, const char *operation)
{
    if (!inGrid(grid, row, col))
        throw NumberedError(InvalidCell, QStringLiteral("frmMain.") + QLatin1String(operation),
                            QStringLiteral("Subscript out of range."));
}

bool isCell(const HighlightRegistry::HighlightedCell &record, const QString &name, int row, int col)
{
    return record.CellRow == row && record.CellCol == col && record.GridName == name;
}

} // namespace

HighlightRegistry::HighlightRegistry(int capacity)
{
    recreate(capacity);
}

void HighlightRegistry::recreate(int capacity)
{
    m_cells = QList<HighlightedCell>(capacity);
}

void HighlightRegistry::HighlightGridCell(HighlightGrid &grid, int row, int col, qint64 color)
{
    requireCell(grid, row, col, "HighlightGridCell");
    // Read before painting; afterwards the cell would report the highlight colour.
    const qint64 oldColour = grid.cellBackColour(row, col);
    grid.setCellBackColour(row, col, color);

    const QString name = grid.name();
    qsizetype freeIndex = -1;
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        HighlightedCell &record = m_cells[i];
        if (isCell(record, name, row, col)) {
            // Painted again before a restore: the colour saved first is the
            // cell's own, so it stays.
            if (!record.Marked) {
                record.SavedBackColor = oldColour;
                record.Marked = true;
            }
            return;
        }
        // The search runs on past the first free record, because a record of this very cell may
        // come later. Stopping early would give the cell two records.
        if (freeIndex < 0 && !record.Marked)
            freeIndex = i;
    }
    if (freeIndex < 0) {
        freeIndex = m_cells.size();
        m_cells.resize(qsizetype(double(m_cells.size()) * 1.5) + (m_cells.isEmpty() ? 1 : 0));
    }
    m_cells[freeIndex] = {name, row, col, oldColour, true};
}

void HighlightRegistry::RestoreHighlightedCells(HighlightGrid &grid)
{
    const QString name = grid.name();
    for (HighlightedCell &record : m_cells) {
        if (!record.Marked || record.GridName != name)
            continue;
        // Cleared whether or not the cell still exists, so that a grid that has shrunk does not
        // keep records occupied.
        record.Marked = false;
        if (inGrid(grid, record.CellRow, record.CellCol))
            grid.setCellBackColour(record.CellRow, record.CellCol, record.SavedBackColor);
    }
}

void HighlightRegistry::UnhighlightGridCell(HighlightGrid &grid, int row, int col)
{
    const QString name = grid.name();
    for (HighlightedCell &record : m_cells) {
        if (!isCell(record, name, row, col))
            continue;
        // Checked only once a record matches, so an unknown cell outside the grid raises nothing.
        // A recorded cell the grid has since lost raises the error with its mark still set.
        requireCell(grid, row, col, "UnhighlightGridCell");
        grid.setCellBackColour(row, col, record.SavedBackColor);
        record.Marked = false;
        return;
    }
}

void HighlightRegistry::ForgetHighlightedCell(const HighlightGrid &grid, std::optional<int> row,
                                              std::optional<int> col)
{
    // One missing coordinate is enough to replace both: a given row is ignored when the column is
    // absent.
    if (!row || !col) {
        row = grid.currentRow();
        col = grid.currentColumn();
    }
    const QString name = grid.name();
    for (HighlightedCell &record : m_cells) {
        if (record.Marked && isCell(record, name, *row, *col)) {
            record.Marked = false;
            return;
        }
    }
}

void HighlightRegistry::forgetGrid(const QString &gridName)
{
    for (HighlightedCell &record : m_cells) {
        if (record.GridName == gridName)
            record.Marked = false;
    }
}
