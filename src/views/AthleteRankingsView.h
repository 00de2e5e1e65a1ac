#pragma once

#include "views/ViewGrid.h"

#include <QString>

class AthleteClass;

// The Rankings tab of the athlete view: one row per ranking template of the
// ranking groups assigned to the athlete, with the athlete's stored team
// place, position place and score. A missing result (magnitude 99999) shows
// as an empty light red cell. The hidden columns hold the RankingID and the
// ComponentID, which the double-clicks read.
namespace AthleteRankingsView {

enum Column
{
    RankingGroup,
    Ranking,
    TeamRank,
    PositionRank,
    Score,
    RankingID,
    ComponentID,
    ColumnCount
};

inline constexpr qint64 Missing = 0x8080FF; // light red

// The grid for the athlete; fontSize is the grid's font size in points.
ViewGrid build(const AthleteClass &athlete, double fontSize);

// The tip for a cell of the grid (the heading row included).
QString toolTip(const ViewGrid &grid, int row, int column);

} // namespace AthleteRankingsView
