#pragma once

#include "views/AthleteFilter.h"
#include "views/QuickViewPlacement.h"
#include "views/ViewGrid.h"

#include <QList>
#include <QString>

class LogClass;
class SportClass;
class TeamClass;

// What the log QuickView shows of each athlete's History per log template
// (the item data of the "log view" list).
namespace LogViewOption {

inline constexpr int AllEntries = 1;
inline constexpr int AllExceptFlagged = 2;
inline constexpr int MostRecent = 3;
inline constexpr int BestMark = 4;
inline constexpr int WorstMark = 5;
inline constexpr int Average = 6;

// "All Entries" (1) ... "Average of All Entries" (6), in list order.
QList<AthleteFilterItem> items();

} // namespace LogViewOption

struct TeamLogQuickViewOptions
{
    int logView = LogViewOption::AllEntries;
    int athleteFilter = AthleteFilter::AllAthletes;
};

// The team log QuickView: a team's athletes (rows, by last name) against the
// log templates of one log group assigned to the team or of all of them
// (a Mark and a Date column per template), filled from History.
//
// Layout, which the clicks, sorting, selections and graphs rely on:
// - heading rows, top down: the log group name (all groups only), the log
//   template name, the sort row ("Mark"/"Date", "Average" under the average
//   option; "Name" in column 0), and the hidden row (height 0) holding each
//   template column's SkillID as decimal text; the first athlete row follows;
// - column 0 holds the athletes' full names and each athlete row's row data
//   is the AthleteID; template columns come in pairs, the Mark column odd and
//   its Date column right of it (hidden, width 0, under the average option);
// - cell colours: Value white, Missing light red (no entry, or one flagged
//   for retest), Ignored light yellow, NotUsed the button face (no sheet, or
//   the template does not apply to the athlete's position);
// - the placement: the extents of the filled grid and the cell made current,
//   the first athlete row scrolled to and the first template column at the
//   left.
struct TeamLogQuickView : QuickViewPlacement
{
    static constexpr qint64 Value = 0xFFFFFF;
    static constexpr qint64 Missing = 0x8080FF;
    static constexpr qint64 Ignored = 0x80FFFF;
    static constexpr qint64 NotUsed = 0x8000000FLL; // the system's button face
    static constexpr int NamePrintCode = 23000;
    static constexpr int MarkPrintCode = 11000;
    static constexpr int DatePrintCode = 11200;
    // The tallest an athlete row grows under the all-entries options, in twips.
    static constexpr int MaxRowHeight = 1000000;

    QString caption;
    ViewGrid grid;
    // False for a team without athletes: the grid is empty (no rows, no
    // columns) and the former extents stay in force.
    bool filled = false;

    // The grid's rows; -1 where the view has none.
    struct Rows
    {
        int group;           // 0 in the all-groups view
        int templateCaption; // 1 all groups, 0 one group
        int sortRow;         // fixed rows - 2
        int templateID;      // fixed rows - 1, hidden
        int firstAthlete;    // the fixed-row count
    };
    static Rows rowsOf(bool allGroups);
    // The layout of a filled grid, told by its fixed-row count (4 all groups,
    // 3 one group).
    static Rows rowsOf(const ViewGrid &grid);

    // The SkillID in the hidden row of a column; 0 for column 0, an empty
    // cell or a column beyond the grid.
    static int skillIDOf(const ViewGrid &grid, int column);
    // The AthleteID of an athlete row; 0 for a heading row or beyond.
    static int athleteIDOf(const ViewGrid &grid, int row);
    // The Mark column of a template column's pair (the column itself when odd,
    // the column to its left when even) and its Date partner.
    static int markColumnOf(int column) { return column % 2 ? column : column - 1; }
    static int partnerOf(int column) { return column % 2 ? column + 1 : column - 1; }
};

// The QuickView of `group` assigned to the team, or of every log group the
// team's athletes hold when `group` is none, at the grid's font size in
// points. Reads History; changes nothing.
TeamLogQuickView BuildTeamLogQuickView(const SportClass &sport, const TeamClass &team,
                                       const LogClass *group,
                                       const TeamLogQuickViewOptions &options, double fontSize);
