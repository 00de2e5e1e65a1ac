#pragma once

class QDialog;

// Return in a dialog presses its default button (the one made so with
// setDefault) and no other; in a dialog without one it presses nothing. Qt
// makes every push button of a dialog an automatic default, so that Return
// in any box would press whichever button last had the focus or comes first
// in the tab order. Call once the dialog's buttons are made: every button but
// the default stops being an automatic default, now and each time the dialog
// is shown (for buttons added after the call).
void ReturnPressesOnlyTheDefault(QDialog &dialog);
