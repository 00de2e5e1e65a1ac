#pragma once

#include "views/ListView.h"

class SportClass;
class TeamAccess;

// The view of a sport: four category sections, its log groups with their log
// templates, its ranking groups with their ranking templates, its report
// templates and its teams with their athletes by last name (only the teams
// the user may see). The group or team shows in column 1 with its ID in
// hidden column 3, the member in column 2 with its ID in hidden column 4.
ListView SportView(const SportClass &sport, const TeamAccess &access, double fontSize);

// The view of a sport's Templates folder: the sport view without its teams
// and with the headings "Group" and "Template".
ListView TemplatesFolderView(const SportClass &sport, double fontSize);
