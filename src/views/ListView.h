#pragma once

#include "views/ViewGrid.h"

#include <QList>
#include <QString>

#include <Qt>
#include <array>

// What a view of the group list pane shows: the frame caption, the captions of
// its New, Delete, Edit and Print buttons, and the grid with the record IDs of
// the listed objects in hidden columns to the right of the visible ones.
struct ListView
{
    enum Button
    {
        New,
        Delete,
        Edit,
        Print
    };

    QString caption;
    std::array<QString, 4> buttons;
    ViewGrid grid;
};

// The list grid conventions every list view follows. s is the grid's font
// size in points; sizes are rounded to whole twips, halves to the even number.
namespace ListGrid {

// The heading row's height: s / 6.25 x 225 twips (factor 225; taller rows
// give their own factor).
int rowHeight(double fontSize, double factor = 225);
// A visible column's width: k x s twips.
int columnWidth(double factor, double fontSize);
// Empties the grid to its heading row (fixed) and the given columns, none
// fixed, no data row.
void reset(ViewGrid &grid, int columns);
// The height of a data row that keeps the grid's default: s / 6.25 x 200
// twips, a line of text with a little room.
int defaultRowHeight(double fontSize);
// The most rows a list holds, the heading row included.
inline constexpr int MaxRows = 32767;
// Appends a row and returns its index; one row beyond MaxRows raises the
// runtime's "Overflow".
int addRow(ViewGrid &grid);

// One column of a list: its heading, alignment, width (factor x s twips, or
// fixed twips where the factor is 0), print code and merge-down flag. A column
// without factor and twips is a hidden ID column: width 0, nothing else set.
struct Column
{
    QString heading;
    Qt::Alignment alignment = {};
    double widthFactor = 0;
    int widthTwips = 0;
    int printCode = 0;
    bool merge = false;
};
// Empties the grid to its heading row and the columns, and writes the heading
// row: headings, alignments, widths, print codes, merge flags; the row may
// merge across and is s / 6.25 x headingFactor twips high. Data rows get the
// default height.
void setColumns(ViewGrid &grid, const QList<Column> &columns, double fontSize,
                double headingFactor = 225);
// Appends a row that shows one text over the columns first to last as one
// cell (the row may merge across) and returns its index.
int appendMergedRow(ViewGrid &grid, int first, int last, const QString &text);

} // namespace ListGrid
