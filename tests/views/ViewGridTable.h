#pragma once

#include "views/ViewGrid.h"

#include <QStringList>

// A view's grid written out as lines of text, so that a test compares whole
// tables and a failure shows the row that differs.
namespace ViewGridTable {

// Each row's cell texts joined by " | ", line breaks shown as "/".
inline QStringList rows(const ViewGrid &grid)
{
    QStringList lines;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            cells << grid.text(r, c).replace(QLatin1Char('\n'), QLatin1Char('/'));
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

// Each column as "heading, width, alignment (L or C), print code", with
// "merged" for a column that merges down.
inline QStringList columns(const ViewGrid &grid)
{
    QStringList lines;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const Qt::Alignment a = grid.columnAlignment(c);
        lines << QStringLiteral("%1, %2, %3, %4%5")
                     .arg(grid.text(0, c))
                     .arg(grid.columnWidth(c))
                     .arg(a & Qt::AlignHCenter ? QLatin1Char('C') : QLatin1Char('L'))
                     .arg(grid.columnData(c))
                     .arg(grid.mergeColumn(c) ? QStringLiteral(", merged") : QString());
    }
    return lines;
}

// Where equal neighbouring cells show as one: "row r: c1-c2" for a run of
// equal visible cells in a row that merges across, "column c: r1-r2" for a
// run of equal data cells down a column that merges down.
inline QStringList mergedSpans(const ViewGrid &grid)
{
    QStringList spans;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (!grid.mergeRow(r))
            continue;
        for (int c = 0; c < grid.columnCount();) {
            int end = c;
            while (end + 1 < grid.columnCount() && grid.columnWidth(end + 1) > 0 &&
                   grid.text(r, end + 1) == grid.text(r, c))
                ++end;
            if (end > c)
                spans << QStringLiteral("row %1: %2-%3").arg(r).arg(c).arg(end);
            c = end + 1;
        }
    }
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (!grid.mergeColumn(c))
            continue;
        for (int r = grid.fixedRows(); r < grid.rowCount();) {
            int end = r;
            while (end + 1 < grid.rowCount() && grid.text(end + 1, c) == grid.text(r, c))
                ++end;
            if (end > r)
                spans << QStringLiteral("column %1: %2-%3").arg(c).arg(r).arg(end);
            r = end + 1;
        }
    }
    return spans;
}

// The rows' heights in twips.
inline QList<int> rowHeights(const ViewGrid &grid)
{
    QList<int> heights;
    for (int r = 0; r < grid.rowCount(); ++r)
        heights << grid.rowHeight(r);
    return heights;
}

} // namespace ViewGridTable
