#pragma once

#include "views/ListPaneActions.h"

#include <QString>

#include <optional>

class SportClass;
class ViewGrid;

// What the mouse does on the QuickView grid of a team's logs (node types 24
// and 27) and rankings (25 and 28), as data: the tips, the timing of presses,
// the ranking grid's sort and the double-click's drill-down.
namespace QuickViewMouse {

// The tip of a cell of the QuickView grid of that node type ("" for none):
// heading cells tell what a double-click or click does there, data cells
// what their colour says (missing, flagged, not used) and that a double-click
// opens the log data.
QString toolTip(int nodeType, const ViewGrid &grid, int row, int column);

// The row whose click sorts a ranking grid (1 for one ranking group, 2 for
// all), or -1 for other node types.
int rankingSortRow(int nodeType);
// Sorts the athlete rows of a ranking grid by the column: numbers by value
// (descending or not), and below them, in both directions, the cells that
// are not numbers ("?", empty) in their former order.
void sortRankingGrid(ViewGrid &grid, int column, bool descending);

// The timing of presses on a log grid, on a monotonic clock in milliseconds:
// a press within 100 ms of the last is ignored (and becomes the reference);
// a press more than 2 s after it is accepted and forgets the cell selected
// before, so that pressing that cell again counts as a first click.
class PressTiming
{
public:
    enum class Press
    {
        Ignored,
        Accepted,
        AcceptedAfterPause
    };
    Press press(qint64 milliseconds);

private:
    std::optional<qint64> m_last;
};

// What a double-click on a cell opens: an editor command with its object
// (the athlete of column 0, the log group, log template, ranking group or
// ranking template of a heading), log data entry for the athlete and log
// template of a log grid's data cell, "Edit Log Entries" for a ranking
// grid's data cell, or nothing.
struct DrillDown
{
    enum Kind
    {
        Nothing,
        Editor,
        LogData,
        EditLogEntries
    };
    Kind kind = Nothing;
    QString command; // "EditAthlete", "EditLog", "EditSkill", "EditRanking", "EditComponent"
    ListObject object;
    int athleteID = 0;
    int skillID = 0;
};
DrillDown drillDown(int nodeType, const SportClass &sport, const ViewGrid &grid, int row,
                    int column);

} // namespace QuickViewMouse
