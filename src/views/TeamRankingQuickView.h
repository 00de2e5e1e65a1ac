#pragma once

#include "common/Today.h"
#include "views/QuickViewPlacement.h"
#include "views/RankingQuickViewOptions.h"
#include "views/ViewGrid.h"

#include <QDate>
#include <QString>

class RankingClass;
class SportClass;
class TeamClass;

// The team ranking QuickView: a team's athletes as rows against a block of
// columns per ranking template (team rank, position rank, score and, with
// detail, the template's row values and the athlete fields its formula uses),
// for one ranking group assigned to the team or for all of them.
//
// Heading rows, top down: the group caption (all groups only), the template
// caption, the column caption, the template ID and the source log template
// ID (both hidden, read by the commands on a cell). Column 0 holds the names;
// each athlete row carries the athlete's ID as row data.
//
// Cells are painted by state: white with a value, light red and empty where
// the value is missing or flagged for retest, the button face where the
// athlete does not use the template.
// The placement is the grid's extents (0 for a team without athletes) with
// the last row's name cell current and the first athlete row and block column
// scrolled to.
struct TeamRankingQuickView : QuickViewPlacement
{
    static constexpr qint64 NotUsed = 0x8000000FLL; // the system's button face
    static constexpr qint64 Value = 0xFFFFFF;       // white
    static constexpr qint64 Missing = 0x8080FF;     // light red
    static constexpr int NamePrintCode = 23000;     // left aligned, 3000 width units

    QString caption;
    ViewGrid grid;

    // The grid's heading rows; -1 where the view has none.
    struct Rows
    {
        int group;
        int templateCaption;
        int columnCaption;
        int templateID;
        int logTemplateID;
        int firstAthlete;
    };
    static Rows rowsOf(bool allGroups);
};

// The QuickView of `group` assigned to the team, or of every ranking group
// assigned to it when `group` is none, at the grid's font size in points.
// Row values are computed for `today`. Reads History for the row values;
// changes nothing. Raises the runtime's "Overflow" beyond 32767 rows or columns.
TeamRankingQuickView ShowTeamRankingQuickView(const SportClass &sport, const TeamClass &team,
                                              const RankingClass *group,
                                              const RankingQuickViewOptions &options,
                                              double fontSize, const QDate &today = Today());
