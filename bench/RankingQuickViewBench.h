#pragma once

#include <QString>

#include <functional>

class TeamClass;

// Times the team ranking QuickView of a team: the all-groups view as first
// shown and with detail (which computes every row value from History), and
// the view of one ranking group. `time` gives the best timing of an action in
// milliseconds; `report` prints one figure with a note.
void MeasureRankingQuickViews(
    const TeamClass &team, const std::function<double(const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report);
