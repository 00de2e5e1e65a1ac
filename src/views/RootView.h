#pragma once

#include "views/ListView.h"

class Programs;
class TeamAccess;

// The view of the tree's root: every training program with its sports, the
// program's name once over its sports, with ProgramID and SportID in the
// hidden columns 2 and 3. Programs and sports without a team the user may see
// are left out for users restricted to some teams. An empty grid, without
// headings, when there is no program to list.
ListView RootView(const Programs &programs, const TeamAccess &access, double fontSize);
