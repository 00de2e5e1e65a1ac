#pragma once

#include <QString>

// What the text copy of a grid reads of it, so that the copy needs no widget:
// the ui adapts its grids, tests give plain tables. Rows and columns are
// numbered from 0; a width or height of 0 or less hides the column or row.
class GridSource
{
public:
    virtual ~GridSource() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual int columnWidth(int column) const = 0;
    virtual int rowHeight(int row) const = 0;
    virtual QString text(int row, int column) const = 0;
    // The heading rows at the top.
    virtual int fixedRows() const = 0;
    // Whether the grid shows equal neighbouring cells of the column as one.
    virtual bool mergeColumn(int column) const = 0;
};
