#pragma once

#include "model/reports/GridEdits.h"

#include <QPointF>
#include <QString>

class QPainter;

// A grid that the report rendering fills and draws without a window: stored
// contents loaded and saved, cells read and written by row and column (row 0
// the heading row, column 0 the heading column), rows deleted, and any block
// of cells painted. The designer's grid editor works on the same contents.
class Grid
{
public:
    // One cell. Changes to a cell outside the grid are ignored.
    class Cell
    {
    public:
        QString DisplayText() const;
        void setDisplayText(const QString &text);
        // A text kept with the cell and never drawn.
        QString SecondaryText() const;
        void setSecondaryText(const QString &text);
        bool ContentsShown() const;
        void setContentsShown(bool shown);

    private:
        friend class Grid;
        Cell(GridContents &contents, int row, int column);
        void change(const std::function<void(GridCell &)> &change);

        GridContents &m_contents;
        int m_row;
        int m_column;
    };

    class Range
    {
    public:
        // The range's rows go; later rows move up.
        void DeleteRows();

    private:
        friend class Grid;
        Range(GridContents &contents, const GridRange &range);

        GridContents &m_contents;
        GridRange m_range;
    };

    // Replaces the whole grid by the stored text. A damaged text keeps what
    // was read before the fault; the message says what was left out (empty
    // when everything was read).
    QString LoadContents(const QString &text);
    QString SaveContents() const;

    int GridRowCount() const;
    int GridColumnCount() const;
    int RowPixelHeight(int row) const;
    void setRowPixelHeight(int row, int pixels);
    int ColumnWidth(int column) const;
    void setColumnWidth(int column, int pixels);

    Cell CellAt(int row, int column);
    Range CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn);

    // Draws the block with its top left corner at origin, each pixel of the
    // grid unitsPerPixel units of the painter (15 on a page laid out in twips).
    void paint(QPainter &painter, const GridRange &range, const QPointF &origin,
               qreal unitsPerPixel) const;

    const GridContents &contents() const { return m_contents; }
    GridContents &contents() { return m_contents; }

private:
    GridContents m_contents;
};
