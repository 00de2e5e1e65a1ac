#pragma once

#include <QList>
#include <QString>

#include <optional>

// A grid whose cells can be painted as a selection: its name, size, current
// cell, and the back colour of any cell (colour numbers; -1 the default).
class HighlightGrid
{
public:
    virtual ~HighlightGrid() = default;
    virtual QString name() const = 0;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual int currentRow() const = 0;
    virtual int currentColumn() const = 0;
    virtual qint64 cellBackColour(int row, int column) const = 0;
    virtual void setCellBackColour(int row, int column, qint64 colour) = 0;
};

// The cells of the window's grids painted in a highlight colour, each with
// the back colour it had before, so that a selection can be taken away again.
// A cell is known by its grid's name, row and column; there is at most one
// record per cell. None of the operations moves a grid's current cell.
class HighlightRegistry
{
public:
    static constexpr int StartCapacity = 1000;

    struct HighlightedCell
    {
        QString GridName;
        int CellRow = 0;
        int CellCol = 0;
        qint64 SavedBackColor = 0;
        bool Marked = false; // painted, and undone by this record
    };

    explicit HighlightRegistry(int capacity = StartCapacity);
    // Empties the registry and gives it that many free records.
    void recreate(int capacity = StartCapacity);

    // The number of records; it grows by half when every record is marked.
    int capacity() const { return int(m_cells.size()); }
    // Record 1 to capacity().
    const HighlightedCell &record(int index) const { return m_cells.at(index - 1); }

    // Paints the cell and records its colour; a cell already marked keeps the
    // colour saved first. Raises error 381 for a cell outside the grid,
    // changing nothing.
    void HighlightGridCell(HighlightGrid &grid, int row, int col, qint64 color);
    // Paints every marked cell of the grid back in its saved colour and
    // unmarks it; a cell no longer in the grid is only unmarked.
    void RestoreHighlightedCells(HighlightGrid &grid);
    // Paints one recorded cell back and unmarks it; nothing when unknown.
    // Raises error 381 for a cell outside the grid.
    void UnhighlightGridCell(HighlightGrid &grid, int row, int col);
    // Unmarks one marked cell (the current cell when row or col is absent)
    // without painting.
    void ForgetHighlightedCell(const HighlightGrid &grid, std::optional<int> row = std::nullopt,
                               std::optional<int> col = std::nullopt);
    // Unmarks every cell of the grid without painting: the grid has been
    // filled anew, so its saved colours no longer belong to its cells.
    void forgetGrid(const QString &gridName);

private:
    QList<HighlightedCell> m_cells;
};
