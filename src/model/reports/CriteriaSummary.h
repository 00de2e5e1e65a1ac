#pragma once

#include "model/reports/WorkoutClass.h"

#include <QString>

// The report template designer's summaries of its sort keys and selection
// criteria, in the short field texts.
namespace CriteriaSummary {

// "No sorting selected" without a first key; otherwise the keys' fields
// joined by ", ", up to the first empty key. Directions are not shown.
QString sorting(const std::array<QString, WorkoutCriteria::Count> &keys);

// "All athletes" without a first criterion; otherwise one line per criterion
// up to the first empty one, lines joined by CR LF: field, comparison, value
// and connector separated by single blanks (the fifth ends after its value).
QString selection(const std::array<QString, WorkoutCriteria::Count> &criteria);

} // namespace CriteriaSummary
