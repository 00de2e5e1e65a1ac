/*
 * Wraps one GridContents and passes the real work on: text reading and writing, row deletion and
 * painting are done by other functions on that same object. Cell and Range hold a reference to it
 * rather than a copy, so their changes show in the grid at once and neither may outlive its Grid.
 */
#include "platform/Grid.h"

#include "platform/GridPainter.h"

#include <algorithm>

Grid::Cell::Cell(GridContents &contents, int row, int column)
    : m_contents(contents), m_row(row), m_column(column)
{}

// All cell setters come through here. The callback edits a copy, which takes effect only when
// setCell writes it back; the bounds check comes first so that a position outside the grid changes
// nothing.
void Grid::Cell::change(const std::function<void(GridCell &)> &change)
{
    if (m_row < 0 || m_row >= m_contents.rows || m_column < 0 || m_column >= m_contents.columns)
        return;
    GridCell cell = m_contents.cell(m_row, m_column);
    change(cell);
    m_contents.setCell(m_row, m_column, cell);
}

QString Grid::Cell::DisplayText() const
{
    return m_contents.cell(m_row, m_column).text;
}

void Grid::Cell::setDisplayText(const QString &text)
{
    change([&text](GridCell &cell) { cell.text = text; });
}

QString Grid::Cell::SecondaryText() const
{
    return m_contents.cell(m_row, m_column).note;
}

void Grid::Cell::setSecondaryText(const QString &text)
{
    change([&text](GridCell &cell) { cell.note = text; });
}

bool Grid::Cell::ContentsShown() const
{
    return m_contents.cell(m_row, m_column).contentsShown;
}

void Grid::Cell::setContentsShown(bool shown)
{
    change([shown](GridCell &cell) { cell.contentsShown = shown; });
}

Grid::Range::Range(GridContents &contents, const GridRange &range)
    : m_contents(contents), m_range(range)
{}

void Grid::Range::DeleteRows()
{
    // Only the range's rows count here; its columns are ignored, so whole rows go.
    GridEdits::deleteRows(m_contents, m_range.firstRow, m_range.lastRow);
}

QString Grid::LoadContents(const QString &text)
{
    GridContentsReading reading = ReadGridContents(text);
    // The old contents are replaced even when reading fails, so the caller must look at the
    // returned message.
    m_contents = reading.ok ? std::move(reading.contents) : std::move(reading.readable);
    return reading.error;
}

QString Grid::SaveContents() const
{
    return WriteGridContents(m_contents);
}

int Grid::GridRowCount() const
{
    return m_contents.rows;
}

int Grid::GridColumnCount() const
{
    return m_contents.columns;
}

int Grid::RowPixelHeight(int row) const
{
    return m_contents.rowHeight(row);
}

void Grid::setRowPixelHeight(int row, int pixels)
{
    // Lines outside the grid are ignored, and a size is held between 0, which hides the line, and
    // MaxPixels.
    if (row >= 0 && row < m_contents.rows)
        m_contents.rowHeights[row] = std::clamp(pixels, 0, GridContents::MaxPixels);
}

int Grid::ColumnWidth(int column) const
{
    return m_contents.columnWidth(column);
}

void Grid::setColumnWidth(int column, int pixels)
{
    if (column >= 0 && column < m_contents.columns)
        m_contents.columnWidths[column] = std::clamp(pixels, 0, GridContents::MaxPixels);
}

Grid::Cell Grid::CellAt(int row, int column)
{
    return Cell(m_contents, row, column);
}

Grid::Range Grid::CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    return Range(m_contents, {firstRow, firstColumn, lastRow, lastColumn});
}

void Grid::paint(QPainter &painter, const GridRange &range, const QPointF &origin,
                 qreal unitsPerPixel) const
{
    GridPainter::paint(painter, m_contents, range, origin, unitsPerPixel);
}
