#pragma once

class QWidget;

// Shows a window that is not a dialog (the designer, the setup assistant) as a
// modal one over its owner: the owner takes no input, and the call returns only
// once the window has hidden itself or been destroyed; the owner then comes to
// the front again. Hiding or closing the window is the window's own business;
// the caller keeps its own reference and reads the window's results afterwards.
void ShowModal(QWidget &form, QWidget &owner);
