#pragma once

#include <QString>

#include <functional>

class TeamClass;

// Times the team log QuickView of a team: the view of the team's Logs folder
// (every log group assigned to it) under each log view, and the view of one
// log group. `time` gives the best timing of an action in milliseconds;
// `report` prints one figure with a note.
void MeasureLogQuickViews(
    const TeamClass &team, const std::function<double(const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report);
