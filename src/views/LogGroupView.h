#pragma once

#include "views/ListView.h"

class LogClass;
class SportClass;

// A log group of a sport: its log templates, one row each. Hidden column 6
// holds the SkillID ("0" on the hint row of an empty group). fontSize is the
// grid's font size in points.
ListView LogGroupView(const SportClass &sport, const LogClass &log, double fontSize);
