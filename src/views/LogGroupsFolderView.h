#pragma once

#include "views/ListView.h"

class SportClass;

// The "Log Groups" folder of a sport: every log group with one row per log
// template, the group's name merged down over its rows. Hidden columns 7 and 8
// hold the LogID and the SkillID ("0" where a row names none). fontSize is the
// grid's font size in points.
ListView LogGroupsFolderView(const SportClass &sport, double fontSize);
