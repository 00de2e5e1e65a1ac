#pragma once

#include <QString>

#include <functional>

class SportClass;

// Times the deep copy of a whole sport (groups, templates, report templates,
// positions, teams, athletes and all their History) into its own program, as
// "Paste Sport" makes it, against a plain SQLite INSERT ... SELECT of the same
// rows. Each copy is removed again, untimed, before the next run.
void MeasureSportCopy(SportClass &sport,
                      const std::function<double(const std::function<void()> &action,
                                                 const std::function<void()> &prepare)> &time,
                      const std::function<void(const char *, double, double, const QString &)> &report);
