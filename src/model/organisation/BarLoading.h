#pragma once

#include <QString>
#include <QVariant>

// The plates to load on each side of a bar so that it weighs `weight`, using
// the bar configuration named by `bar`: a value that reads as a number is a
// BarID, any other a BarDescription. Returns the plate weights in loading
// order, comma-separated ("45,25,2.5"), followed by ",?" when the plates cannot
// make the weight exactly; "bar error" for a bar number of 0 or less; an empty
// text when the weight is 0 or less, no bar matches, no plate fits, or the
// weight needs more than 100 plates a side, which no real bar holds.
// Plates are tried heaviest first in slot order; a plate of 0 or less is
// skipped. Reads the open file only.
QString CalculateBarLoading(const QVariant &bar, float weight);
