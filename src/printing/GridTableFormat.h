#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ViewGrid;

// A view's grid laid out as tables for printing: per header row its table
// format ("<2875|^958;", the widths in twips) and its cells, the font size at
// which the visible columns fit the width, and the merge flags of the leading
// visible columns whose values repeat down the grid.
struct GridTableFormat
{
    QStringList formats;
    QList<QStringList> headers;
    double fontSize = 0;
    // Flag k - 1 belongs to the k-th visible column from the first printed one.
    QList<bool> mergeFlags;
    // The visible columns' total width at fontSize, twips.
    int width = 0;
};

// Where the columns' print alignments and widths come from: the views' print
// codes (alignment digit x 10000 + width in twips at 12 points), or each
// column's alignment and screen width scaled by the font size.
enum class ColumnWidths
{
    PrintCodes,
    ScreenColumns
};

// The fitting stops at this size, points, however wide the grid.
constexpr double SmallestFittedSize = 4;

// Starts half a point below startSize and shrinks by half points until the
// visible columns from firstColumn on fit availableWidth, or the smallest
// size is reached. Hidden columns take a cell of width 0 in every header
// format. The grid may have any number of columns.
GridTableFormat BuildGridTableFormat(const ViewGrid &grid, int availableWidth, int headerRowCount,
                                     double startSize,
                                     ColumnWidths widths = ColumnWidths::PrintCodes,
                                     int firstColumn = 0);

// The body rows of one print: the visible cells from the first printed
// column on, where a cell of a flagged column is blank (" ") while it repeats
// the text last written in its column and nothing before it in the row was
// written. The remembered texts carry over from row to row.
class GridBodyRows
{
public:
    GridBodyRows(const ViewGrid &grid, const GridTableFormat &format, int firstColumn = 0);

    QStringList row(int gridRow);

private:
    const ViewGrid &m_grid;
    QList<bool> m_mergeFlags;
    int m_firstColumn;
    QStringList m_remembered;
};
