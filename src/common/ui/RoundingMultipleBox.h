#pragma once

class QComboBox;
class QWidget;

// The editable "cboRoundingMultiple" box of the rounding settings: its list
// offers the usual multiples from 100 down to 0.01, and any text may be typed.
QComboBox *NewRoundingMultipleBox(QWidget *parent);
