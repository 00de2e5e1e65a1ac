#pragma once

class AthleteClass;
struct GridContents;

// Evaluates every formula cell (a data cell whose text begins with "=") of a
// grid section's contents in place for the athlete: cell references read the
// other cells (see CellReferences.h), and weight, height, age and the ranking
// formula functions are the athlete's. A formula whose reference leads to
// another formula waits until that one has its value, however the cells
// stand; one that cannot be evaluated (a syntax error, a division by 0, an
// overflow, a reference outside the grid, to a failed cell or in a circle)
// shows "<error>".
//
// A hidden cell (contentsShown false) keeps its value for the formulas in a
// working copy of this evaluation and shows nothing; its text becomes "", or
// "<error>" when it is a formula that fails. Notes are left alone, so the
// "header" note of heading rows stays as it is.
void EvaluateGridFormulas(GridContents &grid, const AthleteClass &athlete);
