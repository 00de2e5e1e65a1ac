/*
 * Answers what the mouse means on the log and ranking grids, leaving it to the caller to show tips
 * and open editors. The node type decides how many heading rows carry names and which heading row
 * holds the IDs, and rows from fixedRows() down belong to athletes. Tips and drill-downs branch on
 * the same rows, so a heading's tip and its double-click must be changed together. Sorting
 * rearranges the grid it is given, and PressTiming is the one part that remembers anything between
 * calls.
 */
#include "views/QuickViewMouse.h"

#include "common/NodeKey.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "views/TeamLogQuickView.h"
#include "views/ViewGrid.h"

#include <QLocale>

namespace QuickViewMouse {

namespace {

constexpr qint64 IgnoredWithinMs = 100;
constexpr qint64 ForgetAfterMs = 2000;

bool logGrid(int nodeType)
{
    return nodeType == NodeType::TeamLogGroup || nodeType == NodeType::TeamLogsFolder;
}

bool rankingGrid(int nodeType)
{
    return nodeType == NodeType::TeamRankingGroup || nodeType == NodeType::TeamRankingsFolder;
}

// A data cell's state by its colour: 5 not used, 4 missing, 3 flagged both
// ways, 2 flagged for retest, 1 flagged as ignored, 0 plain data.
int cellState(const ViewGrid::Cell &cell)
{
    switch (cell.backColour) {
    case TeamLogQuickView::NotUsed:
        return 5;
    case TeamLogQuickView::Ignored:
        return 1;
    case TeamLogQuickView::Missing: {
        if (cell.text.isEmpty())
            return 4;
        // Flagged cells share the missing colour, so the letters in their text tell them apart: X
        // alone gives 1, R alone 2, both together 3. Text with neither letter still counts as
        // missing.
        const bool ignored = cell.text.contains(QLatin1Char('X'));
        const bool retest = cell.text.contains(QLatin1Char('R'));
        return ignored && retest ? 3 : retest ? 2 : ignored ? 1 : 4;
    }
    default:
        return 0;
    }
}

QString dataTip(int nodeType, const ViewGrid::Cell &cell)
{
    const int state = cellState(cell);
    // Ranking cells have wording for plain, missing and unused data only; states 1 to 3 fall
    // through to an empty tip.
    if (rankingGrid(nodeType)) {
        switch (state) {
        case 0:
            return QStringLiteral("Double-click for log data.");
        case 4:
            return QStringLiteral("Log data is flagged or missing.  Double-click for log data.");
        case 5:
            return QStringLiteral("This ranking is not being used by this athlete.");
        default:
            return {};
        }
    }
    switch (state) {
    case 1:
        return nodeType == NodeType::TeamLogGroup
                   ? QStringLiteral("Contains a log entry that has been flagged as ignored.  "
                                    "Double-click for log data.")
                   : QStringLiteral("Contains a log entry that has been flagged as ignored  "
                                    "Double-click for log data.");
    case 2:
        return QStringLiteral(
            "Contains a log entry that is flagged for retest.  Double-click for log data.");
    case 3:
        return QStringLiteral(
            "Contains log entries that have been flagged.  Double-click for log data.");
    case 4:
        return QStringLiteral("Log data is missing.  Double-click for log data.");
    case 5:
        return QStringLiteral("This log is not being used by this athlete.");
    default:
        return QStringLiteral("Double-click for log data.");
    }
}

// The tips of the heading rows, by node type and row; a tip given for
// "column > 0" only is "" in column 0.
struct HeadingTip
{
    const char *text;
    bool templateColumnsOnly;
};

// Rows without an entry get the empty tip. The sort tip also applies to column 0, because the
// names column can be sorted too, and its rows must match those of rankingSortRow.
HeadingTip headingTip(int nodeType, int row)
{
    const HeadingTip none{"", false};
    const char *sort = "Left-click to sort ascending, right-click to sort descending.";
    switch (nodeType) {
    case NodeType::TeamLogGroup:
        return row == 0 ? HeadingTip{"Double-click for Log Template details.", true} : none;
    case NodeType::TeamLogsFolder:
        return row == 0   ? HeadingTip{"Double-click for Log Group details.", true}
               : row == 1 ? HeadingTip{"Double-click for Log Template details.", true}
                          : none;
    case NodeType::TeamRankingGroup:
        return row == 0   ? HeadingTip{"Double-click for Ranking Template details", true}
               : row == 1 ? HeadingTip{sort, false}
                          : none;
    case NodeType::TeamRankingsFolder:
        return row == 0   ? HeadingTip{"Double-click for Ranking Group details.", true}
               : row == 1 ? HeadingTip{"Double-click for Ranking Template details.", true}
               : row == 2 ? HeadingTip{sort, false}
                          : none;
    default:
        return none;
    }
}

// Reads a cell as a number, or gives nullopt for text such as "?" or an empty cell, which
// sortRankingGrid then places last.
std::optional<float> number(const QString &text)
{
    bool ok = false;
    // The user's locale goes first, so text valid in both notations takes the local meaning. Where
    // the decimal sign is a comma, "7,5" is read here; the C locale is the fallback for text
    // written with a point.
    const float value = QLocale().toFloat(text.trimmed(), &ok);
    if (ok)
        return value;
    const float plain = QLocale::c().toFloat(text.trimmed(), &ok);
    return ok ? std::optional<float>(plain) : std::nullopt;
}

// Gives 0 when the cell lies outside the grid or its text is not a whole number. Callers pass a
// fixed ID row without checking that the grid has that many rows, so the bounds test is needed.
int idIn(const ViewGrid &grid, int row, int column)
{
    if (row < 0 || row >= grid.rowCount() || column < 0 || column >= grid.columnCount())
        return 0;
    return grid.text(row, column).trimmed().toInt();
}

// An empty object gives a DrillDown of kind Nothing, so callers can pass on a failed lookup
// without testing it first.
DrillDown editor(const char *command, ListObject object)
{
    DrillDown d;
    if (std::holds_alternative<std::monostate>(object))
        return d;
    d.kind = DrillDown::Editor;
    d.command = QLatin1String(command);
    d.object = object;
    return d;
}

// Turns a null pointer into the empty variant. Stored directly, a null pointer would still count
// as an object of its type and pass the monostate test in editor().
template <typename T> ListObject objectOf(T *object)
{
    return object ? ListObject(object) : ListObject();
}

} // namespace

// The bounds test must come before the cell is read. Headings are handled before column 0, so the
// athlete tip appears on athlete rows only.
QString toolTip(int nodeType, const ViewGrid &grid, int row, int column)
{
    if (!logGrid(nodeType) && !rankingGrid(nodeType))
        return {};
    if (row < 0 || row >= grid.rowCount() || column < 0 || column >= grid.columnCount())
        return {};
    if (row < grid.fixedRows()) {
        const HeadingTip tip = headingTip(nodeType, row);
        return tip.templateColumnsOnly && column == 0 ? QString() : QLatin1String(tip.text);
    }
    if (column == 0)
        return QStringLiteral("Double-click for Athlete details.");
    return dataTip(nodeType, grid.cell(row, column));
}

int rankingSortRow(int nodeType)
{
    return nodeType == NodeType::TeamRankingGroup     ? 1
           : nodeType == NodeType::TeamRankingsFolder ? 2
                                                      : -1;
}

void sortRankingGrid(ViewGrid &grid, int column, bool descending)
{
    if (column < 0 || column >= grid.columnCount())
        return;
    // One key for each grid row, headings included, so that the row numbers given to the
    // comparison index the list directly. Reading all the keys first also parses each cell once
    // instead of at every comparison.
    QList<std::optional<float>> keys(grid.rowCount());
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        keys[r] = number(grid.text(r, column));
    grid.sortRows(grid.fixedRows(), [&keys, descending](int a, int b) {
        const std::optional<float> &x = keys.at(a);
        const std::optional<float> &y = keys.at(b);
        if (x && y)
            return descending ? *x > *y : *x < *y;
        // Direction plays no part here: a number goes before a non-number, and two non-numbers
        // compare equal. The cells 3, ?, 1 become 1, 3, ? ascending and 3, 1, ? descending.
        return x.has_value() && !y.has_value();
    });
}

// Both limits are exclusive: a gap of 99 ms is ignored, gaps of 100 to 2000 ms are plain accepted
// presses, and 2001 ms counts as a pause. The first press has nothing to be measured against and
// is accepted.
PressTiming::Press PressTiming::press(qint64 milliseconds)
{
    Press result = Press::Accepted;
    if (m_last) {
        const qint64 elapsed = milliseconds - *m_last;
        if (elapsed < IgnoredWithinMs) {
            // An ignored press still moves the reference, so presses at 0, 60 and 120 ms yield one
            // accepted press, although the third comes 120 ms after the first.
            m_last = milliseconds;
            return Press::Ignored;
        }
        if (elapsed > ForgetAfterMs)
            result = Press::AcceptedAfterPause;
    }
    m_last = milliseconds;
    return result;
}

// Settles column 0 first, since it means the athlete whatever the node type, then lets the node
// type say what each heading row stands for. A heading whose ID finds no object opens nothing.
DrillDown drillDown(int nodeType, const SportClass &sport, const ViewGrid &grid, int row,
                    int column)
{
    if (row < 0 || row >= grid.rowCount() || column < 0 || column >= grid.columnCount())
        return {};
    const bool data = row >= grid.fixedRows();
    // An athlete row carries its athlete's ID as row data; the heading cells above the names open
    // nothing.
    if (column == 0)
        return data ? editor("EditAthlete", objectOf(sport.GetAthlete(grid.rowData(row).toInt())))
                    : DrillDown();
    const auto logData = [&] {
        DrillDown d;
        d.kind = DrillDown::LogData;
        // Heading rows that reach this point have no athlete, so they pass ID 0 with the template
        // of their column.
        d.athleteID = data ? grid.rowData(row).toInt() : 0;
        d.skillID = TeamLogQuickView::skillIDOf(grid, column);
        return d;
    };
    const auto editLogEntries = [] {
        DrillDown d;
        d.kind = DrillDown::EditLogEntries;
        return d;
    };
    switch (nodeType) {
    case NodeType::TeamLogGroup:
        // With one log group the template IDs are in row 2; the folder grid has an extra heading
        // row for the groups, which moves them to row 3. The ranking grids follow the same
        // pattern.
        if (row == 0)
            return editor("EditSkill", objectOf(sport.GetSkill(idIn(grid, 2, column))));
        return row == 1 ? DrillDown() : logData();
    case NodeType::TeamLogsFolder: {
        SkillClass *skill = sport.GetSkill(idIn(grid, 3, column));
        // The group is reached through the template of the clicked column, so any column under a
        // group's heading leads to that group.
        if (row == 0)
            return editor("EditLog", objectOf(skill ? skill->Log : nullptr));
        if (row == 1)
            return editor("EditSkill", objectOf(skill));
        return row == 2 ? DrillDown() : logData();
    }
    case NodeType::TeamRankingGroup:
        if (row == 0)
            return editor("EditComponent", objectOf(sport.GetComponent(idIn(grid, 2, column))));
        // Row 1 is the sort row here, as row 2 is in the folder grid, so a double-click on it
        // opens nothing.
        return row == 1 ? DrillDown() : editLogEntries();
    case NodeType::TeamRankingsFolder: {
        ComponentClass *component = sport.GetComponent(idIn(grid, 3, column));
        if (row == 0)
            return editor("EditRanking", objectOf(component ? component->Ranking : nullptr));
        if (row == 1)
            return editor("EditComponent", objectOf(component));
        return row == 2 ? DrillDown() : editLogEntries();
    }
    default:
        return {};
    }
}

} // namespace QuickViewMouse
