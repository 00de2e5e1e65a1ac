/*
 * Turns a click position into a sort or a selection mode, and supplies the sorting and the column
 * search that follow from it. Nothing is stored here: the caller keeps the last column and order
 * and passes them in.
 */
#include "views/QuickViewAnalysis.h"

#include "common/NameOrder.h"
#include "common/NodeKey.h"
#include "views/ViewGrid.h"

#include <QLocale>

namespace QuickViewAnalysis {

Action analyse(int nodeType, int fixedRows, int row, int column)
{
    // Tested before the modes, since the sort row lies among the heading rows: four of them make
    // row 2 the sort row, three make it row 1.
    if (fixedRows == row + 2)
        return {true, std::nullopt};
    const bool names = column == 0;
    if (nodeType == NodeType::TeamLogsFolder) {
        if (row >= 3)
            return {false, names ? AthleteAllLogs : Cell};
        if (row == 0 || row == 1)
            return {false, names ? WholeTeam : (row == 0 ? LogGroup : LogTemplate)};
        return {false, Nothing};
    }
    if (nodeType == NodeType::TeamLogGroup) {
        if (row >= 2)
            return {false, names ? AthleteOneLog : Cell};
        if (row == 0)
            return {false, names ? WholeLogGroup : LogTemplate};
        return {false, Nothing};
    }
    return {};
}

int nextSortOrder(int column, int lastColumn, int lastOrder)
{
    return column == lastColumn && lastOrder == 1 ? 2 : 1;
}

namespace {

// Negative, 0 or positive as a goes before, with or after b ascending:
// numbers first, by value, then the other texts without regard to case.
int compareCells(const QString &a, const QString &b)
{
    bool aNumber = false;
    bool bNumber = false;
    // Marks are shown in the user's settings.
    const QLocale shown;
    const double x = shown.toDouble(a.trimmed(), &aNumber);
    const double y = shown.toDouble(b.trimmed(), &bNumber);
    // A number goes before a text whatever the two contain; texts are compared only when neither
    // cell is a number.
    if (aNumber != bNumber)
        return aNumber ? -1 : 1;
    if (aNumber)
        return x < y ? -1 : (y < x ? 1 : 0);
    return CompareNames(a, b);
}

} // namespace

void sortRows(ViewGrid &grid, int column, int order)
{
    if (column < 0 || column >= grid.columnCount())
        return;
    grid.sortRows(grid.fixedRows(), [&](int a, int b) {
        const int c = compareCells(grid.text(a, column), grid.text(b, column));
        // Both directions compare strictly, so equal rows count as equal in either order.
        return order == 2 ? c > 0 : c < 0;
    });
}

std::pair<int, int> columnRun(const ViewGrid &grid, int column,
                              const std::function<bool(int)> &same)
{
    // The clicked column itself is not tested, so the run holds at least that column.
    int first = column;
    while (first - 1 >= 1 && same(first - 1))
        --first;
    int last = column;
    while (last + 1 < grid.columnCount() && same(last + 1))
        ++last;
    return {first, last};
}

} // namespace QuickViewAnalysis
