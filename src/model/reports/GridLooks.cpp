/*
 * Switches a grid between its design look and its stored look by changing the heading row and
 * column. The note in a row's heading cell is the one record of whether it is a heading row; the
 * fonts are derived from it, so relabelHeadings has to run after notes change.
 */
#include "model/reports/GridLooks.h"

namespace GridLooks {

namespace {

const QString HeaderNote = QStringLiteral("header");

} // namespace

QString columnLetters(int column)
{
    // Counting from 0 makes 26 give Z (0 and 25), 27 give AA (1 and 0) and 702 give ZZ (26 and
    // 25). Two letters reach no further.
    const int q = (column - 1) / 26;
    const int m = (column - 1) % 26;
    QString letters;
    if (q > 0)
        letters += QChar(u'A' + q - 1);
    letters += QChar(u'A' + m);
    return letters;
}

void relabelHeadings(GridContents &grid)
{
    // Heading texts travel with their cells when columns are inserted or deleted, so the letters
    // are rewritten from the positions.
    for (int column = 1; column < grid.columns; ++column) {
        GridCell cell = grid.cell(0, column);
        // 4 * 2 + 2: centred both ways.
        cell.alignment = 10;
        cell.text = columnLetters(column);
        grid.setCell(0, column, cell);
    }
    for (int row = 1; row < grid.rows; ++row) {
        GridCell cell = grid.cell(row, 0);
        const bool header = cell.note == HeaderNote;
        cell.fontSize = header ? 9 : 8;
        cell.bold = header;
        cell.italic = header;
        grid.setCell(row, 0, cell);
    }
}

void designing(GridContents &grid)
{
    grid.rowHeights[0] = HeadingRowHeight;
    grid.columnWidths[0] = HeadingColumnWidth;
    grid.showRowHeadings = true;
    relabelHeadings(grid);
}

QString storedForm(const GridContents &grid)
{
    // Works on a copy, so the grid being designed keeps its visible headings.
    GridContents stored = grid;
    stored.rowHeights[0] = 0;
    stored.columnWidths[0] = 0;
    stored.showRowHeadings = false;
    return WriteGridContents(stored);
}

bool isHeaderRow(const GridContents &grid, int row)
{
    return grid.cell(row, 0).note == HeaderNote;
}

void setHeaderRows(GridContents &grid, int firstRow, int lastRow, bool header)
{
    // Starts at row 1 at the earliest, as row 0 holds the column letters.
    for (int row = std::max(firstRow, 1); row <= lastRow && row < grid.rows; ++row) {
        GridCell cell = grid.cell(row, 0);
        cell.note = header ? HeaderNote : QString();
        cell.textColour = header ? HeaderRowCue : PlainRowCue;
        grid.setCell(row, 0, cell);
    }
    relabelHeadings(grid);
}

} // namespace GridLooks
