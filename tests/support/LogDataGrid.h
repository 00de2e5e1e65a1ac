#pragma once

// A grid laid out as a team report's Log Data grid, for the print tests.
// Header-only.

#include "views/ViewGrid.h"

#include <QList>
#include <QStringList>

// "Name", then a pair of columns per log template, the hidden ID row, then
// the given rows; widths and alignments from the print codes.
inline ViewGrid logDataGrid(const QList<QStringList> &rows)
{
    ViewGrid grid;
    grid.reset(3, 5, 3, 1);
    grid.setMergeRow(0, true);
    const QStringList names{"Name", "Dash", "Dash", "Bench", "Bench"};
    const QStringList marks{"Name", "Mark", "Date", "Mark", "Date"};
    for (int c = 0; c < 5; ++c) {
        grid.setText(0, c, names.at(c));
        grid.setText(1, c, marks.at(c));
        grid.setText(2, c, c == 0 ? QString() : QString::number(c < 3 ? 7 : 8));
        grid.setColumnData(c, c == 0 ? 23000 : c % 2 ? 11000 : 11200);
    }
    grid.setRowHeight(2, 0);
    for (const QStringList &cells : rows) {
        const int r = grid.addRow();
        for (int c = 0; c < cells.size(); ++c)
            grid.setText(r, c, cells.at(c));
    }
    return grid;
}
