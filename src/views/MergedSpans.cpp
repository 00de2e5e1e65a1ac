#include "views/MergedSpans.h"

#include "views/ViewGrid.h"

#include <vector>

namespace {

// Which span down its column each cell belongs to: the span's first row, or
// -1 for a cell that stands alone down the column.
using SpanStarts = std::vector<std::vector<int>>;

bool shown(const ViewGrid &grid, int row, int column)
{
    return grid.rowHeight(row) > 0 && grid.columnWidth(column) > 0;
}

// The rows from `first` onwards that merge down the column with row `first`.
int runDown(const ViewGrid &grid, const std::vector<std::vector<bool>> &across,
            const SpanStarts &starts, int leftColumn, int first, int column)
{
    const int end = first < grid.fixedRows() ? grid.fixedRows() : grid.rowCount();
    const QString &text = grid.cell(first, column).text;
    int last = first;
    for (int r = first + 1; r < end; ++r) {
        if (across[std::size_t(r)][std::size_t(column)] || !shown(grid, r, column) ||
            grid.cell(r, column).text != text)
            break;
        // Rows of two records (two athletes of one name) stay apart.
        if (r >= grid.fixedRows() && grid.rowData(r) != grid.rowData(first))
            break;
        if (leftColumn >= 0) {
            const int left = starts[std::size_t(leftColumn)][std::size_t(r)];
            if (left < 0 || left != starts[std::size_t(leftColumn)][std::size_t(first)])
                break;
        }
        last = r;
    }
    return last - first + 1;
}

} // namespace

QList<CellSpan> MergedSpans(const ViewGrid &grid)
{
    const int rows = grid.rowCount();
    const int columns = grid.columnCount();
    QList<CellSpan> spans;
    // Cells taken by a span across, which then do not merge down.
    std::vector<std::vector<bool>> across(std::size_t(rows),
                                          std::vector<bool>(std::size_t(columns), false));
    // The first column of the span across that holds each cell, or -1.
    std::vector<std::vector<int>> acrossStarts(std::size_t(rows),
                                               std::vector<int>(std::size_t(columns), -1));
    for (int r = 0; r < rows; ++r) {
        if (!grid.mergeRow(r))
            continue;
        // A heading row under another merging heading row stays within its
        // spans: a caption never joins the same caption under another group.
        const bool nested = r > 0 && r < grid.fixedRows() && grid.mergeRow(r - 1);
        const auto within = [&](int first, int next) {
            if (!nested)
                return true;
            const std::vector<int> &above = acrossStarts[std::size_t(r - 1)];
            return above[std::size_t(first)] >= 0 &&
                   above[std::size_t(first)] == above[std::size_t(next)];
        };
        for (int c = 0; c < columns;) {
            int last = c;
            while (last + 1 < columns && shown(grid, r, c) && shown(grid, r, last + 1) &&
                   grid.cell(r, last + 1).text == grid.cell(r, c).text && within(c, last + 1))
                ++last;
            if (last > c) {
                spans.append({r, c, 1, last - c + 1});
                for (int k = c; k <= last; ++k) {
                    across[std::size_t(r)][std::size_t(k)] = true;
                    acrossStarts[std::size_t(r)][std::size_t(k)] = c;
                }
            }
            c = last + 1;
        }
    }

    SpanStarts starts(std::size_t(columns), std::vector<int>(std::size_t(rows), -1));
    int leftColumn = -1;
    for (int c = 0; c < columns; ++c) {
        if (!grid.mergeColumn(c) || grid.columnWidth(c) <= 0)
            continue;
        for (int r = 0; r < rows;) {
            if (across[std::size_t(r)][std::size_t(c)] || !shown(grid, r, c)) {
                ++r;
                continue;
            }
            const int count = runDown(grid, across, starts, leftColumn, r, c);
            for (int k = r; k < r + count; ++k)
                starts[std::size_t(c)][std::size_t(k)] = r;
            if (count > 1)
                spans.append({r, c, count, 1});
            r += count;
        }
        leftColumn = c;
    }
    return spans;
}
