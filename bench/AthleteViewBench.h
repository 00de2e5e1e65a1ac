#pragma once

#include <QString>

#include <functional>

class TeamClass;

// Times showing the athlete view for the team's athlete with the most log
// templates: the Logs grid, the history graph of all logs, the Rankings grid
// and the rendering of the athlete's reports for the Reports tab, each alone
// and all together. `time` gives the best timing of an action in
// milliseconds; `report` prints one figure with a note.
void MeasureAthleteView(const TeamClass &team,
                        const std::function<double(const std::function<void()> &)> &time,
                        const std::function<void(const char *, double, const QString &)> &report);
