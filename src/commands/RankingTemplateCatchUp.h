#pragma once

#include <QString>

class CommandWindow;
class SportClass;

// After the ranking template dialog has stored a template with its
// recalculation flag set: recalculates the sport's flagged templates for
// every team that uses them, so the readings hold fresh scores and places,
// then shows the node. An error is shown; the flags then stay set.
void CatchUpRankingTemplates(CommandWindow &window, SportClass &sport, const QString &node);
