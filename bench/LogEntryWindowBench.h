#pragma once

#include <QString>

#include <functional>

class TeamClass;
class QWidget;

// Times "Apply Changes" through the log data editor's own code: the window
// open for the team's busiest log template, cells changed by keys as a coach
// types them, then the apply with its trace list and the progress dialog of
// the program counting (the main window `owner` must be shown). The changed
// cells are the athletes' latest values, then their latest but one and so on,
// in sets that double from one per athlete up to every value of the template.
// `time` gives the best timing of an action after an untimed preparation;
// `report` prints one figure with a note. The file gets its values back.
void MeasureLogEntryWindow(
    QWidget &owner, TeamClass &team,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report);
