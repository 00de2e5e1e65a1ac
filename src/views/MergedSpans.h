#pragma once

#include <QList>

class ViewGrid;

// A rectangle of cells that the grid shows as one, its text that of the top
// left cell.
struct CellSpan
{
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
    bool operator==(const CellSpan &) const = default;
};

// The spans of equal neighbouring cells that the grid's merge flags allow:
// first across each row whose merge flag is on, then down each column whose
// merge flag is on, over cells that no span across holds. A span down a
// column stays within the rows that one span of the nearest merging column to
// its left covers, so that a group's name never joins the same name under
// another category; likewise a span across a heading row stays within one
// span across of the heading row above when that row merges. Spans never cross from the heading
// rows into the data rows, never join data rows of different row data (two records of one
// name), and never take in a hidden row or column (width or height 0). Single cells are not
// listed.
QList<CellSpan> MergedSpans(const ViewGrid &grid);
