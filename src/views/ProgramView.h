#pragma once

#include "views/ListView.h"

class ProgramClass;
class TeamAccess;

// The view of a training program: sport by sport its log groups, ranking
// groups, report templates and teams, one name a row beside the sport and the
// category, with the SportID and the named object's ID in the hidden columns
// 3 and 4. Users restricted to some teams see only the sports and teams they
// may. An empty grid, without headings, when the program has no sport to list.
ListView ProgramView(const ProgramClass &program, const TeamAccess &access, double fontSize);
