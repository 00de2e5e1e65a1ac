#pragma once

#include "model/reports/GridContents.h"

#include <QString>

#include <functional>

// A block of cells, first and last row and column included.
struct GridRange
{
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool operator==(const GridRange &) const = default;
};

// The edits a grid editor makes on stored grid contents. Each keeps cells,
// row heights, column widths and merged blocks in step with one another.
namespace GridEdits {

// Inserts rows before the given row; later rows move down. A merged block
// that the new rows fall inside grows by them.
void insertRows(GridContents &grid, int before, int count);
// Deletes the rows; later rows move up. A merged block loses the deleted
// rows and goes when nothing of it is left. The grid keeps at least one row.
void deleteRows(GridContents &grid, int first, int last);
void insertColumns(GridContents &grid, int before, int count);
void deleteColumns(GridContents &grid, int first, int last);

// Applies a change to every cell of the range.
void forEachCell(GridContents &grid, const GridRange &range,
                 const std::function<void(GridCell &)> &change);

// Sets an edge's line style on a range, as one block: the left edge (0) on
// its first column, right (1) on its last, top (2) on its first row, bottom
// (3) on its last; the inside lines (4 vertical, 5 horizontal) on every cell
// but those of the last column or row; the diagonals (6, 7) on every cell.
void setBorder(GridContents &grid, const GridRange &range, int edge, qint8 style);

// Merges the range into one block; blocks it overlaps are undone first.
void merge(GridContents &grid, const GridRange &range);
// Undoes every merged block that overlaps the range.
void unmerge(GridContents &grid, const GridRange &range);
// The merged block the cell belongs to, or the cell alone.
GridRange blockAt(const GridContents &grid, int row, int column);

// The range's texts, cells separated by a tab and rows by CR LF.
QString copyText(const GridContents &grid, const GridRange &range);
// Clears the texts of the range; formats stay.
void clearText(GridContents &grid, const GridRange &range);
// Writes clipboard text into the cells from the given one on, as far as the
// grid reaches; returns the range that was filled.
GridRange pasteText(GridContents &grid, int row, int column, const QString &text);

} // namespace GridEdits
