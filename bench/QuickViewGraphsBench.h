#pragma once

#include <QString>

#include <functional>

class TeamClass;

// Times the team's Logs-folder QuickView with "Show Graphs" ticked: the fill
// and the selection it ends with (the last athlete's log groups, one history
// graph each, its row highlighted). `time` gives the best timing of an action
// in milliseconds; `report` prints one figure with a note.
void MeasureQuickViewGraphs(
    const TeamClass &team, const std::function<double(const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report);
