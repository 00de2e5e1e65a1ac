#pragma once

#include <QString>

#include <functional>

class TeamClass;
class frmMain;

// Times the team's Logs-folder QuickView as the window shows it: from the
// selection of the team's "Logs" node, or the choice of a log view, to the
// window painted, with "Show Graphs" off and on. `time` gives the best timing
// of an action in milliseconds after an untimed preparation; `report` prints
// one figure with a note.
void MeasureQuickViewWindow(
    frmMain &window, const TeamClass &team,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report);
