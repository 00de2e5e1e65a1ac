#pragma once

#include <QList>
#include <QString>

class AthleteClass;
class SportClass;

// The athlete filter of the QuickView grids: a text and the value the grids
// read (0 every athlete, -1 athletes without a position, -2 every athlete
// with flagged data only, otherwise a PositionID).
struct AthleteFilterItem
{
    QString text;
    int value = 0;
    bool operator==(const AthleteFilterItem &) const = default;
};

namespace AthleteFilter {

inline constexpr int AllAthletes = 0;
inline constexpr int UnassignedAthletes = -1;
inline constexpr int FlaggedData = -2;

// "All Athletes", "Unassigned Athletes", "Athletes With Flagged Data".
QList<AthleteFilterItem> fixedItems();
// "All Athletes", "Unassigned Athletes", "Athletes With Flagged Data", then
// the sport's positions by name (letter case counts, as the file sorts them).
QList<AthleteFilterItem> items(const SportClass &sport);
// Whether a grid shows the athlete under the filter value. Athletes with
// flagged data are all listed; the grid then leaves out those without.
bool admits(const AthleteClass &athlete, int filter);

} // namespace AthleteFilter
