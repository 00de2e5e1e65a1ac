#pragma once

#include <QString>

#include <functional>

class SkillClass;
class TeamClass;

// Times the log data editor's work on a team without a window: opening it
// for the team's log template with the most History (the log list and the
// grid fill), and applying one changed cell per athlete with the ranking
// recalculation that follows.
using BestOf = std::function<double(int runs, const std::function<void()> &action,
                                    const std::function<void()> &prepare)>;
using PrintFigure = std::function<void(const char *what, double ms, const QString &note)>;

// The log template of the team's first athlete that the most ranking
// templates of the team read, and among those the one with the most History.
SkillClass *BusiestSkill(const TeamClass &team);

void MeasureLogEntry(TeamClass &team, int runs, const BestOf &bestOf, const PrintFigure &print);
