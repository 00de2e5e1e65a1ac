#pragma once

#include "views/ListView.h"

class ComponentClass;

// How a ranking template scores, as the ranking group lists summarise it in
// four columns: its active source rows and score expression (the formula
// cell, which sets the row's height), its rounding, its sort direction and the
// positions it ranks.
namespace RankingTemplateSummary {

inline constexpr int Count = 4;

struct FormulaCell
{
    QString text;
    int lines = 0; // the lines the row's height makes room for
};
// One line per active source row, "n. " and the row's description ("Log does
// not exist" when the row's log group and log template are not in the sport),
// then an empty line and "Score = " with the score expression. Rows whose
// description is longer than 35 characters count two lines.
FormulaCell formula(const ComponentClass &component);
QString rounding(const ComponentClass &component);
// "High to Low", "Low to High", or empty for another sort code.
QString sorting(const ComponentClass &component);
// The chosen positions, else the positions of the rows' log templates, else
// "All Positions".
QString positions(const ComponentClass &component);

// The four columns' headings, alignments, widths and print codes.
QList<ListGrid::Column> columns();
// Writes the four cells into the row from the column on and makes the row as
// high as the formula cell's lines need (s / 6.25 x 210 twips a line).
void write(ViewGrid &grid, int row, int firstColumn, const ComponentClass &component,
           double fontSize);

} // namespace RankingTemplateSummary
