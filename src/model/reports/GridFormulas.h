#pragma once

class AthleteClass;
struct GridContents;

// Evaluates every formula cell (text beginning with "=") of a grid section's
// contents in place for the athlete: cell references read the other cells,
// weight, height and age are the athlete's. A formula that cannot be
// evaluated shows "<error>". Hidden cells keep their values for the formulas
// but show nothing.
void EvaluateGridFormulas(GridContents &grid, const AthleteClass &athlete);
