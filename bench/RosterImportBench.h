#pragma once

#include <QString>

#include <functional>

class TeamClass;

// Times "Import Athletes..." of the combine results into a team, as a coach's
// sheet gives them (the player's name split into first and last name; ID,
// height, weight and position named), against a plain prepared INSERT of the
// same rows with their contact fields in one transaction. Each run is taken
// back, untimed, before the next, so the file, the model and the tree stay as
// they were.
void MeasureRosterImport(
    TeamClass &team, const QString &csvPath,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, double, const QString &)> &print);
