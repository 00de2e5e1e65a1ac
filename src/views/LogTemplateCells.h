#pragma once

#include "views/ListView.h"

class SkillClass;

// The columns a log template fills in the log group lists: name, improvement
// direction, the three graph line colours (back colours, no text) and the
// positions.
namespace LogTemplateCells {

inline constexpr int Count = 6;
// The six columns' headings, alignments, widths and print codes.
QList<ListGrid::Column> columns();
// Writes the template's cells into the row from the column on.
void write(ViewGrid &grid, int row, int firstColumn, const SkillClass &skill);

} // namespace LogTemplateCells
