#include "model/reports/GridFormulas.h"

// Placeholder until the grid formulas are built: cells print as typed.
void EvaluateGridFormulas(GridContents &, const AthleteClass &) {}
