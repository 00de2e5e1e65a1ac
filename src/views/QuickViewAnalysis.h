#pragma once

#include <functional>
#include <optional>
#include <utility>

class ViewGrid;

// What a click in the team log QuickView grid does, read from the grid's
// layout alone. The all-log-groups view (node type 27) has four heading rows:
// log group names, log template names, the "Mark"/"Date" sort row and the
// hidden row of log template IDs; the one-log-group view (node type 24) has
// three: log template names, the sort row and the ID row. Column 0 holds the
// athletes' names.
namespace QuickViewAnalysis {

// The selection a click makes; the numbers are kept between clicks.
enum Mode : int
{
    Nothing = 0,        // takes the highlights away
    LogGroup = 1,       // a log group name (all groups)
    LogTemplate = 2,    // a log template name
    AthleteAllLogs = 3, // an athlete's name (all groups)
    AthleteOneLog = 4,  // an athlete's name (one group)
    Cell = 5,           // an athlete's cell of a log template
    WholeTeam = 6,      // the top-left cell (all groups)
    WholeLogGroup = 7,  // the top-left cell (one group)
};

struct Action
{
    bool sort = false;        // a click in the sort row: sorts, selects nothing
    std::optional<Mode> mode; // none for other node types, and for a sort
    bool operator==(const Action &) const = default;
};

// The click at (row, column) of a grid of the node type whose heading rows
// the caller counted as fixedRows: the sort row is fixedRows - 2.
Action analyse(int nodeType, int fixedRows, int row, int column);

// The sort code after a click in the sort row: 2 (descending) when the same
// column was last sorted ascending (1), else 1.
int nextSortOrder(int column, int lastColumn, int lastOrder);

// Reorders the data rows (below the heading rows) by the column, ascending
// for order 1 and descending for order 2, moving each row whole (texts,
// colours, height, row data). Ascending puts the numbers first, by value,
// then the other texts without regard to case; descending is the reverse.
// Equal rows keep their order.
void sortRows(ViewGrid &grid, int column, int order);

// The run of adjacent columns around `column` (from column 1 on) for which
// `same` holds, as first and last column.
std::pair<int, int> columnRun(const ViewGrid &grid, int column,
                              const std::function<bool(int)> &same);

} // namespace QuickViewAnalysis
