#pragma once

class QHBoxLayout;
class QString;
class QWidget;

// The colour legend under a detail grid: the caption "Color Legend" and two
// boxed labels in the grids' light red (missing, or flagged for retest) and
// light yellow (flagged as ignored), small centred text. The labels are
// named `name` followed by first, first + 1 and first + 2, so that the
// user's legend switch finds them. The row keeps them at its left.
QHBoxLayout *ColourLegend(const QString &name, int first, QWidget *parent);
