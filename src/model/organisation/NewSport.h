#pragma once

#include "model/organisation/SeasonDates.h"

#include <QString>

class ProgramClass;
class SportClass;

// Adds a sport to the program with the season dates given in the sport
// dialog, in one transaction: on an error no row, member or node stays.
SportClass &AddSportWithSeasons(ProgramClass &program, const QString &description,
                                const SeasonDates &thisSeason, const SeasonDates &lastSeason);
