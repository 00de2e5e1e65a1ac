#pragma once

#include "views/ListView.h"

class AthleteClass;

// The columns an athlete fills in the team lists: name, position, date of
// birth, height, weight, grade or class, and ID number.
namespace AthleteCells {

inline constexpr int Count = 7;
// The seven columns' headings, alignments, widths and print codes.
QList<ListGrid::Column> columns();
// Writes the athlete's cells into the row from the column on.
void write(ViewGrid &grid, int row, int firstColumn, const AthleteClass &athlete);

} // namespace AthleteCells
