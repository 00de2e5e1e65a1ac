#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;

// The "OK" and "Cancel" buttons of a dialog (named cmdOK and cmdCancel): OK
// runs `ok`, Cancel rejects the dialog. `okIsDefault` makes OK the Enter button.
QDialogButtonBox *newOkCancelButtons(QDialog *dialog, const std::function<void()> &ok,
                                     bool okIsDefault);
